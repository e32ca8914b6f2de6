// The game in a window, as a player starts it: 600 frames of a race played by the perfect
// driver from a fresh profile. Reports the time to the first frame (from the call, so without
// the process's own loading), the frame rate's median and slow tenth, the processor time a
// frame costs (every thread, the software rasteriser's too) and the resident memory after the
// last frame. One run a process: a second run's resident figure would carry the first one's
// heap. The figures in the notes come from software GL under a virtual display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x2340x24" build/bench/bench_windowed
#include <filesystem>

#include <benchmark/benchmark.h>

#include "app/CommandLine.h"
#include "app/RunStats.h"
#include "app/WindowedRunner.h"
#include "engine/platform/FrameTimer.h"

namespace {

void BM_WindowedRace(benchmark::State& state) {
    for (auto _ : state) {
        app::Options options;
        options.frames = 600;
        options.driver = app::Driver::Perfect;
        options.autoplay = true;
        options.stats = true;
        options.dataDir = std::filesystem::temp_directory_path() / "redline-bench-windowed";
        std::filesystem::remove_all(options.dataDir);
        app::RunStats::Summary summary;
        const int code = app::RunWindowed(options, engine::FrameTimer::Now(), &summary);
        if (code != 0 || summary.frames == 0) {
            state.SkipWithError("no window: run under a display");
            break;
        }
        state.counters["first_frame_ms"] = summary.firstFrameMs;
        state.counters["first_scene_ms"] = summary.firstSceneMs;
        state.counters["fps_median"] = summary.fpsMedian;
        state.counters["fps_p10"] = summary.fpsP10;
        state.counters["processor_ms_a_frame"] = summary.processorMsPerFrame;
        state.counters["resident_MiB"] = summary.residentMiB;
    }
}
BENCHMARK(BM_WindowedRace)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
