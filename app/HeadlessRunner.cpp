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
#include "game/ui/HUD.h"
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

// Watches one load of the race scene from outside, the way a race official would: the level
// raced, the start, the crossing of the finish position, and the result once its panel offers
// the way on. The computer player presses that button; the payout and the reload follow.
class RaceWatch {
public:
    explicit RaceWatch(bool trace) : trace_(trace) {}

    void Observe(RaceReport& report) {
        const double now = engine::Time::clock().time;
        if (loadedAt_ < 0) loadedAt_ = now;
        game::LevelManager* level = game::LevelManager::instance;
        game::Player* player = game::Player::instance;
        if (!level || !player) return;
        if (report.level == 0) report.level = game::GameManager::Level();
        if (level->mapNumber > 0) report.map = level->mapNumber;
        if (startedAt_ < 0 && game::LevelManager::gameState == game::GameState::Normal) {
            startedAt_ = now;
            report.opponents = static_cast<int>(level->enemiesSlider.size());
        }
        const float z = player->transform().Position().z;
        if (startedAt_ >= 0) TraceSecond(now - startedAt_, *player, z);
        if (!report.finished && level->finishLine && z >= level->finishLine->transform().Position().z) {
            report.finished = true;
            report.finishKmh = player->KMh;
            if (startedAt_ >= 0) report.raceSeconds = now - startedAt_;
        }
        game::HUD* hud = game::HUD::instance;
        if (!resultSeen_ && hud && hud->ResultButtonScreenPoint()) {
            resultSeen_ = true;
            report.won = game::GameManager::LevelStatus() == 1;
            if (level->isPlayerFinishLine) report.place = level->playerFinishIndex + 1;
            report.lastKmh = player->lastKmh;
            report.lastMultiplier = player->lastMultiplier;
            report.levelMoney = player->levelMoney;
        }
    }

    [[nodiscard]] bool ResultSeen() const { return resultSeen_; }
    [[nodiscard]] bool TimedOut() const {
        return loadedAt_ >= 0 && engine::Time::clock().time - loadedAt_ > kRaceTimeLimitSeconds;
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
    bool resultSeen_ = false;
};

void PrintReport(RaceReport report) {
    report.coins = game::GameManager::TotalCoin();
    std::printf("%s\n", report.ToJsonLine().c_str());
    std::fflush(stdout);
}

int RunGame(const Options& options) {
    engine::World world;
    AddEngineSubsystems(world, RunMode::Headless);
    GameServices services(options);
    StartGame(world, options, /*computerPlays=*/true);

    const int races = options.races > 0 ? options.races : 1;
    int done = 0;
    int frames = 0;
    RaceWatch watch(options.trace);
    RaceReport report;
    int watchedLoad = -1;
    while (done < races && (options.frames < 0 || frames < options.frames)) {
        world.Tick(kHeadlessFrameSeconds);
        ++frames;
        if (world.Scenes().ActiveSceneIndex() != game::kRaceSceneIndex) continue;
        if (world.Scenes().LoadCount() != watchedLoad) {
            // A new load: the race before it ended with its result button (or was given up).
            if (watchedLoad >= 0) {
                PrintReport(report);
                ++done;
            }
            watchedLoad = world.Scenes().LoadCount();
            watch = RaceWatch(options.trace);
            report = RaceReport{};
            if (done >= races) break;
        }
        watch.Observe(report);
        if (watch.TimedOut()) {
            PrintReport(report);
            ++done;
            watchedLoad = -1;
            report = RaceReport{};
            if (done < races) world.Scenes().ReloadActiveScene();
        }
    }
    // Cut short by --frames: the race in progress still gets its line, saying how far it got
    // (a run stopped before the race scene loaded reports the level it was about to race).
    if (done < races) {
        if (report.level == 0) report.level = game::GameManager::Level();
        PrintReport(report);
    }
    return 0;
}

}  // namespace

int RunHeadless(const Options& options) {
    if (options.demo) return RunDemo(options);
    return RunGame(options);
}

}  // namespace app
