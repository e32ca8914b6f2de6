#include "game/profile/DateTimeText.h"

#include <cctype>
#include <cstdio>
#include <ctime>
#include <utility>

namespace game {
namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, as it indexes the table; Parse checks that first. February has 29 days
// in 2024 and 2000 but 28 in 1900, a century not divisible by 400.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1/1/1970 to a date of the proleptic Gregorian calendar (H. Hinnant's
// days_from_civil); in 64 bits, every four-digit year fits with room to spare.
long long DaysFromCivil(long long year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const long long yearOfEra = year - era * 400;
    const long long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The clock counts nanoseconds in 64 bits, about 292 years either side of 1970: a stamp beyond
// (the year 9999 a hand edit may hold) cannot be a time point, and reads as unreadable.
std::optional<DateTimeText::TimePoint> FromUnixSeconds(long long seconds) {
    using Duration = DateTimeText::TimePoint::duration;
    constexpr long long kLimit = std::chrono::duration_cast<std::chrono::seconds>(Duration::max()).count() - 1;
    if (seconds > kLimit || seconds < -kLimit) return std::nullopt;
    return DateTimeText::TimePoint(std::chrono::duration_cast<Duration>(std::chrono::seconds(seconds)));
}

// A small cursor over the text: every read either consumes what it expects or fails.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool Number(int minDigits, int maxDigits, int& out) {
        int digits = 0;
        int value = 0;
        while (pos_ < text_.size() && digits < maxDigits && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++digits;
        }
        out = value;
        return digits >= minDigits;
    }
    bool Char(char expected) {
        if (pos_ >= text_.size() || text_[pos_] != expected) return false;
        ++pos_;
        return true;
    }
    bool Meridiem(bool& pm) {
        if (pos_ + 2 > text_.size()) return false;
        const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
        const char second = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_ + 1])));
        if (second != 'M' || (first != 'A' && first != 'P')) return false;
        pm = first == 'P';
        pos_ += 2;
        return true;
    }
    // " +05:30" or " -12:00", as Format writes the offset from UTC; true when there is none
    // (an older stamp), false for one that is there but wrong.
    bool Offset(int& seconds, bool& present) {
        present = pos_ + 2 <= text_.size() && text_[pos_] == ' ' && (text_[pos_ + 1] == '+' || text_[pos_ + 1] == '-');
        if (!present) return true;
        const bool west = text_[pos_ + 1] == '-';
        pos_ += 2;
        int hours = 0;
        int minutes = 0;
        if (!Number(2, 2, hours) || !Char(':') || !Number(2, 2, minutes) || hours > 14 || minutes > 59) return false;
        seconds = (west ? -1 : 1) * (hours * 3600 + minutes * 60);
        return true;
    }
    [[nodiscard]] bool AtEnd() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

std::string DateTimeText::Format(TimePoint time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    const long offsetMinutes = local.tm_gmtoff / 60;
    const long shownMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d %d:%02d:%02d %s %c%02ld:%02ld", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM",
                  offsetMinutes < 0 ? '-' : '+', shownMinutes / 60, shownMinutes % 60);
    return buffer;
}

std::optional<DateTimeText::TimePoint> DateTimeText::Parse(std::string_view text) {
    Reader in(text);
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    bool pm = false;
    const bool shapeOk = in.Number(1, 2, month) && in.Char('/') && in.Number(1, 2, day) && in.Char('/') &&
                         in.Number(4, 4, year) && in.Char(' ') && in.Number(1, 2, hour) && in.Char(':') &&
                         in.Number(2, 2, minute) && in.Char(':') && in.Number(2, 2, second) && in.Char(' ') &&
                         in.Meridiem(pm);
    if (!shapeOk) return std::nullopt;
    int offsetSeconds = 0;
    bool hasOffset = false;
    if (!in.Offset(offsetSeconds, hasOffset) || !in.AtEnd()) return std::nullopt;
    if (month < 1 || month > 12 || year < 1 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 1 || hour > 12 || minute > 59 || second > 59) return std::nullopt;
    const int hour24 = hour % 12 + (pm ? 12 : 0);

    if (hasOffset) {
        // The instant itself: the zone the game runs in now does not move it.
        const long long seconds =
            DaysFromCivil(year, month, day) * 86400 + hour24 * 3600 + minute * 60 + second - offsetSeconds;
        return FromUnixSeconds(seconds);
    }
    // A stamp written before offsets were stored: local time, as its writer's clock read it.
    // Outside the years the clock can hold, mktime is not even asked.
    const long long roughSeconds = DaysFromCivil(year, month, day) * 86400;
    if (!FromUnixSeconds(roughSeconds - 2 * 86400) || !FromUnixSeconds(roughSeconds + 2 * 86400)) return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour24;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // let the zone rules decide, as the writer's local time did
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return FromUnixSeconds(static_cast<long long>(seconds));
}

}  // namespace game
