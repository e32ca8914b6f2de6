#pragma once

namespace engine {
class World;
}

namespace game {

// Build positions of the game's two scenes.
inline constexpr int kLaunchSceneIndex = 0;
inline constexpr int kRaceSceneIndex = 1;

// Registers the object templates, sound clips and both scenes with the world; then
// `world.LoadSceneNow(kLaunchSceneIndex)` starts the game.
void RegisterGameScenes(engine::World& world);

}  // namespace game
