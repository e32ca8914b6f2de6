#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace game {

// How a car looks, kept as data. bodySize is also the body's collision box, so it stays a
// chassis value; the shape fields below only bend the drawn shell inside it.
// Sizes in metres: x width, y height, z length.
struct CarLook {
    glm::vec3 bodySize{1.9f, 0.65f, 4.4f};
    glm::vec3 cabinSize{1.6f, 0.5f, 2.0f};
    // Cabin centre along z from the body centre; negative sits it towards the tail.
    float cabinOffsetZ = -0.3f;
    engine::Color bodyColor{0.8f, 0.1f, 0.1f};
    // The glasshouse: dark and glossy.
    engine::Color cabinColor{0.1f, 0.1f, 0.12f};
    engine::Color wheelColor{0.07f, 0.07f, 0.07f};
    // Side stripes and the rear deck band.
    engine::Color stripeColor{0.95f, 0.95f, 0.95f};
    engine::Color rimColor{0.78f, 0.80f, 0.84f};
    // Wing height above the rear deck; 0 leaves the car without one.
    float spoilerHeight = 0.0f;
    // How far the nose's top drops below the roofline of the body, as a share of its height:
    // the wedge.
    float noseDrop = 0.3f;
    // The tail deck's rise above the body box, metres.
    float tailRise = 0.05f;
};

}  // namespace game
