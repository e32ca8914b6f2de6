#include "app/CareerSim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

Options SimOptions(int careers, int races) {
    Options o;
    o.sim = true;
    o.careers = careers;
    o.races = races;
    o.driver = Driver::Perfect;
    o.seed = 5;
    return o;
}

std::vector<std::string> Csv(const std::vector<CareerResult>& careers) {
    std::vector<std::string> rows;
    for (const CareerResult& c : careers) {
        for (const CareerRow& row : c.rows) rows.push_back(CareerSim::CsvRow(row));
    }
    return rows;
}

// The threads only share out the careers: each career's rows are the same on one thread or
// on several, and every race of every career has its row, in order.
TEST(CareerSimTest, TheSameSeedGivesTheSameRowsWhateverTheThreads) {
    const Options options = SimOptions(3, 3);
    int reported = 0;
    const std::vector<CareerResult> one = CareerSim::Run(options, 1, [&] { ++reported; });
    const std::vector<CareerResult> three = CareerSim::Run(options, 3);
    ASSERT_EQ(one.size(), 3u);
    EXPECT_EQ(reported, 9);
    EXPECT_EQ(Csv(one), Csv(three));
    for (size_t c = 0; c < one.size(); ++c) {
        ASSERT_EQ(one[c].rows.size(), 3u) << "career " << c + 1;
        for (size_t r = 0; r < 3; ++r) {
            EXPECT_EQ(one[c].rows[r].career, static_cast<int>(c) + 1);
            EXPECT_EQ(one[c].rows[r].race, static_cast<int>(r) + 1);
        }
        // A fresh profile starts at the first level; the perfect driver wins it.
        EXPECT_EQ(one[c].rows[0].level, 1);
        EXPECT_EQ(one[c].rows[0].won, true);
        EXPECT_GT(one[c].rows[0].coins, 0);
    }
}

// The human driver's misses and delays come from the career's seed: a career repeats exactly,
// another seed shifts differently, and a sloppier hand is slower over the same races.
TEST(CareerSimTest, TheHumanDriverRepeatsFromItsSeed) {
    Options human = SimOptions(2, 4);
    human.driver = Driver::Human;
    const std::vector<std::string> first = Csv(CareerSim::Run(human, 2));
    EXPECT_EQ(first, Csv(CareerSim::Run(human, 1)));
    Options reseeded = human;
    reseeded.seed = 77;
    EXPECT_NE(first, Csv(CareerSim::Run(reseeded, 2)));

    auto totalSeconds = [](const std::vector<CareerResult>& careers) {
        double seconds = 0.0;
        for (const CareerResult& c : careers) {
            for (const CareerRow& row : c.rows) seconds += row.finishSeconds.value_or(0.0);
        }
        return seconds;
    };
    Options onTarget = SimOptions(1, 3);
    onTarget.driver = Driver::Human;
    onTarget.human.aimErrorPercent = 0.0f;
    onTarget.human.reactionMinMs = onTarget.human.reactionMaxMs = 0;
    Options slow = onTarget;
    slow.human.reactionMinMs = slow.human.reactionMaxMs = 600;
    EXPECT_GT(totalSeconds(CareerSim::Run(slow, 1)), totalSeconds(CareerSim::Run(onTarget, 1)) + 1.0)
        << "a shift 0.6 s late, every gear of three races, costs well over a second";
}

TEST(CareerSimTest, CareersGetTheirOwnSeeds) {
    const Options sim = SimOptions(2, 1);
    EXPECT_NE(CareerSim::CareerOptions(sim, 1).seed, CareerSim::CareerOptions(sim, 2).seed);
    Options other = sim;
    other.seed = 6;
    EXPECT_NE(CareerSim::CareerOptions(sim, 1).seed, CareerSim::CareerOptions(other, 1).seed);
    const Options career = CareerSim::CareerOptions(sim, 1);
    EXPECT_TRUE(career.headless);
    EXPECT_TRUE(career.memoryProfile) << "a career never touches the player's data folder";
    EXPECT_FALSE(career.sim);
}

TEST(CareerSimTest, RowsLeaveWhatARaceDidNotReachEmpty) {
    CareerRow finished;
    finished.career = 2;
    finished.race = 7;
    finished.level = 5;
    finished.won = false;
    finished.place = 3;
    finished.finishSeconds = 12.345;
    finished.finishKmh = 150.04;
    finished.prize = 0;
    finished.coins = 90;
    finished.engineUpgrade = 2;
    finished.transmissionUpgrade = 1;
    CareerRow cut;
    cut.career = 1;
    cut.race = 1;
    cut.level = 1;
    struct Case {
        CareerRow row;
        std::string csv;
    };
    for (const Case& c : {Case{finished, "2,7,5,0,3,12.35,150.0,0,90,2/1/0"}, Case{cut, "1,1,1,,,,,,0,0/0/0"}}) {
        EXPECT_EQ(CareerSim::CsvRow(c.row), c.csv);
    }
    EXPECT_EQ(std::string(CareerSim::kCsvHeader), "career,race,level,won,place,finish_time,finish_speed,prize,coins,upgrades");
}

}  // namespace
}  // namespace app
