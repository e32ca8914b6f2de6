/*
 * Checks the conversion between a time point and its text in both directions, against the
 * machine's own time zone. Expected times are built from calendar fields by Local, so the same
 * literals hold wherever the tests run. The accepted and rejected texts together pin the grammar
 * that Parse must keep, while the last test ties Format to the replaceable clock of a Profile.
 */
#include "game/profile/DateTimeText.h"
#include "game/profile/Profile.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace game {
namespace {

using TimePoint = DateTimeText::TimePoint;

// Local wall-clock time, whatever zone the machine runs in.
TimePoint Local(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // A negative value makes mktime work out whether daylight saving applies on that date; a fixed
    // 0 would shift the summer cases by an hour in zones that observe it.
    t.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

struct FormatCase {
    int year, month, day, hour, minute, second;
    const char* text;
};

TEST(DateTimeText, FormatsTheGeneralLocalFormAndReadsItBack) {
    const FormatCase cases[] = {
        {2026, 12, 23, 6, 11, 7, "12/23/2026 6:11:07 AM"},
        {2026, 1, 2, 0, 0, 0, "1/2/2026 12:00:00 AM"},    // midnight is 12 AM, not 0
        {2026, 7, 4, 12, 30, 5, "7/4/2026 12:30:05 PM"},  // noon is 12 PM
        {2026, 7, 4, 13, 5, 9, "7/4/2026 1:05:09 PM"},
        {2028, 2, 29, 23, 59, 59, "2/29/2028 11:59:59 PM"},
    };
    for (const FormatCase& c : cases) {
        // The text identifies the row in a failure message, since the loop reports the same source
        // position for each case.
        SCOPED_TRACE(c.text);
        const TimePoint time = Local(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(DateTimeText::Format(time), c.text);
        const auto parsed = DateTimeText::Parse(c.text);
        // Stops the test before the dereference below, which is undefined on an empty optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, time);
    }
}

TEST(DateTimeText, FormatDropsFractionsOfASecond) {
    // 999 ms is the largest whole-millisecond fraction, so rounding to the nearest second would
    // give 9:00:01 and fail here.
    const TimePoint time = Local(2026, 3, 1, 9, 0, 0) + std::chrono::milliseconds(999);
    EXPECT_EQ(DateTimeText::Format(time), "3/1/2026 9:00:00 AM");
}

TEST(DateTimeText, ParseAcceptsLeadingZerosAndLowerCaseMeridiem) {
    EXPECT_EQ(DateTimeText::Parse("03/01/2026 09:00:00 am"), Local(2026, 3, 1, 9, 0, 0));
}

TEST(DateTimeText, ParseRejectsOtherFormsAndImpossibleTimes) {
    const char* rejected[] = {
        "",
        "12/23/2026",                 // no time
        "12/23/2026 6:11:07",         // 24-hour form without AM/PM
        "23/12/2026 6:11:07 AM",      // day first: month 23
        "2026-12-23 06:11:07",        // ISO form
        "2/29/2027 6:11:07 AM",       // not a leap year
        "4/31/2026 6:11:07 AM",
        "12/23/2026 0:11:07 AM",      // hour 0 does not exist on a 12-hour clock
        "12/23/2026 13:11:07 PM",
        "12/23/2026 6:60:07 AM",
        "12/23/2026 6:11:7 AM",       // seconds always have two digits
        "12/23/2026 6:11:07 XM",
        "12/23/2026 6:11:07 AM ",     // trailing text
        " 12/23/2026 6:11:07 AM",
        "12/23/26 6:11:07 AM",        // two-digit year
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(std::string("'") + text + "'");
        EXPECT_FALSE(DateTimeText::Parse(text).has_value());
    }
}

TEST(DateTimeText, TheProfileClockCanBePinnedAndRestored) {
    const TimePoint pinned = Local(2026, 12, 23, 6, 11, 7);
    Profile profile;
    // SetClock hands back the clock it replaces, which is what lets the end of the test put it
    // back.
    const auto previous = profile.SetClock([pinned] { return pinned; });
    EXPECT_EQ(DateTimeText::Format(profile.Now()), "12/23/2026 6:11:07 AM");
    // Another profile (another world's) keeps the system clock.
    Profile other;
    EXPECT_NE(other.Now(), pinned);
    profile.SetClock(previous);
    // Taken before the call to Now, so a restored system clock can only give an equal or later
    // value, barring a clock adjustment; the one-minute bound leaves room for a slow machine.
    const auto before = std::chrono::system_clock::now();
    const TimePoint now = profile.Now();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, std::chrono::minutes(1));
}

}  // namespace
}  // namespace game
