#include "app/GameLaunch.h"

#include <memory>

#include "app/GhostRace.h"
#include "app/RaceDriver.h"
#include "engine/core/World.h"
#include "game/publisher/RemoteConfig.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LaunchScene.h"
#include "game/scenes/RaceScene.h"
#include "game/session/GameSession.h"

namespace app {
namespace {

// The heads-up display rewrites the drive mode from these switches at every race start, so a
// drive mode asked for on the command line is given as tuning values.
void ApplyDriveMode(game::RemoteConfig& tuning, int mode) {
    tuning.Set("driveModeEasy_tapDrive", mode == 1 ? "true" : "false");
    tuning.Set("driveModeM_swipeDrive", mode == 2 ? "true" : "false");
    tuning.Set("driveModeM_tapDrive", mode == 3 ? "true" : "false");
}

}  // namespace

void StartGame(engine::World& world, const Options& options, bool computerPlays, RaceBuildHook beforeRace) {
    game::GameSession& session = game::Session(world);
    if (options.level) session.profile.SetLevel(*options.level);
    if (options.driveMode) ApplyDriveMode(session.tuning, *options.driveMode);
    game::RegisterGameScenes(world);
    if (computerPlays) {
        // Every load of the race scene gets a fresh computer player.
        const Driver strategy = options.driver;
        const Buyer buyer = options.buy;
        // One shifter for the whole run, kept by the scene builders the world owns: its random
        // stream goes on from race to race.
        std::shared_ptr<HumanShifter> human;
        if (strategy == Driver::Human) human = std::make_shared<HumanShifter>(options.human, options.seed);
        world.Scenes().Register(game::kRaceSceneIndex, "Race",
                                [strategy, buyer, human, beforeRace, options](engine::World& w) {
                                    if (beforeRace) beforeRace(w);
                                    game::BuildRaceScene(w);
                                    AddGhostCar(w, options);
                                    w.CreateObject("ComputerPlayer")
                                        ->AddComponent<RaceDriver>(strategy, buyer, human.get(), options.shiftAt);
                                });
        // It claims what the time away earned on the launch screen.
        world.Scenes().Register(game::kLaunchSceneIndex, "Launch", [strategy, buyer, human](engine::World& w) {
            game::BuildLaunchScene(w);
            w.CreateObject("ComputerPlayer")->AddComponent<RaceDriver>(strategy, buyer, human.get());
        });
    } else {
        world.Scenes().Register(game::kRaceSceneIndex, "Race", [beforeRace, options](engine::World& w) {
            if (beforeRace) beforeRace(w);
            game::BuildRaceScene(w);
            AddGhostCar(w, options);
        });
    }
    world.LoadSceneNow(game::kLaunchSceneIndex);
}

}  // namespace app
