#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace game {

// How a car looks, kept as data: a body block with a cabin on top, and the wheels' colour.
// Sizes in metres: x width, y height, z length.
struct CarLook {
    glm::vec3 bodySize{1.9f, 0.65f, 4.4f};
    glm::vec3 cabinSize{1.6f, 0.5f, 2.0f};
    // Cabin centre along z from the body centre; negative sits it towards the tail.
    float cabinOffsetZ = -0.3f;
    engine::Color bodyColor{0.8f, 0.1f, 0.1f};
    engine::Color cabinColor{0.1f, 0.1f, 0.12f};
    engine::Color wheelColor{0.07f, 0.07f, 0.07f};
};

}  // namespace game
