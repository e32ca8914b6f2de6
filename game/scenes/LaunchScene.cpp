#include "game/scenes/LaunchScene.h"

#include "engine/core/World.h"
#include "game/session/GameManager.h"
#include "game/scenes/GameScenes.h"

namespace game {

void BuildLaunchScene(engine::World& world) {
    world.CreateObject("GameManager")->AddComponent<GameManager>();
    // Offline earnings are offered here once they exist; until then the race scene follows at once.
    world.Scenes().LoadScene(kRaceSceneIndex);
}

}  // namespace game
