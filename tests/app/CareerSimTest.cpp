#include "app/CareerSim.h"

#include "game/economy/OfflineEarnings.h"
#include "game/profile/DateTimeText.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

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

// Keeps career order and then race order, so a row out of place also fails the comparison.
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
    // The callback is counted in this run only: 3 careers of 3 races must report 9 times, once per
    // race.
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

// Time away after each race is paid by the launch screen's rule before the next race: two
// such payouts by the end of the third race, capped at the tuned longest time away.
TEST(CareerSimTest, TimeAwayBetweenRacesPaysOfflineEarnings) {
    Options home = SimOptions(1, 3);
    home.ads = AdsScript::None;
    Options away = home;
    away.offlineHoursPerRace = 30.0;
    const CareerRow stayed = CareerSim::Run(home, 1)[0].rows.back();
    const CareerRow left = CareerSim::Run(away, 1)[0].rows.back();
    using namespace std::chrono;
    const game::OfflineEarnings::TimePoint at = sys_days{year{2024} / March / 1};
    const std::string stamp = game::DateTimeText::Format(at);
    game::OfflineEarnings::Input day;
    day.lastLogin = stamp;
    day.now = at + hours{24};
    const int perDay = game::OfflineEarnings::Compute(day).coins;
    ASSERT_GT(perDay, 0);
    EXPECT_EQ(left.coins - stayed.coins, 2 * perDay) << "30 hours away pay the 24-hour cap";
    EXPECT_EQ(left.level, stayed.level);
}

// With every upgrade nearly free the buyer maxes the engine and gearbox at once and then
// spends on the shop, one random car at a time, always driving the fastest it owns; a player
// who buys nothing keeps the stock car.
TEST(CareerSimTest, ABuyerWithTheUpgradesMaxedBuysShopCarsAndDrivesTheFastest) {
    test::TempFolder folder;
    const std::filesystem::path tuning = folder.Path() / "tuning.json";
    std::ofstream(tuning) << R"({"baseOfSpeedCost": 1, "coefficientOfSpeedCost": 0, "baseOfGearBoxCost": 1,)"
                          << R"( "coefficientOfGearBoxCost": 0, "shopRandomCarCost": 150})";
    Options options = SimOptions(1, 8);
    options.ads = AdsScript::None;
    options.tuningFile = tuning;
    options.buy = Buyer::Cheapest;
    const std::vector<CareerRow> rows = CareerSim::Run(options, 1)[0].rows;
    int before = 0;
    for (const CareerRow& row : rows) {
        EXPECT_GE(row.car, before) << "race " << row.race << ": never a slower car";
        EXPECT_LE(row.car, 5) << "the shop sells cars 0..5";
        before = row.car;
    }
    EXPECT_EQ(rows.back().engineUpgrade, 20);
    EXPECT_EQ(rows.back().transmissionUpgrade, 3);
    EXPECT_GT(rows.back().car, 0);
    options.buy = Buyer::None;
    EXPECT_EQ(CareerSim::Run(options, 1)[0].rows.back().car, 0);
}

TEST(CareerSimTest, CareersGetTheirOwnSeeds) {
    const Options sim = SimOptions(2, 1);
    EXPECT_NE(CareerSim::CareerOptions(sim, 1).seed, CareerSim::CareerOptions(sim, 2).seed);
    // Changing only the base seed must change career 1's seed too, so it depends on both the base
    // seed and the career number.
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
    finished.car = 4;
    CareerRow cut;
    cut.career = 1;
    cut.race = 1;
    cut.level = 1;
    struct Case {
        CareerRow row;
        std::string csv;
    };
    for (const Case& c : {Case{finished, "2,7,5,0,3,12.35,150.0,0,90,2/1/0,4"}, Case{cut, "1,1,1,,,,,,0,0/0/0,0"}}) {
        EXPECT_EQ(CareerSim::CsvRow(c.row), c.csv);
    }
    EXPECT_EQ(std::string(CareerSim::kCsvHeader),
              "career,race,level,won,place,finish_time,finish_speed,prize,coins,upgrades,car");
}

