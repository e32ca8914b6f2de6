#include "app/RunStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

TEST(RunStatsTest, PercentileTakesTheNearestRank) {
    const std::vector<double> ten{10, 1, 9, 2, 8, 3, 7, 4, 6, 5};
    struct Case {
        double fraction;
        double expected;
    };
    for (const Case& c : {Case{0.0, 1}, Case{0.1, 1}, Case{0.5, 5}, Case{0.55, 6}, Case{0.9, 9}, Case{1.0, 10},
                          Case{-1.0, 1}, Case{2.0, 10}}) {
        EXPECT_DOUBLE_EQ(RunStats::Percentile(ten, c.fraction), c.expected) << "fraction " << c.fraction;
    }
    EXPECT_DOUBLE_EQ(RunStats::Percentile({}, 0.5), 0.0);
    EXPECT_DOUBLE_EQ(RunStats::Percentile({3.5}, 0.9), 3.5);
}

// A test program holds megabytes; zero would mean /proc's line was misread.
TEST(RunStatsTest, ResidentMemoryIsReadFromTheProcess) { EXPECT_GT(RunStats::ResidentMiB(), 1.0); }

}  // namespace
}  // namespace app
