#pragma once

#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace game {

// Where the player's car stands at the start line.
inline constexpr glm::vec3 kPlayerStartPosition{0.0f, 0.0f, 0.0f};

// The race scene: profile, sound effects, light, chase camera and follower, the heads-up
// display with the shift patterns, and the level manager, which builds the map and places
// the car when it starts.
void BuildRaceScene(engine::World& world);

}  // namespace game
