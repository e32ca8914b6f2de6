#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The profile keeps time stamps as text ("lastLogin"), in the general local date-and-time form
// "12/23/2026 6:11:07 AM", and offline earnings read them back. Both sides go through here so
// the written form and the parsed form cannot drift apart. The clock can be replaced so tests
// (and the offline-earnings maths) can pin "now".
class DateTimeText {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using ClockFunction = std::function<TimePoint()>;

    // Replaces the clock; an empty function restores the system clock. Returns the previous one.
    static ClockFunction SetClock(ClockFunction clock);
    [[nodiscard]] static TimePoint Now();

    // Local time, whole seconds: month/day/year without leading zeros, 12-hour clock with AM/PM.
    [[nodiscard]] static std::string Format(TimePoint time);
    [[nodiscard]] static std::string NowText() { return Format(Now()); }

    // Reads Format's form back as local time; empty for anything else (another locale's form,
    // an impossible date, trailing text), so a caller can pick its own fallback.
    [[nodiscard]] static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace game
