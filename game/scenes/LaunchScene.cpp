#include "game/scenes/LaunchScene.h"

#include "engine/core/World.h"
#include "game/session/GameManager.h"
#include "game/session/GameSession.h"
#include "game/scenes/GameScenes.h"

namespace game {

void BuildLaunchScene(engine::World& world) {
    world.CreateObject("GameManager")->AddComponent<GameManager>();
    // The overheat switch decides the third upgrade; on here until the service says otherwise,
    // so a launch without tuning records the cooler (and pays no offline earnings).
    GameSession& session = Session(world);
    session.profile.SetOfflineOrCooler(session.tuning.GetBool("engineBombActive", true) ? 1 : 0);
    // Offline earnings are offered here once they exist; until then the race scene follows at once.
    world.Scenes().LoadScene(kRaceSceneIndex);
}

}  // namespace game
