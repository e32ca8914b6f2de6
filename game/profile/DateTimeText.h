#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The profile keeps time stamps as text ("lastLogin"), in the general local date-and-time form
// followed by the zone's offset from UTC, "12/23/2026 6:11:07 AM +01:00", and offline earnings
// read them back. The offset makes the stamp an instant: a player who changes time zone between
// two launches is paid for the time that passed, not for the zones crossed. Both sides go
// through here so the written form and the parsed form cannot drift apart. "Now" is the
// profile's clock (Profile::Now), which tests can pin.
class DateTimeText {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Local time, whole seconds: month/day/year without leading zeros, 12-hour clock with AM/PM,
    // then the offset as +HH:MM or -HH:MM.
    [[nodiscard]] static std::string Format(TimePoint time);

    // Reads Format's form back as the instant it names. A stamp without the offset (written by
    // an older build) is read as local time. Empty for anything else (another locale's form,
    // an impossible date, a year the clock cannot hold, trailing text), so a caller can pick
    // its own fallback.
    [[nodiscard]] static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace game
