#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace app {

// What `--stats` prints on stderr when a windowed run ends: how long the first frame took
// to appear, the spread of frame times, the processor time a frame costs and the resident
// memory. Frame rates are read from
// frame times, so the slow tenth of frames (p10 of the rate) is p90 of the times.
class RunStats {
public:
    // `processStart` is FrameTimer::Now() taken as main() began.
    explicit RunStats(double processStart) : processStart_(processStart) {}

    // Called after each frame was presented; `showsScene` tells the blank frames before the
    // first scene has loaded from the first frame a player sees the game in.
    void FrameShown(double now, bool showsScene);
    // The render scale a frame that showed the scene was drawn at; the last one is reported.
    void SceneScale(float scale) { sceneScale_ = scale; }
    // A start-up step that ended at `now`; printed in the order marked, as milliseconds after
    // the start, on a line of their own.
    void Mark(std::string step, double now) { steps_.emplace_back(std::move(step), now - processStart_); }

    // The figures of the run so far, as printed.
    struct Summary {
        double firstFrameMs = 0.0;
        double firstSceneMs = 0.0;
        int frames = 0;
        double frameMsMedian = 0.0;
        double frameMsP90 = 0.0;
        double frameMsMax = 0.0;
        double fpsMedian = 0.0;
        double fpsP10 = 0.0;
        double processorMsPerFrame = 0.0;  // < 0: this platform cannot measure it
        double residentMiB = 0.0;          // < 0: this platform cannot measure it
        double renderScale = 0.0;          // of the last frame showing the scene; 0 = none did
    };
    [[nodiscard]] Summary Summarise() const;
    // The first line Print writes, for these figures.
    [[nodiscard]] static std::string SummaryLine(const Summary& summary);
    void Print(std::FILE* out) const;

    // The value below which `fraction` (0..1) of the samples lie, by nearest rank.
    [[nodiscard]] static double Percentile(std::vector<double> samples, double fraction);
    // Resident set of this process in MiB, -1 where /proc cannot say.
    [[nodiscard]] static double ResidentMiB();
    // Processor seconds used by every thread of this process so far (the software
    // rasteriser's own threads included): on a busy machine a steadier cost than the rate.
    // -1 where the platform has no such clock.
    [[nodiscard]] static double ProcessorSeconds();

private:
    double processStart_;
    double firstFrame_ = -1.0;
    double firstScene_ = -1.0;
    double lastFrame_ = 0.0;
    double firstFrameProcessor_ = 0.0;
    float sceneScale_ = 0.0f;
    std::vector<double> frameSeconds_;
    std::vector<std::pair<std::string, double>> steps_;
};

}  // namespace app
