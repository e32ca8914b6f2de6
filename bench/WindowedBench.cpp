// The game in a window, as a player starts it: 600 frames of a race played by the perfect
// driver from a fresh profile. Reports the time to the first frame (from the call, so without
// the process's own loading), the frame rate's median and slow tenth, the processor time a
// frame costs (every thread, the software rasteriser's too) and the resident memory after the
// last frame. One run a process: a second run's resident figure would carry the first one's
// heap. The figures in the notes come from software GL under a virtual display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1080x2340x24" build/bench/bench_windowed
//       [--window=WxH] [--render-scale=S|auto]
// The two flags mean what they mean to `redline` and default to its defaults.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/CommandLine.h"
#include "app/RunStats.h"
#include "app/WindowedRunner.h"
#include "engine/platform/FrameTimer.h"

namespace {

// The window and render scale flags, as `redline` reads them.
app::Options gWindowOptions;

void BM_WindowedRace(benchmark::State& state) {
    for (auto _ : state) {
        app::Options options;
        options.window = gWindowOptions.window;
        options.renderScale = gWindowOptions.renderScale;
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
        state.counters["render_scale"] = summary.renderScale;
    }
}
BENCHMARK(BM_WindowedRace)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Ours are taken out before Google Benchmark sees the rest, and read by redline's parser.
    std::vector<char*> rest{argv[0]};
    std::vector<std::string> ours{"redline"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with("--window=") || arg.starts_with("--render-scale=")) {
            ours.emplace_back(arg);
        } else {
            rest.push_back(argv[i]);
        }
    }
    std::vector<const char*> ourArgs;
    for (const std::string& a : ours) ourArgs.push_back(a.c_str());
    const app::ParseResult parsed = app::ParseCommandLine(static_cast<int>(ourArgs.size()), ourArgs.data());
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.message.c_str());
        return 2;
    }
    gWindowOptions = *parsed.options;
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    if (benchmark::ReportUnrecognizedArguments(restCount, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
