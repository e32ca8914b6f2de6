#pragma once

#include <chrono>

namespace engine {

// The app loop's wall clock: a monotonic high-resolution timer that hands out the real
// time between frames for World::Tick.
class FrameTimer {
public:
    FrameTimer();

    // Seconds since the previous Tick (or since construction for the first one).
    float Tick();
    // Seconds since construction.
    [[nodiscard]] double Elapsed() const;
    // Monotonic seconds from an arbitrary origin.
    [[nodiscard]] static double Now();

private:
    using SteadyClock = std::chrono::steady_clock;
    SteadyClock::time_point start_;
    SteadyClock::time_point last_;
};

}  // namespace engine
