#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The profile keeps time stamps as text ("lastLogin"), in the general local date-and-time form
// "12/23/2026 6:11:07 AM", and offline earnings read them back. Both sides go through here so
// the written form and the parsed form cannot drift apart. "Now" is the profile's clock
// (Profile::Now), which tests can pin.
class DateTimeText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Local time, whole seconds: month/day/year without leading zeros, 12-hour clock with AM/PM.
    [[nodiscard]] static std::string Format(TimePoint time);

    // Reads Format's form back as local time; empty for anything else (another locale's form,
    // an impossible date, trailing text), so a caller can pick its own fallback.
    [[nodiscard]] static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace game
