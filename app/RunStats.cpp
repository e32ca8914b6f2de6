/*
 * Collects frame times during a run and boils them down to the printed statistics. FrameShown
 * stores the gaps between presented frames, Summarise derives medians, percentiles and processor
 * cost from them, and SummaryLine formats the result, which Print writes with any start-up steps.
 * Times are in seconds inside the class and become milliseconds only in the summary or on
 * printing. A negative value marks something not reached or not measurable.
 */
#include "app/RunStats.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace app {

void RunStats::FrameShown(double now, bool showsScene) {
    // Tested apart from the first frame, since one frame can be both the first shown and the first
    // with the scene.
    if (showsScene && firstScene_ < 0.0) firstScene_ = now - processStart_;
    if (firstFrame_ < 0.0) {
        firstFrame_ = now - processStart_;
        // Taken after the first frame, which keeps the start-up work out of the processor cost per
        // frame.
        firstFrameProcessor_ = ProcessorSeconds();
    } else {
        frameSeconds_.push_back(now - lastFrame_);
    }
    lastFrame_ = now;
}

// Takes the samples by value because it sorts them; the caller's list stays in frame order.
double RunStats::Percentile(std::vector<double> samples, double fraction) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // Nearest rank counts from 1: for 5 samples, 0.5 gives 2.5, rounded up to rank 3, which is
    // index 2. A fraction of 0 gives rank 0 and is mapped to the smallest sample.
    const auto rank = static_cast<size_t>(std::ceil(clamped * static_cast<double>(samples.size())));
    return samples[rank == 0 ? 0 : rank - 1];
}

double RunStats::ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The kernel gives this figure in kB, so 204800 becomes 200 MiB; stod skips the leading
        // blanks and stops at the unit. If the file cannot be opened, the loop never runs and -1
        // is returned.
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    }
    return -1.0;
}

double RunStats::ProcessorSeconds() {
#if defined(__EMSCRIPTEN__)
    // A page has no process clock: its getrusage answers zeros.
    return -1.0;
#else
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return -1.0;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    // User and system time are added, so work done in the kernel for the process counts too.
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
#endif
}

RunStats::Summary RunStats::Summarise() const {
    Summary s;
    const double median = Percentile(frameSeconds_, 0.5);
    const double slow = Percentile(frameSeconds_, 0.9);
    s.firstFrameMs = firstFrame_ * 1000.0;
    s.firstSceneMs = firstScene_ * 1000.0;
    // The first frame has no gap before it, so 100 frames leave 99 samples and one is added back.
    s.frames = static_cast<int>(frameSeconds_.size()) + (firstFrame_ >= 0.0 ? 1 : 0);
    s.frameMsMedian = median * 1000.0;
    s.frameMsP90 = slow * 1000.0;
    s.frameMsMax = Percentile(frameSeconds_, 1.0) * 1000.0;
    s.fpsMedian = median > 0.0 ? 1.0 / median : 0.0;
    // The rate comes from the slow frame time: a p90 of 20 ms gives 50 frames a second. Zero
    // guards the division when there are no samples.
    s.fpsP10 = slow > 0.0 ? 1.0 / slow : 0.0;
    const double processorNow = ProcessorSeconds();
    if (processorNow < 0.0 || firstFrameProcessor_ < 0.0) {
        s.processorMsPerFrame = -1.0;
    } else if (!frameSeconds_.empty()) {
        // Divided by the gaps and not by the frames, because the processor reading began after the
        // first frame.
        s.processorMsPerFrame =
            (processorNow - firstFrameProcessor_) * 1000.0 / static_cast<double>(frameSeconds_.size());
    }
    s.residentMiB = ResidentMiB();
    s.renderScale = sceneScale_;
    return s;
}

std::string RunStats::SummaryLine(const Summary& s) {
    // Where the platform cannot tell (a browser page has neither /proc nor a process clock) the
    // figure says so rather than print a zero that reads as measured.
    const auto figure = [](double value, const char* format) {
        if (value < 0.0) return std::string("not measured");
        char text[32];
        std::snprintf(text, sizeof text, format, value);
        return std::string(text);
    };
    char head[256];
    std::snprintf(
        head, sizeof head,
        "stats: first frame %.1f ms, first frame of the scene %.1f ms after start; %d frames: frame ms median "
        "%.2f p90 %.2f max %.2f; fps median %.1f p10 %.1f; ",
        s.firstFrameMs, s.firstSceneMs, s.frames, s.frameMsMedian, s.frameMsP90, s.frameMsMax, s.fpsMedian, s.fpsP10);
    char scale[32];
    std::snprintf(scale, sizeof scale, "%.3f", s.renderScale);
    return std::string(head) + "processor ms a frame " + figure(s.processorMsPerFrame, "%.2f") + "; resident " +
           figure(s.residentMiB, "%.1f MiB") + "; render scale " + scale + "\n";
}

void RunStats::Print(std::FILE* out) const {
    std::fputs(SummaryLine(Summarise()).c_str(), out);
    if (steps_.empty()) return;
    std::string line = "stats: start-up ms after start:";
    for (size_t i = 0; i < steps_.size(); ++i) {
        char value[32];
        std::snprintf(value, sizeof value, " %.1f", steps_[i].second * 1000.0);
        // Each value brings its own leading blank, so the line reads as name, blank, value, with
        // commas between steps.
        line += (i == 0 ? " " : ", ") + steps_[i].first + value;
    }
    std::fprintf(out, "%s\n", line.c_str());
}

}  // namespace app
