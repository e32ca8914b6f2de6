/*
 * Turns the best race kept for a level into a ghost car by playing its replay in a second,
 * headless game. After each step the player's position and rotation are added to a run, which the
 * ghost car then takes over. All of this happens inside the build of the race scene, which waits
 * until the replay has ended.
 */
#include "app/GhostRace.h"

#include <system_error>
#include <utility>

#include "app/GameServices.h"
#include "app/HeadlessGame.h"
#include "app/RaceReplay.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/track/GhostCar.h"
#include "game/vehicle/Player.h"

namespace app {

std::optional<game::GhostRun> GhostRunOf(const std::filesystem::path& replayFile, const Options& options,
                                         std::string& why) {
    std::optional<RaceReplay> replay = RaceReplay::Load(replayFile, why);
    if (!replay) return std::nullopt;
    Options ghostOptions = options;
    // Played to its end, quietly; being a replay it gets no ghost of its own.
    ghostOptions.replayFile = replayFile;
    ghostOptions.frames = -1;
    ghostOptions.trace = false;
    ghostOptions.telemetryFile.clear();
    HeadlessGame game(ghostOptions, &*replay);
    // Checked before the loop: with a problem set, Step returns false at once, and the reason
    // given would be an empty run instead.
    if (!game.ReplayProblem().empty()) {
        why = "the replay " + replayFile.string() + " cannot be played: " + game.ReplayProblem();
        return std::nullopt;
    }
    game::GhostRun run;
    double startedAt = -1.0;
    bool carKnown = false;
    while (game.Step()) {
        engine::World& world = game.World();
        const game::RaceContext& race = game::Race(world);
        const game::Player* player = race.player.Get();
        if (!player) continue;
        if (!carKnown) {
            run.car = game::Session(world).profile.SelectedCarIndex();
            carKnown = true;
        }
        const double now = world.clock().time;
        // Time counts from the first sampled frame in the Normal state, and the frames before it
        // are stamped 0. If that state comes at 3.0 s, the frame at 4.5 s gets 1.5.
        if (startedAt < 0.0 && race.state == game::GameState::Normal) startedAt = now;
        run.Add(startedAt < 0.0 ? 0.0f : static_cast<float>(now - startedAt), player->transform().Position(),
                player->transform().Rotation());
    }
    if (run.Empty()) {
        why = "the replay " + replayFile.string() + " holds no race";
        return std::nullopt;
    }
    return run;
}

void AddGhostCar(engine::World& world, const Options& options) {
    const game::Profile& profile = game::Session(world).profile;
    const GameServices* services = world.Find<GameServices>();
    // The replayFile test also ends a recursion: GhostRunOf sets it, and the game it plays builds
    // a race scene that calls this function again.
    if (profile.GhostCar() != 1 || !options.replayFile.empty() || options.memoryProfile || !services ||
        services->DataDir().empty()) {
        return;
    }
    const int level = profile.Level();
    const std::filesystem::path file = BestReplayFile(services->DataDir(), level);
    std::error_code ignored;
    // Given an error code, the check does not throw; a path that cannot be examined counts as no
    // file.
    if (!std::filesystem::exists(file, ignored)) {
        engine::Log::Debug("no ghost car: level " + std::to_string(level) + " has no best race kept yet");
        return;
    }
    std::string why;
    std::optional<game::GhostRun> run = GhostRunOf(file, options, why);
    if (!run) {
        engine::Log::Debug("no ghost car: " + why);
        return;
    }
    game::GhostCar::Build(world, std::move(*run));
}

}  // namespace app
