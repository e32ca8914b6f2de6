/*
 * Writes a time as local date-and-time text and reads the same form back. Parse walks the text
 * with a Reader, left to right, then checks the ranges, and only then asks the C library to turn
 * the local fields into a time point. The ranges are checked here because mktime would quietly
 * carry an impossible date over into the next month.
 */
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

// A small cursor over the text: every read either consumes what it expects or fails.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Takes at most `maxDigits` digits and leaves the rest for the next read: with a limit of 2,
    // "123/" gives 12, and the Char('/') that follows fails on the 3. Digits stay consumed and
    // `out` is set even on failure, so a failed Reader can't be used to try another form.
    bool Number(int minDigits, int maxDigits, int& out) {
        int digits = 0;
        int value = 0;
        // The cast matters: isdigit is undefined for negative values, which a plain char can hold.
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
    // Accepts either letter case, so "pm" reads like "PM".
    bool Meridiem(bool& pm) {
        if (pos_ + 2 > text_.size()) return false;
        const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_])));
        const char second = static_cast<char>(std::toupper(static_cast<unsigned char>(text_[pos_ + 1])));
        if (second != 'M' || (first != 'A' && first != 'P')) return false;
        pm = first == 'P';
        pos_ += 2;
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
    // Hours 0 and 12 both show as 12, and 13 shows as 1; AM or PM tells them apart.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
    return buffer;
}

std::optional<DateTimeText::TimePoint> DateTimeText::Parse(std::string_view text) {
    Reader in(text);
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    bool pm = false;
    // The reads run in text order and && stops at the first failure. A leading zero is accepted,
    // so "04/05/2026" passes as well as "4/5/2026".
    const bool shapeOk = in.Number(1, 2, month) && in.Char('/') && in.Number(1, 2, day) && in.Char('/') &&
                         in.Number(4, 4, year) && in.Char(' ') && in.Number(1, 2, hour) && in.Char(':') &&
                         in.Number(2, 2, minute) && in.Char(':') && in.Number(2, 2, second) && in.Char(' ') &&
                         in.Meridiem(pm) && in.AtEnd();
    if (!shapeOk) return std::nullopt;
    // The month is tested before DaysInMonth is called, which keeps its table index in range.
    if (month < 1 || month > 12 || year < 1 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 1 || hour > 12 || minute > 59 || second > 59) return std::nullopt;

    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // Taking the hour modulo 12 first makes 12 AM hour 0 and 12 PM hour 12, while 6 PM becomes 18.
    local.tm_hour = hour % 12 + (pm ? 12 : 0);
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // let the zone rules decide, as the writer's local time did
    const std::time_t seconds = std::mktime(&local);
    // mktime reports failure as -1, so the one second before the 1970 epoch, which has the same
    // value, is refused too.
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace game
