/*
 * Sums GPU nanoseconds per pass and turns them into mean milliseconds over the counted frames, for
 * one line of text.
 */
#include "engine/render/PassTimes.h"

#include <cstdio>

namespace engine {

void PassTimes::Add(RenderPass pass, uint64_t nanoseconds) {
    const auto i = static_cast<size_t>(pass);
    totals_[i] += nanoseconds;
    seen_[i] = true;
}

double PassTimes::AverageMs(RenderPass pass) const {
    if (frames_ == 0) return 0.0;
    // Nanoseconds become milliseconds, then a mean: 6,000,000 ns over 2 frames gives 3.0.
    return static_cast<double>(totals_[static_cast<size_t>(pass)]) * 1e-6 / static_cast<double>(frames_);
}

std::string PassTimes::Line() const {
    std::string line = "gpu ms over " + std::to_string(frames_) + " frames:";
    char buffer[64];
    for (size_t i = 0; i < kRenderPassCount; ++i) {
        // Tests the flag, not the total, so a pass timed at zero still prints 0.00.
        if (!seen_[i]) continue;
        // %s needs a terminating null, which data() has here because the names are whole literals.
        std::snprintf(buffer, sizeof buffer, " %s %.2f", kRenderPassNames[i].data(),
                      AverageMs(static_cast<RenderPass>(i)));
        line += buffer;
    }
    return line;
}

}  // namespace engine
