#include "app/HeadlessRunner.h"

#include <cstdio>
#include <optional>

#include "app/DemoScene.h"
#include "app/EngineSetup.h"
#include "app/GameServices.h"
#include "app/GameLaunch.h"
#include "app/RaceReport.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/profile/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/track/LevelManager.h"
#include "game/vehicle/Player.h"

namespace app {
namespace {

constexpr int kDemoSceneIndex = 0;
constexpr int kDefaultDemoFrames = 600;
// A race that has not reached the finish after this much game time is given up.
constexpr double kRaceTimeLimitSeconds = 120.0;

int RunDemo(const Options& options) {
    engine::World world;
    AddEngineSubsystems(world, RunMode::Headless);
    world.Scenes().Register(kDemoSceneIndex, "Demo", BuildDemoScene);
    world.LoadSceneNow(kDemoSceneIndex);
    world.RunFrames(options.frames > 0 ? options.frames : kDefaultDemoFrames, kHeadlessFrameSeconds);
    std::printf("%s\n", DemoStatusLine(world).c_str());
    return 0;
}

// Watches one load of the race scene from outside: when the race starts, where the car is,
// and when it passes the finish position.
class RaceWatch {
public:
    explicit RaceWatch(bool trace) : trace_(trace) {}

    // True once the race is over (finished or given up); `report` then holds it.
    bool Observe(RaceReport& report) {
        const double now = engine::Time::clock().time;
        if (loadedAt_ < 0) loadedAt_ = now;
        game::LevelManager* level = game::LevelManager::instance;
        game::Player* player = game::Player::instance;
        if (!level || !player) return now - loadedAt_ > kRaceTimeLimitSeconds;
        if (startedAt_ < 0 && game::LevelManager::gameState == game::GameState::Normal) startedAt_ = now;
        const float z = player->transform().Position().z;
        if (startedAt_ >= 0) TraceSecond(now - startedAt_, *player, z);
        const bool crossed = level->finishLine && z >= level->finishLine->transform().Position().z;
        if (!crossed && now - loadedAt_ <= kRaceTimeLimitSeconds) return false;

        report.level = game::GameManager::Level();
        if (level->mapNumber > 0) report.map = level->mapNumber;
        report.coins = game::GameManager::TotalCoin();
        report.finished = crossed;
        if (crossed) {
            report.finishKmh = player->KMh;
            if (startedAt_ >= 0) report.raceSeconds = now - startedAt_;
        }
        return true;
    }

private:
    void TraceSecond(double raceTime, const game::Player& player, float z) {
        if (!trace_ || raceTime < nextTrace_) return;
        std::fprintf(stderr, "{\"t\":%.0f,\"kmh\":%.1f,\"gear\":%d,\"z\":%.1f}\n", nextTrace_, player.KMh,
                     player.currentGear, z);
        nextTrace_ += 1.0;
    }

    bool trace_;
    // Game times of the scene load and of the start; negative until they happen.
    double loadedAt_ = -1.0;
    double startedAt_ = -1.0;
    double nextTrace_ = 0.0;
};

int RunGame(const Options& options) {
    engine::World world;
    AddEngineSubsystems(world, RunMode::Headless);
    GameServices services(options);
    StartGame(world, options, /*computerPlays=*/true);

    const int races = options.races > 0 ? options.races : 1;
    int done = 0;
    int frames = 0;
    RaceWatch watch(options.trace);
    int watchedLoad = -1;
    while (done < races && (options.frames < 0 || frames < options.frames)) {
        world.Tick(kHeadlessFrameSeconds);
        ++frames;
        if (world.Scenes().ActiveSceneIndex() != game::kRaceSceneIndex) continue;
        if (world.Scenes().LoadCount() != watchedLoad) {
            watchedLoad = world.Scenes().LoadCount();
            watch = RaceWatch(options.trace);
        }
        RaceReport report;
        if (!watch.Observe(report)) continue;
        std::printf("%s\n", report.ToJsonLine().c_str());
        std::fflush(stdout);
        ++done;
        if (done < races) world.Scenes().ReloadActiveScene();
    }
    return 0;
}

}  // namespace

int RunHeadless(const Options& options) {
    if (options.demo) return RunDemo(options);
    return RunGame(options);
}

}  // namespace app
