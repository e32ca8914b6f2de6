#pragma once

namespace engine {
class World;
}

namespace game {

// The launch screen: creates the profile and moves on to the race scene.
void BuildLaunchScene(engine::World& world);

}  // namespace game
