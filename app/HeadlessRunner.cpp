/*
 * Runs either the demo scene for a set number of frames or the whole game until its step reports
 * the end, printing results to stdout.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>
#include <optional>

#include "app/DemoScene.h"
#include "app/EngineSetup.h"
#include "app/HeadlessGame.h"
#include "engine/core/World.h"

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
    // Zero or a negative count falls back to 600 frames, which is 10 s of game time at 1/60 s
    // each.
    world.RunFrames(options.frames > 0 ? options.frames : kDefaultDemoFrames, kHeadlessFrameSeconds);
    std::printf("%s\n", DemoStatusLine(world).c_str());
    return 0;
}

int RunGame(const Options& options) {
    HeadlessGame game(options);
    auto print = [&game] {
        for (const std::string& line : game.TakeLines()) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    };
    while (game.Step()) print();
    // The step that returns false may itself have finished a race, so its line is still waiting
    // here.
    print();
    return 0;
}

}  // namespace

int RunHeadless(const Options& options) {
    if (options.demo) return RunDemo(options);
    return RunGame(options);
}

}  // namespace app
