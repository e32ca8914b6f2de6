#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/profile/BestTimes.h"

namespace game {
namespace {

TEST(BestTimesTest, OnlyAFasterTimeReplacesTheLevelsBest) {
    BestTimes times;
    EXPECT_FALSE(times.Of(3).has_value());
    EXPECT_TRUE(times.Offer(3, 10.654));  // the first time is always a best
    EXPECT_DOUBLE_EQ(*times.Of(3), 10.65);
    EXPECT_FALSE(times.Offer(3, 10.65));  // a tie is no new best
    EXPECT_FALSE(times.Offer(3, 11.0));
    EXPECT_TRUE(times.Offer(3, 10.2));
    EXPECT_TRUE(times.Offer(4, 12.0));
    EXPECT_EQ(times.Text(), "3:1020,4:1200");
    EXPECT_EQ(BestTimes::Parse(times.Text()).Text(), times.Text());
}

// The text comes from the profile file: whatever does not read, or lies outside the ranges,
// is dropped and the rest kept.
TEST(BestTimesTest, ADamagedTextKeepsOnlyTheSoundPairs) {
    struct Case {
        const char* stored;
        const char* kept;
    };
    const Case cases[] = {
        {"", ""},
        {"3:1065", "3:1065"},
        {"3:1065,garbage,4:", "3:1065"},
        {"0:500,1:0,2:-5,5:12001", ""},      // level 0, no time, negative, past the race limit
        {"7:12000,1000001:900", "7:12000"},  // the limit itself is kept; a level past the cap is not
        {"3:10x5,4:1 00,5:800", "5:800"},
        {"9:700,2:650,9:710", "2:650,9:710"},  // a later pair of the same level stands
        {"99999999999999999999:5", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(BestTimes::Parse(c.stored).Text(), c.kept) << c.stored;
    BestTimes times;
    EXPECT_FALSE(times.Offer(2, -1.0));
    EXPECT_FALSE(times.Offer(2, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(times.Offer(2, 121.0));
    EXPECT_FALSE(times.Offer(0, 10.0));
}

TEST(BestTimesTest, TheLevelsFarthestBehindAreDroppedToBoundTheText) {
    BestTimes times;
    for (int level = 1; level <= BestTimes::kMaxLevels + 5; ++level) EXPECT_TRUE(times.Offer(level, 20.0));
    EXPECT_FALSE(times.Of(5).has_value());
    EXPECT_TRUE(times.Of(6).has_value());
    EXPECT_TRUE(times.Of(BestTimes::kMaxLevels + 5).has_value());
    // Going back to a level that fell off is no best that could be kept.
    EXPECT_FALSE(times.Offer(1, 5.0));
    // The longest text fits the profile key's limit (4096 bytes).
    BestTimes longest;
    for (int level = 999'801; level <= 1'000'000; ++level) longest.Offer(level, 119.99);
    EXPECT_LE(longest.Text().size(), 4096u);
    EXPECT_EQ(BestTimes::Parse(longest.Text()).Text(), longest.Text());
}

}  // namespace
}  // namespace game
