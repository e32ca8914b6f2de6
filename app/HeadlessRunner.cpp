#include "app/HeadlessRunner.h"

#include <cstdio>

#include "app/DemoScene.h"
#include "app/EngineSetup.h"
#include "engine/core/World.h"

namespace app {
namespace {

constexpr int kDemoSceneIndex = 0;
constexpr int kDefaultDemoFrames = 600;

int RunDemo(const Options& options) {
    engine::World world;
    AddEngineSubsystems(world, RunMode::Headless);
    world.Scenes().Register(kDemoSceneIndex, "Demo", BuildDemoScene);
    world.LoadSceneNow(kDemoSceneIndex);
    world.RunFrames(options.frames > 0 ? options.frames : kDefaultDemoFrames, kHeadlessFrameSeconds);
    std::printf("%s\n", DemoStatusLine(world).c_str());
    return 0;
}

}  // namespace

int RunHeadless(const Options& options) {
    // The game's race flow arrives with the race scene; until then every headless run is the demo.
    return RunDemo(options);
}

}  // namespace app