// A stop while careers are in play: they end after the race they are in, no other starts, and
// what they raced is handed on in career order, each career a prefix of its uninterrupted rows.
TEST(CareerSimTest, AStopEndsTheCareersInPlayAndHandsOnWhatTheyRaced) {
    const Options options = SimOptions(6, 4);
    const std::vector<std::string> whole = Csv(CareerSim::Run(options, 2));
    std::atomic<bool> stop{false};
    int races = 0;
    std::vector<CareerResult> handed;
    CareerSim::Stream(
        options, 2,
        [&] {
            if (++races == 3) stop.store(true);
        },
        [&](CareerResult&& career) { handed.push_back(std::move(career)); }, stop);
    ASSERT_FALSE(handed.empty());
    EXPECT_LT(handed.size(), 6u);
    int career = 0;
    size_t rows = 0;
    for (const CareerResult& c : handed) {
        ++career;
        rows += c.rows.size();
        for (const CareerRow& row : c.rows) {
            EXPECT_EQ(row.career, career) << "careers are handed on in order, none skipped";
            EXPECT_NE(std::find(whole.begin(), whole.end(), CareerSim::CsvRow(row)), whole.end())
                << "a stopped career's rows are the ones it would have raced: " << CareerSim::CsvRow(row);
        }
    }
    EXPECT_EQ(rows, static_cast<size_t>(races));
}

// SIGINT in the middle of a long run: the rows of every race finished so far are in the file,
// whole and in career order, the summary says it stopped, and the exit code is 128 + 2.
TEST(CareerSimTest, SigintStopsTheRunWithTheRowsSoFarAndTheSummary) {
    const ::test::TempFolder folder;
    // Short careers of the first levels, where the perfect driver wins every race.
    Options options = SimOptions(20000, 3);
    options.jobs = 2;
    options.csvFile = folder.Path() / "rows.csv";
    const auto said = folder.Path() / "summary.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::FILE* out = std::freopen(said.c_str(), "w", stdout);
        if (out == nullptr) ::_exit(99);
        const int code = RunSim(options);
        std::fflush(stdout);
        ::_exit(code);
    }
    // Stopped once the first careers are written, long before the last.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const auto written = [&] {
        const std::string text = ::test::ReadBytes(options.csvFile);
        return std::count(text.begin(), text.end(), '\n');
    };
    while (written() < 50 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(child, SIGINT);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the signal was taken, not left to kill the run";
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGINT);

    std::istringstream lines(::test::ReadBytes(options.csvFile));
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(line, CareerSim::kCsvHeader);
    int rows = 0;
    int lastCareer = 1;
    while (std::getline(lines, line)) {
        ++rows;
        EXPECT_EQ(std::count(line.begin(), line.end(), ','),
                  std::ranges::count(std::string(CareerSim::kCsvHeader), ','))
            << line;
        const int career = std::stoi(line.substr(0, line.find(',')));
        EXPECT_TRUE(career == lastCareer || career == lastCareer + 1) << line;
        lastCareer = career;
    }
    EXPECT_GE(rows, 50);
    EXPECT_LT(rows, 20000 * 3);
    const std::string summary = ::test::ReadBytes(said);
    EXPECT_NE(summary.find("stopped by SIGINT"), std::string::npos) << summary;
    EXPECT_NE(summary.find(std::to_string(rows) + " races"), std::string::npos) << summary;
}

TEST(CareerSimTest, RowsThatCannotBeWrittenEndTheRunWithAnError) {
    Options options = SimOptions(3, 2);
    options.csvFile = "/dev/full";
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunSim(options), 1);
    static_cast<void>(testing::internal::GetCapturedStdout());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("/dev/full"), std::string::npos) << errors;
    EXPECT_NE(errors.find("No space left"), std::string::npos) << errors;
}

}  // namespace
}  // namespace app
