// Frame time of the demo road scene in a 540×1170 window. Under Xvfb with Mesa's software
// rasteriser (LIBGL_ALWAYS_SOFTWARE=1) this is the figure the 60 frames-per-second target
// is measured against. Skipped without a display.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Renderer.h"

namespace {

void RunDemoFrames(benchmark::State& state, bool motionBlur, const engine::RendererSettings& rendererSettings,
                   engine::WindowSettings settings = {}) {
    settings.vsync = false;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(settings, &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    {
        engine::World world;
        engine::Input& input = world.AddSubsystem<engine::Input>();
        engine::RendererSettings timed = rendererSettings;
        timed.timePasses = true;
        engine::Renderer& renderer = world.AddSubsystem<engine::Renderer>(*window, timed);
        const engine::DemoScene scene = engine::DemoScene::Build(world);
        engine::Camera::Main(world)->motionBlur = motionBlur;
        for (int i = 0; i < 10; ++i) world.Tick(1.0f / 60.0f);  // warm caches and uploads
        for (auto _ : state) {
            window->PollEvents(input);
            world.Tick(1.0f / 60.0f);
        }
        state.counters["fps"] =
            benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
        state.counters["draws"] = renderer.Stats().drawCalls;
        state.counters["triangles"] = renderer.Stats().triangles;
        state.counters["particles"] = renderer.Stats().particles;
        state.counters["render_scale"] = renderer.Stats().renderScale;
        // Where the frame goes, pass by pass (milliseconds, overlapping in a software rasteriser).
        const engine::PassTimes& passes = renderer.GpuPassTimes();
        for (size_t i = 0; i < engine::kRenderPassCount; ++i) {
            const double ms = passes.AverageMs(static_cast<engine::RenderPass>(i));
            if (ms > 0.0) state.counters["gpu_" + std::string(engine::kRenderPassNames[i]) + "_ms"] = ms;
        }
    }
}

engine::RendererSettings Defaults() { return {}; }

// The game's settings: FXAA, a 1024² shadow map, the scale automatic (1 in this 540×1170 window).
void BM_DemoSceneFrame(benchmark::State& state) { RunDemoFrames(state, false, Defaults()); }
// The nitro rush: each frame blended with the last.
void BM_DemoSceneFrameMotionBlur(benchmark::State& state) { RunDemoFrames(state, true, Defaults()); }
void BM_DemoSceneFrameNoShadows(benchmark::State& state) {
    engine::RendererSettings s = Defaults();
    s.shadows = false;
    RunDemoFrames(state, false, s);
}
// Hardware-style antialiasing, for comparison: dear in a software rasteriser.
void BM_DemoSceneFrameMsaa4(benchmark::State& state) {
    engine::RendererSettings s = Defaults();
    s.msaaSamples = 4;
    s.fxaa = false;
    RunDemoFrames(state, false, s);
}

// A phone's screen: the scene at half its size, scaled up, against the whole screen drawn.
engine::WindowSettings PhoneScreen() {
    engine::WindowSettings w;
    w.width = 1080;
    w.height = 2340;
    return w;
}
void BM_DemoScenePhoneHalfScale(benchmark::State& state) {
    engine::RendererSettings s = Defaults();
    s.renderScale = 0.5f;
    RunDemoFrames(state, false, s, PhoneScreen());
}
void BM_DemoScenePhoneFullScale(benchmark::State& state) {
    engine::RendererSettings s = Defaults();
    s.renderScale = 1.0f;
    RunDemoFrames(state, false, s, PhoneScreen());
}

BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DemoSceneFrameMotionBlur)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DemoSceneFrameNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DemoSceneFrameMsaa4)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DemoScenePhoneHalfScale)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_DemoScenePhoneFullScale)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
