#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/Bitmap.h"
#include "game/vehicle/CarSettings.h"

namespace engine {
class Texture;
}  // namespace engine

namespace game {

// A side view of a car painted from its look and measures — body with its wedge and tail deck,
// glasshouse, stripe, wing, wheels on their wheelbase — facing right on a clear background,
// with a soft shadow under it. What a screen shows of a car it cannot draw in 3D, so that each
// car on offer is recognisably itself.
class CarPortrait {
public:
    [[nodiscard]] static engine::Bitmap Paint(const CarSettings& car, glm::ivec2 size);
    [[nodiscard]] static std::shared_ptr<engine::Texture> Texture(const CarSettings& car, glm::ivec2 size);
};

}  // namespace game
