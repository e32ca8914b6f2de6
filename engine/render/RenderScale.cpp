#include "engine/render/RenderScale.h"

#include <algorithm>
#include <iterator>

namespace engine {
namespace {

constexpr int kStepCount = static_cast<int>(std::size(RenderScale::kSteps));
// The median of this many frames decides; a single slow frame (a garbage collection of the
// driver, a stalled compile) moves nothing.
constexpr size_t kJudgedFrames = 24;
// Frames skipped after a change: the new targets are made and the driver warms to them.
constexpr int kSettleFrames = 8;
// Falls once the median frame is this much over the budget.
constexpr double kTooSlow = 1.08;
// Rises only when the step above is predicted to need at most this share of the budget.
constexpr double kRoomToRise = 0.8;
// A step left for being too slow is not tried again for this many frames (about 20 s).
constexpr long kBarredFrames = 1200;

double PixelRatio(float to, float from) {
    const double r = static_cast<double>(to) / static_cast<double>(from);
    return r * r;
}

}  // namespace

RenderScale::RenderScale(float fixed, float targetFps)
    : fixed_(std::clamp(fixed, 0.0f, 1.0f)),
      budget_(1.0 / static_cast<double>(targetFps)),
      barredUntil_(kStepCount, 0) {
    samples_.reserve(kJudgedFrames);
}

void RenderScale::Fix(float fixed) { fixed_ = std::clamp(fixed, 0.0f, 1.0f); }

void RenderScale::SetWindowWidth(int pixels) {
    if (pixels == windowWidth_) return;
    const bool first = windowWidth_ == 0;
    windowWidth_ = pixels;
    // The first frames start at the smallest step and climb while they prove cheap: started
    // at full scale, a phone-sized window's first frames (the first of a race among them) took
    // three times as long before the first judgement brought the scale down.
    if (first) climbing_ = true;
    if (first || step_ > SmallestStep()) MoveTo(SmallestStep());
}

int RenderScale::SmallestStep() const {
    int smallest = 0;
    for (int i = 1; i < kStepCount; ++i) {
        if (static_cast<float>(windowWidth_) * kSteps[i] + 0.5f < static_cast<float>(kNarrowestScene)) break;
        smallest = i;
    }
    return smallest;
}

void RenderScale::Restart() {
    samples_.clear();
    settle_ = kSettleFrames;
}

void RenderScale::MoveTo(int step) {
    step_ = step;
    Restart();
}

void RenderScale::SceneFrameTook(double seconds) {
    ++frame_;
    if (!Automatic()) return;
    if (settle_ > 0) {
        --settle_;
        return;
    }
    samples_.push_back(seconds);
    if (samples_.size() < kJudgedFrames) return;
    std::nth_element(samples_.begin(), samples_.begin() + kJudgedFrames / 2, samples_.end());
    const double median = samples_[kJudgedFrames / 2];
    samples_.clear();
    const float now = kSteps[step_];

    if (median > budget_ * kTooSlow) {
        climbing_ = false;
        int to = step_;
        while (to < SmallestStep() && median * PixelRatio(kSteps[to], now) > budget_) ++to;
        if (to == step_) return;
        for (int i = step_; i < to; ++i) barredUntil_[static_cast<size_t>(i)] = frame_ + kBarredFrames;
        MoveTo(to);
        return;
    }
    if (step_ == 0) return;
    const int up = step_ - 1;
    if (frame_ < barredUntil_[static_cast<size_t>(up)]) return;
    // The climb from the start goes as far as the rate holds, where the scale would have
    // settled falling from full scale; afterwards a rise needs room to spare.
    const double room = climbing_ ? 1.0 : kRoomToRise;
    if (median * PixelRatio(kSteps[up], now) <= budget_ * room) {
        MoveTo(up);
    } else {
        climbing_ = false;
    }
}

}  // namespace engine
