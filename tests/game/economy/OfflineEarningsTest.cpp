/*
 * Tests the payout worked out from the time since the last visit. A row's time away becomes a
 * stamp in the profile's text format, and Compute reads it back against a fixed clock, so parsing
 * is covered along with the rate, the hour cap and the cut to whole coins. A second test feeds
 * stamps that cannot be read.
 */
#include "game/economy/OfflineEarnings.h"

#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "game/profile/DateTimeText.h"

namespace game {
namespace {

using namespace std::chrono_literals;

struct Case {
    const char* what;
    std::chrono::seconds away;  // negative: the clock was set back
    int upgrade;
    int offlineOrCooler;
    double maxHours;
    int coins;
    bool offered;
};

class OfflineEarningsTest : public testing::TestWithParam<Case> {};

TEST_P(OfflineEarningsTest, PaysWholeCoinsForTheTimeAway) {
    const Case& c = GetParam();
    const auto now = std::chrono::system_clock::from_time_t(1798000000);
    const std::string stamp = DateTimeText::Format(now - c.away);
    OfflineEarnings::Input input{stamp, now, c.upgrade, c.offlineOrCooler, c.maxHours};
    const OfflineEarnings earnings = OfflineEarnings::Compute(input);
    EXPECT_EQ(earnings.coins, c.coins);
    EXPECT_EQ(earnings.offered, c.offered);
    // These bounds matter for the odd rows: a clock set back must not give negative hours, nor 400
    // days more than the cap.
    EXPECT_GE(earnings.hoursPaid, 0.0);
    EXPECT_LE(earnings.hoursPaid, c.maxHours);
}

// The rates here are 1 coin an hour at level 0, 2 at level 1 and 4 at level 2, so 90 minutes at
// level 1 pay 1.5 * 2 = 3. Half an hour at level 0 is worth 0.5, which is cut to 0, and then
// nothing is offered.
INSTANTIATE_TEST_SUITE_P(Cases, OfflineEarningsTest,
                         testing::Values(Case{"FirstStart", 0s, 0, 0, 24.0, 0, false},
                                         Case{"TenHoursAtLevel0", 10h, 0, 0, 24.0, 10, true},
                                         Case{"HalfAnHourIsNoWholeCoin", 30min, 0, 0, 24.0, 0, false},
                                         Case{"NinetyMinutesAtLevel1", 90min, 1, 0, 24.0, 3, true},
                                         Case{"ClockSetBack", -5h, 3, 0, 24.0, 0, false},
                                         Case{"ClockFarForwardPaysTheCap", 24h * 400, 0, 0, 24.0, 24, true},
                                         Case{"CapIsASetting", 100h, 2, 0, 48.0, 48 * 4, true},
                                         Case{"NoCapPaysNothing", 10h, 0, 0, 0.0, 0, false},
                                         Case{"CoolerModeNeverPays", 10h, 5, 1, 24.0, 0, false}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

// Level 31 under a 24 hour cap would pay a lot if a bad stamp were taken for a very old visit, so
// 0 coins shows that it was not.
TEST(OfflineEarningsStampTest, UnreadableStampCountsAsNoTimeAway) {
    const auto now = std::chrono::system_clock::from_time_t(1798000000);
    for (const char* stamp : {"", "garbage", "23.12.2026 06:11:07", "13/45/2026 6:11:07 AM"}) {
        const OfflineEarnings earnings = OfflineEarnings::Compute({stamp, now, 31, 0, 24.0});
        EXPECT_EQ(earnings.hoursAway, 0.0) << stamp;
        EXPECT_EQ(earnings.coins, 0) << stamp;
        EXPECT_FALSE(earnings.offered) << stamp;
    }
}

}  // namespace
}  // namespace game
