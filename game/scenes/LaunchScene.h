#pragma once

namespace engine {
class World;
}

namespace game {

// The launch screen: creates the profile, offers what the time away earned (OfflineHUD) and
// moves on to the race scene.
void BuildLaunchScene(engine::World& world);

}  // namespace game
