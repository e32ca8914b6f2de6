/*
 * Measures time on a steady clock, so changes to the system time cannot make an interval negative.
 */
#include "engine/platform/FrameTimer.h"

namespace engine {

FrameTimer::FrameTimer() : start_(SteadyClock::now()), last_(start_) {}

float FrameTimer::Tick() {
    const auto now = SteadyClock::now();
    const std::chrono::duration<double> delta = now - last_;
    // The same reading ends this interval and starts the next, so no time falls between ticks.
    last_ = now;
    return static_cast<float>(delta.count());
}

double FrameTimer::Elapsed() const {
    const std::chrono::duration<double> d = SteadyClock::now() - start_;
    return d.count();
}

double FrameTimer::Now() {
    const std::chrono::duration<double> d = SteadyClock::now().time_since_epoch();
    return d.count();
}

}  // namespace engine
