/*
 * Times TweenRunner::AfterUpdate on a thousand endlessly looping tweens, each writing its own
 * float in one shared vector.
 */
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"

namespace {

// One frame of 1000 running float tweens, each linked to a live object as the game's are.
void BM_Advance1000FloatTweens(benchmark::State& state) {
    engine::World world;
    engine::TweenRunner& runner = world.AddSubsystem<engine::TweenRunner>();
    engine::GameObject* owner = world.CreateObject("owner");
    // Sized once and never grown, because the lambdas below keep references to its elements.
    std::vector<float> values(1000, 0.0f);
    for (float& v : values) {
        engine::Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f, *owner)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // A zero-length step before the timed loop keeps any first-step work out of the figure.
    runner.AfterUpdate(0.0f, 0.0f);
    for (auto _ : state) {
        runner.AfterUpdate(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    // Counts each tween as one item, so 10 iterations report 10,000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values.size()));
}
BENCHMARK(BM_Advance1000FloatTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
