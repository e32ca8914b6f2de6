#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "app/HeadlessRunner.h"
#include "engine/core/World.h"
#include "game/race/RaceContext.h"
#include "game/ui/RaceSummary.h"
#include "game/ui/ResultCard.h"
#include "game/vehicle/Player.h"
#include "tests/support/HeadlessRun.h"

namespace app {
namespace {

namespace fs = std::filesystem;

const char* const kRatings[] = {"PERFECT", "GOOD", "EARLY", "LATE"};

// Headless races from fresh data folders, read back as their JSON lines.
class ShiftReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("redline-shifts-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    std::vector<nlohmann::json> Race(std::vector<std::string> args, const std::string& folder) {
        std::istringstream out(test::RunHeadlessCapturing(std::move(args), (root / folder).string()));
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(out, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    static int Count(const nlohmann::json& line, const char* rating) { return line.at("shifts").at(rating).get<int>(); }

    fs::path root;
};

// The ideal driver is the proof that the ideal points are computed right: it beats the driver
// that shifts near the red line on the same level, and every one of its upshifts rates PERFECT.
TEST_F(ShiftReportTest, TheIdealDriverBeatsThePerfectOneAndRatesPerfectThroughout) {
    for (const char* level : {"1", "7", "25"}) {
        SCOPED_TRACE(std::string("level ") + level);
        const nlohmann::json ideal = Race({"--races", "1", "--level", level, "--driver", "ideal"}, "ideal")[0];
        const nlohmann::json perfect = Race({"--races", "1", "--level", level, "--driver", "perfect"}, "perfect")[0];
        fs::remove_all(root / "ideal");
        fs::remove_all(root / "perfect");
        ASSERT_TRUE(ideal.at("finished").get<bool>());
        EXPECT_LT(ideal.at("raceSeconds").get<double>(), perfect.at("raceSeconds").get<double>());
        // Five gears without a gearbox upgrade: four upshifts.
        EXPECT_EQ(Count(ideal, "PERFECT"), 4) << ideal.dump();
        EXPECT_LT(ideal.at("timeLost").get<double>(), perfect.at("timeLost").get<double>());
    }
}

// Each strategy reads as what it is: shifting low in the band is EARLY, holding the red line LATE.
TEST_F(ShiftReportTest, EarlyAndLateDriversAreRatedForWhatTheyDo) {
    struct Case {
        const char* driver;
        const char* mostly;
        const char* never;
    };
    for (const Case& c : {Case{"early", "EARLY", "LATE"}, Case{"late", "LATE", "EARLY"}}) {
        SCOPED_TRACE(c.driver);
        const nlohmann::json line = Race({"--races", "1", "--level", "2", "--driver", c.driver}, c.driver)[0];
        int all = 0;
        for (const char* r : kRatings) all += Count(line, r);
        EXPECT_GT(2 * Count(line, c.mostly), all) << line.dump();
        EXPECT_EQ(Count(line, c.never), 0) << line.dump();
        EXPECT_GT(line.at("timeLost").get<double>(), 0.5);
    }
}

// The file holds the race the line reports: a step row per physics step up to the line, a shift row per rated shift with the rating the line counted, and one analytics
// event per rated shift.
TEST_F(ShiftReportTest, TelemetryAndEventsAgreeWithTheRaceLine) {
    const fs::path csv = root / "race.csv";
    const nlohmann::json line =
        Race({"--races", "1", "--level", "3", "--driver", "early", "--telemetry", csv.string()}, "telemetry")[0];
    std::ifstream in(csv);
    std::string header;
    std::getline(in, header);
    EXPECT_EQ(header, "race,level,kind,time,kmh,rpm,gear,z,throttle,idealKmh,timeLost,rating");
    int steps = 0;
    float lastTime = -1.0f;
    std::map<std::string, int> rated;
    for (std::string row; std::getline(in, row);) {
        std::vector<std::string> cells;
        std::stringstream cut(row);
        for (std::string cell; std::getline(cut, cell, ',');) cells.push_back(cell);
        ASSERT_GE(cells.size(), 9u) << row;
        EXPECT_EQ(cells[0], "1");
        EXPECT_EQ(cells[1], "3");
        if (cells[2] == "step") {
            const float t = std::stof(cells[3]);
            EXPECT_GT(t, lastTime) << row;
            lastTime = t;
            ++steps;
        } else {
            ASSERT_EQ(cells[2], "shift");
            ASSERT_EQ(cells.size(), 12u) << row;
            EXPECT_GT(std::stof(cells[9]), 0.0f) << "the ideal speed: " << row;
            ++rated[cells[11]];
        }
    }
    // One step every 0.02 s from the green light to the finish. The car's nose trips the finish
    // trigger a few steps before its centre passes the line, where the race line takes its time.
    EXPECT_NEAR(steps, line.at("raceSeconds").get<double>() / 0.02, 4.0);
    int events = 0;
    std::ifstream log(root / "telemetry" / "events.jsonl");
    for (std::string row; std::getline(log, row);) {
        const nlohmann::json e = nlohmann::json::parse(row);
        if (e.at("name") != "user_shiftRated") continue;
        ++events;
        EXPECT_TRUE(rated.count(e.at("strings").at("rating").get<std::string>())) << row;
    }
    int counted = 0;
    for (const char* r : kRatings) {
        EXPECT_EQ(rated[r], Count(line, r)) << r;
        counted += Count(line, r);
    }
    EXPECT_EQ(events, counted);
    EXPECT_GT(counted, 0);
}

// The seconds the label shows are the seconds the shift really lost: the ideal driver races
// level 1 with one shift moved, in the full physics, and loses what the rating named for it.
// The race time is read where the car passes a point just short of the line, between physics
// steps, finer than the race line's hundredths. Tap mode has no pause in neutral to vary.
struct Telemetry {
    std::vector<std::pair<double, double>> timeAndZ;
    std::map<int, double> costOfGear;  // the first shift out of each gear
};

Telemetry ReadTelemetry(const fs::path& csv) {
    Telemetry t;
    std::ifstream in(csv);
    std::string row;
    std::getline(in, row);
    while (std::getline(in, row)) {
        std::vector<std::string> cells;
        std::stringstream cut(row);
        for (std::string cell; std::getline(cut, cell, ',');) cells.push_back(cell);
        if (cells.size() < 9) continue;
        if (cells[2] == "step") t.timeAndZ.emplace_back(std::stod(cells[3]), std::stod(cells[7]));
        if (cells[2] == "shift" && cells.size() == 12) t.costOfGear.emplace(std::stoi(cells[6]), std::stod(cells[10]));
    }
    return t;
}

double SecondsTo(const Telemetry& t, double z) {
    for (std::size_t i = 1; i < t.timeAndZ.size(); ++i) {
        const auto [t0, z0] = t.timeAndZ[i - 1];
        const auto [t1, z1] = t.timeAndZ[i];
        if (z0 <= z && z <= z1 && z1 > z0) return t0 + (t1 - t0) * (z - z0) / (z1 - z0);
    }
    return -1.0;
}

TEST_F(ShiftReportTest, AMovedShiftLosesTheSecondsItsRatingNames) {
    auto race = [this](const std::string& name, std::vector<std::string> extra) {
        const fs::path csv = root / (name + ".csv");
        std::vector<std::string> args = {"--races",      "1", "--level",     "1",         "--driver", "ideal",
                                         "--drive-mode", "3", "--telemetry", csv.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        (void)Race(args, name);
        return ReadTelemetry(csv);
    };
    const Telemetry ideal = race("ideal", {});
    ASSERT_FALSE(ideal.timeAndZ.empty());
    struct Case {
        const char* shiftAt;
        int gear;
    };
    // Late out of second, early out of third: both about a seventh of a second.
    for (const Case c : {Case{"2:89", 2}, Case{"3:98", 3}}) {
        SCOPED_TRACE(c.shiftAt);
        const Telemetry moved = race(std::string("moved") + c.shiftAt[0], {"--shift-at", c.shiftAt});
        ASSERT_TRUE(moved.costOfGear.count(c.gear));
        const double mark = std::min(ideal.timeAndZ.back().second, moved.timeAndZ.back().second) - 2.0;
        const double lost = SecondsTo(moved, mark) - SecondsTo(ideal, mark);
        const double named = moved.costOfGear.at(c.gear) - ideal.costOfGear.at(c.gear);
        EXPECT_GT(lost, 0.1);
        EXPECT_NEAR(named, lost, std::max(0.01, 0.1 * lost));
    }
}

// The early driver stalls in fifth on level 2 and runs up the gears again at 110 km/h: first and
// second go in far past their ideal points and straight out, and are not rated; a gear that
// then pulls the car on is.
TEST_F(ShiftReportTest, AStallRecoveryRatesNoGearItOnlyPassedThrough) {
    const fs::path csv = root / "recovery.csv";
    (void)Race({"--races", "1", "--level", "2", "--driver", "early", "--telemetry", csv.string()}, "recovery");
    std::ifstream in(csv);
    std::string row;
    std::getline(in, row);
    struct Stretch {
        int gear;
        double inKmh;
        double outKmh;
    };
    std::vector<Stretch> stretches;             // each time a forward gear was engaged, in race order
    std::vector<std::pair<int, double>> rated;  // gear and speed of each rated shift
    std::map<int, double> idealOf;
    while (std::getline(in, row)) {
        std::vector<std::string> cells;
        std::stringstream cut(row);
        for (std::string cell; std::getline(cut, cell, ',');) cells.push_back(cell);
        const int gear = std::stoi(cells[6]);
        const double kmh = std::stod(cells[4]);
        if (cells[2] == "shift") {
            rated.emplace_back(gear, kmh);
            idealOf[gear] = std::stod(cells[9]);
        } else if (gear > 0) {
            if (stretches.empty() || stretches.back().gear != gear) stretches.push_back({gear, kmh, kmh});
            stretches.back().outKmh = kmh;
        }
    }
    int passedThrough = 0;
    for (std::size_t i = 0; i + 1 < stretches.size(); ++i) {
        const Stretch& s = stretches[i];
        if (stretches[i + 1].gear != s.gear + 1 || !idealOf.count(s.gear)) continue;
        const bool wasRated = std::ranges::any_of(
            rated, [&](const auto& r) { return r.first == s.gear && std::fabs(r.second - s.outKmh) < 2.0; });
        const bool passed = s.inKmh >= idealOf[s.gear] && s.outKmh < s.inKmh + 1.0;
        SCOPED_TRACE(testing::Message() << "gear " << s.gear << " in at " << s.inKmh << " out at " << s.outKmh);
        EXPECT_EQ(wasRated, !passed);
        passedThrough += passed;
    }
    EXPECT_GE(passedThrough, 2);
}

TEST_F(ShiftReportTest, ATelemetryFileThatCannotBeWrittenFailsTheRunWithAMessage) {
    const std::string where = (root / "no-such-folder" / "race.csv").string();
    const char* argv[] = {"redline",     "--headless",  "--races",    "1",
                          "--telemetry", where.c_str(), "--data-dir", root.c_str()};
    const ParseResult parsed = ParseCommandLine(8, argv);
    ASSERT_TRUE(parsed.options) << parsed.message;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(RunHeadless(*parsed.options), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot write the telemetry file"), std::string::npos) << err;

    const char* windowed[] = {"redline", "--telemetry", "x.csv"};
    const ParseResult refused = ParseCommandLine(3, windowed);
    EXPECT_FALSE(refused.options);
    EXPECT_EQ(refused.exitCode, 2);
}

}  // namespace
}  // namespace app

namespace app {
namespace {

// Plays the game headless until the result card offers its way on, and hands over the card's
// race summary there.
game::RaceSummary* SummaryAtTheResult(HeadlessGame& game) {
    for (int frame = 0; frame < 60 * 60; ++frame) {
        if (!game.Step()) return nullptr;
        const game::ResultCard* card = game::Race(game.World()).resultCard.Get();
        if (card && card->ResultButtonScreenPoint()) return game.World().FindObjectOfType<game::RaceSummary>();
    }
    return nullptr;
}

std::string TextOf(const engine::Ref<engine::Text>& text) { return text.Get() ? text.Get()->text : "(none)"; }

// The summary beside the result card says what the race came to and keeps the level's best:
// a first run sets it (NEW BEST), a slower second run of the level shows the first run's time
// and no badge. The chart draws the race when opened and closes again.
TEST_F(ShiftReportTest, TheResultSummaryShowsTheRaceItsPrizeSumAndTheLevelsBest) {
    const fs::path folder = root / "summary";
    auto options = [&](const char* driver) {
        const std::string dir = folder.string();
        const char* argv[] = {"redline", "--headless", "--races",  "1",    "--level",    "3",
                              "--ads",   "none",       "--driver", driver, "--data-dir", dir.c_str()};
        return *ParseCommandLine(12, argv).options;
    };
    std::string bestOfFirst;
    {
        HeadlessGame game(options("ideal"));
        game::RaceSummary* summary = SummaryAtTheResult(game);
        ASSERT_NE(summary, nullptr);
        const game::Player* car = game::Race(game.World()).player.Get();
        ASSERT_NE(car, nullptr);
        EXPECT_NE(TextOf(summary->timeText).find(" s"), std::string::npos) << TextOf(summary->timeText);
        EXPECT_NE(TextOf(summary->speedText).find("KM/H"), std::string::npos);
        // 16 tens of km/h times the line's multiplier makes the prize.
        const std::string sum = TextOf(summary->prizeText);
        EXPECT_NE(sum.find(std::to_string(car->lastKmh / 10) + " \u00d7 " + std::to_string(car->lastMultiplier) +
                           " = " + std::to_string(car->levelMoney)),
                  std::string::npos)
            << sum;
        EXPECT_TRUE(summary->newBestBadge->ActiveSelf());
        bestOfFirst = TextOf(summary->bestText);
        EXPECT_EQ(bestOfFirst, "BEST " + TextOf(summary->timeText));

        engine::GameObject* area = summary->chartArea.Get();
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->transform().ChildCount(), 0);
        summary->ToggleChart();
        EXPECT_TRUE(summary->chartPanel->ActiveSelf());
        // Dots of both curves, a mark and a label per rated shift, two axis captions.
        EXPECT_GT(area->transform().ChildCount(), 200);
        summary->ToggleChart();
        EXPECT_FALSE(summary->chartPanel->ActiveSelf());
    }
    HeadlessGame slower(options("early"));
    game::RaceSummary* summary = SummaryAtTheResult(slower);
    ASSERT_NE(summary, nullptr);
    EXPECT_FALSE(summary->newBestBadge->ActiveSelf());
    EXPECT_EQ(TextOf(summary->bestText), bestOfFirst);
    EXPECT_NE(TextOf(summary->timeText), bestOfFirst.substr(5));
}

}  // namespace
}  // namespace app
