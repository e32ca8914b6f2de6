#include "game/profile/DateTimeText.h"
#include "game/profile/Profile.h"
#include "tests/support/TimeZone.h"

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

// Zones as POSIX rules, so no time-zone database is needed: the sign is west of UTC.
constexpr const char* kUtc = "UTC0";
constexpr const char* kIndia = "<+0530>-5:30";
constexpr const char* kBakerIsland = "<-12>12";
constexpr const char* kLineIslands = "<+14>-14";
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

struct FormatCase {
    const char* zone;
    int year, month, day, hour, minute, second;
    const char* text;
};

TEST(DateTimeText, FormatsTheGeneralLocalFormWithItsOffsetAndReadsItBack) {
    const FormatCase cases[] = {
        {kUtc, 2026, 12, 23, 6, 11, 7, "12/23/2026 6:11:07 AM +00:00"},
        {kUtc, 2026, 1, 2, 0, 0, 0, "1/2/2026 12:00:00 AM +00:00"},    // midnight is 12 AM, not 0
        {kUtc, 2026, 7, 4, 12, 30, 5, "7/4/2026 12:30:05 PM +00:00"},  // noon is 12 PM
        {kIndia, 2026, 7, 4, 13, 5, 9, "7/4/2026 1:05:09 PM +05:30"},  // half-hour zones keep minutes
        {kBakerIsland, 2028, 2, 29, 23, 59, 59, "2/29/2028 11:59:59 PM -12:00"},
        {kCentralEurope, 2026, 1, 15, 9, 0, 0, "1/15/2026 9:00:00 AM +01:00"},
        {kCentralEurope, 2026, 7, 15, 9, 0, 0, "7/15/2026 9:00:00 AM +02:00"},  // summer time
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.text);
        ::test::UseTimeZone(c.zone);
        const TimePoint time = Local(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(DateTimeText::Format(time), c.text);
        const auto parsed = DateTimeText::Parse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, time);
    }
}

// Changing zone between two launches (the far west, then the far east) used to read the same
// text 26 hours apart, and paid for them. With the offset the stamp is one instant everywhere;
// a stamp an older build wrote still reads as local time, as it was meant.
TEST(DateTimeText, AStampIsOneInstantInEveryZoneAndAnOldOneIsLocal) {
    ::test::UseTimeZone(kBakerIsland);
    const TimePoint written = Local(2026, 12, 23, 6, 11, 7);
    const std::string stamp = DateTimeText::Format(written);
    ::test::UseTimeZone(kLineIslands);
    EXPECT_EQ(DateTimeText::Parse(stamp), written);

    EXPECT_EQ(DateTimeText::Parse("12/23/2026 6:11:07 AM"), Local(2026, 12, 23, 6, 11, 7));
    ::test::UseTimeZone(kBakerIsland);
    EXPECT_EQ(DateTimeText::Parse("12/23/2026 6:11:07 AM"), written);
}

TEST(DateTimeText, FormatDropsFractionsOfASecond) {
    ::test::UseTimeZone(kUtc);
    const TimePoint time = Local(2026, 3, 1, 9, 0, 0) + std::chrono::milliseconds(999);
    EXPECT_EQ(DateTimeText::Format(time), "3/1/2026 9:00:00 AM +00:00");
}

TEST(DateTimeText, ParseAcceptsLeadingZerosAndLowerCaseMeridiem) {
    EXPECT_EQ(DateTimeText::Parse("03/01/2026 09:00:00 am"), Local(2026, 3, 1, 9, 0, 0));
    ::test::UseTimeZone(kUtc);
    EXPECT_EQ(DateTimeText::Parse("03/01/2026 09:00:00 am -01:00"), Local(2026, 3, 1, 10, 0, 0));
}

TEST(DateTimeText, ParseRejectsOtherFormsAndImpossibleTimes) {
    const char* rejected[] = {
        "",
        "12/23/2026",             // no time
        "12/23/2026 6:11:07",     // 24-hour form without AM/PM
        "23/12/2026 6:11:07 AM",  // day first: month 23
        "2026-12-23 06:11:07",    // ISO form
        "2/29/2027 6:11:07 AM",   // not a leap year
        "4/31/2026 6:11:07 AM",
        "12/23/2026 0:11:07 AM",  // hour 0 does not exist on a 12-hour clock
        "12/23/2026 13:11:07 PM",
        "12/23/2026 6:60:07 AM",
        "12/23/2026 6:11:7 AM",  // seconds always have two digits
        "12/23/2026 6:11:07 XM",
        "12/23/2026 6:11:07 AM ",  // trailing text
        " 12/23/2026 6:11:07 AM",
        "12/23/26 6:11:07 AM",           // two-digit year
        "12/23/2026 6:11:07 AM +15:00",  // no zone is that far from UTC
        "12/23/2026 6:11:07 AM +05:60",
        "12/23/2026 6:11:07 AM +0530",
        "12/23/2026 6:11:07 AM 05:30",
        "12/23/2026 6:11:07 AM +05:30 ",
        // Years the clock cannot hold: read as unreadable, never as an overflow.
        "12/31/9999 11:59:59 PM",
        "12/31/9999 11:59:59 PM +14:00",
        "1/1/0001 12:00:00 AM -12:00",
        "1/1/1000 12:00:00 AM",
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(std::string("'") + text + "'");
        EXPECT_FALSE(DateTimeText::Parse(text).has_value());
    }
}

TEST(DateTimeText, TheProfileClockCanBePinnedAndRestored) {
    ::test::UseTimeZone(kUtc);
    const TimePoint pinned = Local(2026, 12, 23, 6, 11, 7);
    Profile profile;
    const auto previous = profile.SetClock([pinned] { return pinned; });
    ::test::UseTimeZone(kUtc);
    EXPECT_EQ(DateTimeText::Format(profile.Now()), "12/23/2026 6:11:07 AM +00:00");
    // Another profile (another world's) keeps the system clock.
    Profile other;
    EXPECT_NE(other.Now(), pinned);
    profile.SetClock(previous);
    const auto before = std::chrono::system_clock::now();
    const TimePoint now = profile.Now();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, std::chrono::minutes(1));
}

}  // namespace
}  // namespace game
