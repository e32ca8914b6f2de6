// Whole-game figures: a headless race from the launch scene to the finish, and the reload of
// the race scene between two races.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>

#include "app/CareerSim.h"
#include "app/CommandLine.h"
#include "app/EngineSetup.h"
#include "app/GameLaunch.h"
#include "app/GameServices.h"
#include "app/HeadlessGame.h"
#include "app/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/race/RaceContext.h"
#include "game/track/LevelManager.h"
#include "game/vehicle/Player.h"

namespace {

app::Options BenchOptions(const std::string& name) {
    app::Options o;
    o.headless = true;
    o.dataDir = std::filesystem::temp_directory_path() / ("redline-bench-" + name);
    std::filesystem::remove_all(o.dataDir);
    return o;
}

bool PastFinish(engine::World& world) {
    const game::RaceContext& race = game::Race(world);
    game::LevelManager* level = race.levelManager.Get();
    game::Player* player = race.player.Get();
    return level && player && level->finishLine &&
           player->transform().Position().z >= level->finishLine->transform().Position().z;
}

// Launch to finish with the perfect computer player against three opponents; reports game
// seconds per real second.
void BM_HeadlessRace(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    app::Options options = BenchOptions("race");
    // Level 2: the first race with three opponents, on a 300 m strip.
    options.level = 2;
    double gameSeconds = 0.0;
    for (auto _ : state) {
        // Start-up and teardown are measured on their own (BM_EngineStart). Every race starts
        // from a fresh profile, or a win would move the next one to a longer level.
        state.PauseTiming();
        std::filesystem::remove_all(options.dataDir);
        auto world = std::make_unique<engine::World>();
        // As in a headless run: nothing draws, so wheel poses, labels and particles are not kept.
        world->SetUnseen(true);
        app::AddEngineSubsystems(*world, app::RunMode::Headless);
        app::GameServices::Open(*world, options);
        app::StartGame(*world, options, /*computerPlays=*/true);
        state.ResumeTiming();
        const double start = world->clock().time;
        for (int frame = 0; frame < 60 * 60 && !PastFinish(*world); ++frame) world->Tick(app::kHeadlessFrameSeconds);
        gameSeconds += world->clock().time - start;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_real_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_HeadlessRace)->Unit(benchmark::kMillisecond);

// The racing alone, as a player watches it: from the start signal (the cars launch) to the
// player's car at rest after the finish, with the perfect computer player. The pre-race screen
// and the countdown before it, and the result card after it, are left out. Argument: the level
// (2, the first with three opponents on a 300 m strip, a win; 31, a long race with three, lost). Reports game seconds
// (scaled, as the physics runs them) and frame seconds (unscaled, as the window would show
// them through the finish slow motion) per real second.
void BM_HeadlessLaunchToRest(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    app::Options options = BenchOptions("launch-to-rest");
    options.level = static_cast<int>(state.range(0));
    options.races = 1;
    options.driver = app::Driver::Perfect;
    double gameSeconds = 0.0;
    double frameSeconds = 0.0;
    bool allCameToRest = true;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(options.dataDir);
        // As `--headless --races` plays it: seeded, unseen, the computer player at the knob.
        auto game = std::make_unique<app::HeadlessGame>(options);
        engine::World& world = game->World();
        // Up to the frame in which the lights turn green and the cars launch.
        bool playing = true;
        for (int frame = 0; playing && frame < 60 * 60; ++frame) {
            const game::RaceContext& race = game::Race(world);
            if (race.player.Get() && race.state != game::GameState::BeforeStart) break;
            playing = game->Step();
        }
        game::RaceContext& race = game::Race(world);
        game::Player* player = race.player.Get();
        bool atRest = false;
        if (player) {
            race.events.Subscribe(*player, [&atRest](const game::RaceEvent& event) {
                if (event.kind == game::RaceEventKind::CameToRest) atRest = true;
            });
        }
        const double start = world.clock().time;
        const double startUnscaled = world.clock().unscaledTime;
        state.ResumeTiming();
        // A lost race has no prize to fix, so no "at rest" event: the car braked to a stop
        // counts as at rest.
        for (int frame = 0; playing && player && !atRest && frame < 60 * 60; ++frame) {
            playing = game->Step();
            if (race.state == game::GameState::Failed && player->KMh <= 2.0f) atRest = true;
        }
        state.PauseTiming();
        allCameToRest = allCameToRest && atRest;
        gameSeconds += world.clock().time - start;
        frameSeconds += world.clock().unscaledTime - startUnscaled;
        game.reset();
        state.ResumeTiming();
    }
    if (!allCameToRest) state.SkipWithError("the player's car never came to rest");
    state.counters["game_s_per_real_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["frame_s_per_real_s"] = benchmark::Counter(frameSeconds, benchmark::Counter::kIsRate);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_HeadlessLaunchToRest)->Arg(2)->Arg(31)->Unit(benchmark::kMillisecond);

// The whole race cycle as `--headless --races` plays it: tap to play, the race, the finish
// and the result card, its button, the reload and the next tap. Each iteration plays two
// races on a fresh profile from level 2, so the cycle between them is counted once.
void BM_HeadlessRaceCycle(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    app::Options options = BenchOptions("cycle");
    options.level = 2;
    options.races = 2;
    options.driver = app::Driver::Perfect;
    double gameSeconds = 0.0;
    double races = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(options.dataDir);
        auto game = std::make_unique<app::HeadlessGame>(options);
        const double start = game->World().clock().time;
        state.ResumeTiming();
        while (game->Step()) {}
        state.PauseTiming();
        races += static_cast<double>(game->TakeLines().size());
        gameSeconds += game->World().clock().time - start;
        game.reset();
        state.ResumeTiming();
    }
    state.counters["races_per_s"] = benchmark::Counter(races, benchmark::Counter::kIsRate);
    state.counters["game_s_per_real_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_HeadlessRaceCycle)->Unit(benchmark::kMillisecond);

// What one headless frame costs in each phase of the race cycle, in microseconds: before the
// start (the pre-race screen and the countdown), racing, and after the finish (coasting to a
// stop, the result card). Most of a race's frames are spent waiting before and after, so
// those two must stay cheap.
void BM_HeadlessFrameByPhase(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    app::Options options = BenchOptions("phases");
    options.level = 2;
    options.races = 2;
    options.driver = app::Driver::Perfect;
    enum Phase { kBeforeStart, kRacing, kAfterFinish, kPhases };
    double seconds[kPhases] = {};
    double frames[kPhases] = {};
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(options.dataDir);
        auto game = std::make_unique<app::HeadlessGame>(options);
        state.ResumeTiming();
        for (;;) {
            // The phase the frame starts in; frames outside the race scene count in none.
            const game::RaceContext& race = game::Race(game->World());
            const bool racing = race.player.Get() != nullptr;
            const game::GameState was = race.state;
            const auto start = std::chrono::steady_clock::now();
            if (!game->Step()) break;
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            if (!racing) continue;
            const Phase phase = was == game::GameState::BeforeStart ? kBeforeStart
                                : was == game::GameState::Normal    ? kRacing
                                                                    : kAfterFinish;
            seconds[phase] += took.count();
            frames[phase] += 1.0;
        }
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    const char* names[kPhases] = {"before_start", "racing", "after_finish"};
    const double total = seconds[kBeforeStart] + seconds[kRacing] + seconds[kAfterFinish];
    for (int p = 0; p < kPhases; ++p) {
        const std::string name = names[p];
        state.counters[name + "_us"] = frames[p] > 0.0 ? 1e6 * seconds[p] / frames[p] : 0.0;
        // How much of the race scene's time the phase takes, and its frames a race.
        state.counters[name + "_share"] = total > 0.0 ? seconds[p] / total : 0.0;
        state.counters[name + "_frames"] = frames[p] / static_cast<double>(options.races * state.iterations());
    }
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_HeadlessFrameByPhase)->Unit(benchmark::kMillisecond);

// The career simulator's throughput on 1 and on every core: one career of four races a
// thread, so the all-core figure over the one-thread figure is the parallel efficiency times
// the thread count.
void BM_CareerSim(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const int threads = static_cast<int>(state.range(0));
    app::Options options;
    options.sim = true;
    options.careers = threads;
    options.races = 4;
    double races = 0.0;
    for (auto _ : state) {
        for (const app::CareerResult& career : app::CareerSim::Run(options, threads)) {
            races += static_cast<double>(career.rows.size());
        }
    }
    state.counters["races_per_s"] = benchmark::Counter(races, benchmark::Counter::kIsRate);
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_CareerSim)
    ->Arg(1)
    ->Arg(static_cast<int64_t>(std::max(1u, std::thread::hardware_concurrency())))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From nothing to the first frame of the race scene: subsystems, services, templates, clips.
void BM_EngineStart(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const app::Options options = BenchOptions("start");
    for (auto _ : state) {
        engine::World world;
        app::AddEngineSubsystems(world, app::RunMode::Headless);
        app::GameServices::Open(world, options);
        app::StartGame(world, options, /*computerPlays=*/false);
        world.RunFrames(2, app::kHeadlessFrameSeconds);
    }
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_EngineStart)->Unit(benchmark::kMillisecond);

// One reload of the race scene (what every next race, retry or try-again costs).
void BM_RaceSceneReload(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const app::Options options = BenchOptions("reload");
    engine::World world;
    app::AddEngineSubsystems(world, app::RunMode::Headless);
    app::GameServices::Open(world, options);
    app::StartGame(world, options, /*computerPlays=*/false);
    world.RunFrames(3, app::kHeadlessFrameSeconds);
    for (auto _ : state) {
        world.Scenes().ReloadActiveScene();
        world.Tick(app::kHeadlessFrameSeconds);  // the load happens at the end of this frame
        world.Tick(app::kHeadlessFrameSeconds);  // and the new scene starts in this one
    }
    engine::Log::SetQuiet(false);
}
BENCHMARK(BM_RaceSceneReload)->Unit(benchmark::kMillisecond);

}  // namespace
