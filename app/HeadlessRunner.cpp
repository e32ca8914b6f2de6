/*
 * Runs the program without a window, either as an engine demo or as a series of races. The demo
 * drives its own world for a set number of frames and prints one status line. The races go through
 * a HeadlessGame, whose finished races are drained after each step, printed to stdout, handed to
 * the telemetry file and, where allowed, kept as replays. Messages about failures go to stderr.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>
#include <optional>

#include "app/DemoScene.h"
#include "app/EngineSetup.h"
#include "app/HeadlessGame.h"
#include "app/RaceReplay.h"
#include "app/TelemetryCsv.h"
#include "engine/core/World.h"
#include "game/session/GameSession.h"

namespace app {
namespace {

constexpr int kDemoSceneIndex = 0;
constexpr int kDefaultDemoFrames = 600;

int RunDemo(const Options& options) {
    engine::World world;
    world.SeedRandom(options.seed);
    AddEngineSubsystems(world, RunMode::Headless);
    world.Scenes().Register(kDemoSceneIndex, "Demo", BuildDemoScene);
    world.LoadSceneNow(kDemoSceneIndex);
    // A frame count of zero or less falls back to 600 frames, which at 1/60 s each is 10 s of game
    // time.
    world.RunFrames(options.frames > 0 ? options.frames : kDefaultDemoFrames, kHeadlessFrameSeconds);
    std::printf("%s\n", DemoStatusLine(world).c_str());
    return 0;
}

int RunGame(const Options& options) {
    TelemetryCsv telemetry;
    if (!options.telemetryFile.empty()) {
        std::string error;
        if (!telemetry.Open(options.telemetryFile, error)) {
            std::fprintf(stderr, "redline: %s\n", error.c_str());
            return 1;
        }
    }
    std::optional<RaceReplay> replay;
    if (!LoadAskedReplay(options, replay)) return 1;
    HeadlessGame game(options, replay ? &*replay : nullptr);
    if (!game.ReplayProblem().empty()) {
        std::fprintf(stderr, "redline: %s cannot be played: %s\n", options.replayFile.c_str(),
                     game.ReplayProblem().c_str());
        return 1;
    }
    // A replay is kept where the profile is; a run on a profile in memory leaves nothing.
    const bool keepReplays = !replay && !options.memoryProfile && !game.DataDir().empty();
    bool replayWarned = false;
    int raced = 0;
    auto print = [&] {
        for (const HeadlessGame::FinishedRace& race : game.TakeRaces()) {
            std::printf("%s\n", race.report.ToJsonLine().c_str());
            // Stdout is usually buffered when piped, so the flush lets a reader see each result as
            // its race ends.
            std::fflush(stdout);
            telemetry.Write(++raced, race.report.level, race.trace);
            std::string error;
            // The first failure sets replayWarned, which ends further attempts as well as further
            // warnings.
            if (keepReplays && race.report.completed && !replayWarned &&
                !KeepRaceReplay(game.DataDir(), race.replay, race.report.level, race.newBest,
                                game::Session(game.World()).profile.BestTimes(), error)) {
                // The race itself is fine; only its replay is lost, so the run goes on.
                std::fprintf(stderr, "redline: %s\n", error.c_str());
                replayWarned = true;
            }
        }
    };
    while (game.Step()) print();
    // The step that returns false can still close the race in progress, and the loop body does not
    // run for it.
    print();
    if (!telemetry.Close()) {
        std::fprintf(stderr, "redline: the telemetry file %s could not be written in full\n",
                     options.telemetryFile.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int RunHeadless(const Options& options) {
    if (options.demo) return RunDemo(options);
    return RunGame(options);
}

}  // namespace app
