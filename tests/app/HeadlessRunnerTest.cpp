#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/HeadlessGame.h"
#include "app/HeadlessRunner.h"
#include "tests/support/HeadlessRun.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/storage/SqliteStore.h"
#include "game/ads/AnalyticsEvents.h"
#include "game/profile/AudioClipName.h"
#include "game/publisher/TuningKeys.h"
#include "game/publisher/AnalyticsEvent.h"
#include "game/publisher/RemoteConfig.h"
#include "game/session/GameSession.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class HeadlessRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("redline-headless-" + std::to_string(::getpid()));
        fs::remove_all(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs the headless game as `redline --headless ARGS --data-dir <fresh dir>` would and
    // returns what it printed.
    std::string Run(std::vector<std::string> args, const std::string& dataDir) {
        return test::RunHeadlessCapturing(std::move(args), (root / dataDir).string());
    }

    // The options `redline --headless ARGS --data-dir <root>/dataDir` parses to.
    Options Parse(std::vector<std::string> args, const std::string& dataDir) {
        args.insert(args.begin(), {"redline", "--headless", "--data-dir", (root / dataDir).string()});
        std::vector<const char*> argv;
        for (const auto& a : args) argv.push_back(a.c_str());
        const ParseResult parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_TRUE(parsed.options) << parsed.message;
        return parsed.options ? *parsed.options : Options{};
    }

    static std::vector<std::string> EventNames(const fs::path& file) {
        std::vector<std::string> names;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) names.push_back(nlohmann::json::parse(line).at("name"));
        return names;
    }

    fs::path root;
};

TEST_F(HeadlessRunnerTest, SameSeedSameFinalLine) {
    const std::string demoA = Run({"--demo", "--frames", "300", "--seed", "5"}, "demo-a");
    const std::string demoB = Run({"--demo", "--frames", "300", "--seed", "5"}, "demo-b");
    EXPECT_EQ(demoA, demoB);
    EXPECT_NE(demoA.find("\"frame\":300"), std::string::npos) << demoA;

    const std::string raceA = Run({"--races", "1", "--seed", "9"}, "race-a");
    const std::string raceB = Run({"--races", "1", "--seed", "9"}, "race-b");
    EXPECT_EQ(raceA, raceB);
}

// Coins a purchase event says were paid: the price of the level before the one it reports.
int PricePaid(const nlohmann::json& event) {
    struct Kind {
        const char* event;
        const char* parameter;
        int base;
        int step;
    };
    static const Kind kKinds[] = {
        {"User_clicked_EngineUpgrade", "engineUpgradeLevel", 50, 20},
        {"User_clicked_TransmissionUpgrade", "transmissionUpgradeLevel", 550, 500},
        {"User_clicked_OfflineEarningUpgrade", "offlineEarningUpgradeLevel", 50, 50},
        {"User_clicked_coolerUpgrade", "coolerUpgradeLevel", 200, 120},
    };
    for (const Kind& k : kKinds) {
        if (event.at("name") == k.event) return k.base + k.step * (event.at("ints").at(k.parameter).get<int>() - 1);
    }
    return 0;
}

TEST_F(HeadlessRunnerTest, BuyingDriverSpendsItsPrizesThroughTheUpgradeButtons) {
    for (const char* buyer : {"none", "cheapest", "engine-first"}) {
        SCOPED_TRACE(buyer);
        const std::string folder = std::string("buy-") + buyer;
        std::istringstream out(Run({"--races", "4", "--level", "2", "--buy", buyer}, folder));
        int prizes = 0;
        int lastPrize = 0;
        int coins = 0;
        for (std::string line; std::getline(out, line);) {
            const nlohmann::json race = nlohmann::json::parse(line);
            // A prize the triple offer paid counts three times.
            const bool tripled =
                race.contains("tripled") && race.at("tripled").is_boolean() && race.at("tripled").get<bool>();
            const int factor = tripled ? 3 : 1;
            lastPrize = race.at("levelMoney").is_number() ? factor * race.at("levelMoney").get<int>() : 0;
            prizes += lastPrize;
            coins = race.at("coins").get<int>();
        }
        int spent = 0;
        int engineBought = 0;
        std::ifstream events(root / folder / "events.jsonl");
        for (std::string line; std::getline(events, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            spent += PricePaid(event);
            engineBought += event.at("name") == "User_clicked_EngineUpgrade" ? 1 : 0;
        }
        ASSERT_GT(prizes, 0);
        EXPECT_EQ(coins, prizes - spent);
        if (std::string(buyer) == "none") {
            EXPECT_EQ(spent, 0);
        } else {
            // Three prizes of over 100 coins before the last race buy the first engine levels.
            EXPECT_GE(engineBought, 2);
            // The last prize came after the last visit to the shop.
            EXPECT_LT(coins - lastPrize, 50 + 20 * engineBought) << "left an affordable engine level unbought";
        }
    }
}

TEST_F(HeadlessRunnerTest, UpgradesCarryAGoodShifterThroughTheFirstFortyLevels) {
    // A loss pays nothing, so a level the player cannot win with what he has bought is a wall:
    // the opponents' power table must keep every one of them winnable for a buyer.
    auto levels = [this](const char* buyer) {
        std::istringstream out(Run({"--races", "45", "--driver", "perfect", "--buy", buyer, "--ads", "none"},
                                   std::string("career-") + buyer));
        std::vector<int> raced;
        for (std::string line; std::getline(out, line);) raced.push_back(nlohmann::json::parse(line).at("level"));
        return raced;
    };
    const std::vector<int> buying = levels("cheapest");
    ASSERT_EQ(buying.size(), 45u);
    for (size_t i = 0; i < buying.size(); ++i) EXPECT_EQ(buying[i], static_cast<int>(i) + 1) << "lost a race";
    // Without upgrades the same driver stops well short of it.
    EXPECT_LT(levels("none").back(), 30);
}

struct ModeCase {
    int driveMode;
    int changedGearEvents;  // "user_changedGear" lines the drive sends, up to fifth gear
};

class DriveModeRace : public HeadlessRunnerTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(DriveModeRace, PerfectDriverReachesTheFinishThroughThePointer) {
    const ModeCase c = GetParam();
    const std::string dir = "mode" + std::to_string(c.driveMode);
    const std::string out = Run({"--races", "1", "--driver", "perfect", "--drive-mode", std::to_string(c.driveMode),
                                 "--level", "3", "--ads", "none"},
                                dir);
    const nlohmann::json line = nlohmann::json::parse(out);
    EXPECT_EQ(line.at("level"), 3);
    EXPECT_EQ(line.at("map"), 3);
    EXPECT_TRUE(line.at("finished").get<bool>()) << out;
    EXPECT_GT(line.at("finishKmh").get<double>(), 140.0) << out;
    // Three opponents on level 3 lose to a driver who shifts near the top of every gear.
    EXPECT_EQ(line.at("opponents"), 3);
    EXPECT_TRUE(line.at("won").get<bool>()) << out;
    EXPECT_EQ(line.at("place"), 1);
    EXPECT_GT(line.at("levelMoney").get<int>(), 0);
    EXPECT_EQ(line.at("coins"), line.at("levelMoney")) << "the prize is paid through the result button";

    const std::vector<std::string> events = EventNames(root / dir / "events.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), "LevelStarted");
    EXPECT_EQ(std::count(events.begin(), events.end(), "user_changedGear"), c.changedGearEvents);
}

// Drag sends one event per engaged gear from neutral (1 to 5); tap mode starts in first and
// sends one per step (2 to 5); easy-tap taps and swipes send none.
INSTANTIATE_TEST_SUITE_P(Modes, DriveModeRace,
                         ::testing::Values(ModeCase{0, 5}, ModeCase{1, 0}, ModeCase{2, 0}, ModeCase{3, 4}));

// Two whole games in one process, their frames interleaved unevenly: each world must give the
// very lines it gives alone, whatever the other one does between its frames.
TEST_F(HeadlessRunnerTest, TwoGamesSideBySideEachGiveTheLinesTheyGiveAlone) {
    const std::vector<std::string> argsA = {"--races", "3", "--level", "2", "--seed", "4", "--driver", "perfect"};
    const std::vector<std::string> argsB = {"--races",  "2",    "--level",      "5", "--seed", "11",
                                            "--driver", "late", "--drive-mode", "3"};
    auto alone = [](const Options& options) {
        HeadlessGame game(options);
        std::vector<std::string> lines;
        while (game.Step()) {
            for (std::string& l : game.TakeLines()) lines.push_back(std::move(l));
        }
        for (std::string& l : game.TakeLines()) lines.push_back(std::move(l));
        return lines;
    };
    const std::vector<std::string> aloneA = alone(Parse(argsA, "alone-a"));
    const std::vector<std::string> aloneB = alone(Parse(argsB, "alone-b"));
    ASSERT_EQ(aloneA.size(), 3u);
    ASSERT_EQ(aloneB.size(), 2u);
    EXPECT_NE(aloneA.front(), aloneB.front());

    std::vector<std::string> linesA;
    std::vector<std::string> linesB;
    {
        HeadlessGame a(Parse(argsA, "side-a"));
        HeadlessGame b(Parse(argsB, "side-b"));
        bool aRuns = true;
        bool bRuns = true;
        for (int frame = 0; aRuns || bRuns; ++frame) {
            if (aRuns) aRuns = a.Step();
            // b takes two frames for every one of a's, now and then three.
            for (int i = 0; bRuns && i < (frame % 7 == 0 ? 3 : 2); ++i) bRuns = b.Step();
            for (std::string& l : a.TakeLines()) linesA.push_back(std::move(l));
            for (std::string& l : b.TakeLines()) linesB.push_back(std::move(l));
        }
    }
    EXPECT_EQ(linesA, aloneA);
    EXPECT_EQ(linesB, aloneB);
    EXPECT_EQ(nlohmann::json::parse(linesA.front()).at("level"), 2);
    EXPECT_EQ(nlohmann::json::parse(linesB.front()).at("level"), 5);
}

TEST_F(HeadlessRunnerTest, AWonRaceLeadsThroughTheResultButtonToTheNextLevel) {
    const std::string out = Run({"--races", "2", "--level", "4", "--ads", "none"}, "two");
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(lines.size(), 2u);
    for (const nlohmann::json& line : lines) EXPECT_TRUE(line.at("completed").get<bool>()) << line;
    EXPECT_EQ(lines[0].at("level"), 4);
    EXPECT_EQ(lines[1].at("level"), 5) << "a win advances the level";
    EXPECT_EQ(lines[1].at("opponents"), 1) << "level 5 is a boss race";
    EXPECT_EQ(lines[1].at("coins").get<int>(),
              lines[0].at("levelMoney").get<int>() + lines[1].at("levelMoney").get<int>());
}

// Without a sound card nothing is ever heard, so no clip is ever synthesised: the countdown
// beeps, gear clunks and the engine loop are played (their lengths time the sources) but
// never rendered.
TEST_F(HeadlessRunnerTest, RacesWithoutASoundCardSynthesiseNoClip) {
    HeadlessGame game(Parse({"--races", "2", "--level", "2"}, "silent"));
    int frames = 0;
    while (game.Step()) ++frames;
    ASSERT_EQ(game.TakeLines().size(), 2u);
    ASSERT_GT(frames, 0);
    std::vector<std::string> names(game::kAudioClipResourceNames.begin(), game::kAudioClipResourceNames.end());
    names.emplace_back("EngineLoop");
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const auto clip = game.World().Assets().Load<engine::AudioClip>(name);
        ASSERT_TRUE(clip);
        EXPECT_GT(clip->LengthSeconds(), 0.0f);
        EXPECT_FALSE(clip->IsRendered());
    }
}

struct AdsCase {
    const char* ads;
    bool triples;         // the triple prize is paid after every win
    const char* outcome;  // the last event of the triple offer that every win takes
};

class AdsAnswerRace : public HeadlessRunnerTest, public ::testing::WithParamInterface<AdsCase> {};

// Every answer of the advertising service plays on; the coins are the printed prizes, tripled
// where the video paid; every event and tuning read of the run is a registered one.
TEST_P(AdsAnswerRace, PaysWhatThePanelPromisedAndSendsOnlyRegisteredEvents) {
    const AdsCase c = GetParam();
    const std::string dir = std::string("ads-") + c.ads;
    HeadlessGame game(Parse({"--races", "4", "--level", "2", "--ads", c.ads}, dir));
    std::vector<std::string> lines;
    while (game.Step()) {
        for (std::string& l : game.TakeLines()) lines.push_back(std::move(l));
    }
    for (std::string& l : game.TakeLines()) lines.push_back(std::move(l));
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    int paid = 0;
    int wins = 0;
    int coins = 0;
    for (const std::string& l : lines) {
        const nlohmann::json line = nlohmann::json::parse(l);
        coins = line.at("coins");
        if (!line.at("won").is_boolean() || !line.at("won").get<bool>()) continue;
        ++wins;
        EXPECT_EQ(line.at("tripled").get<bool>(), c.triples) << l;
        paid += line.at("levelMoney").get<int>() * (line.at("tripled").get<bool>() ? 3 : 1);
    }
    ASSERT_GT(wins, 0) << out;
    EXPECT_EQ(coins, paid) << out;

    std::ifstream events(root / dir / "events.jsonl");
    int outcomes = 0;
    for (std::string l; std::getline(events, l);) {
        std::string error;
        const auto event = game::AnalyticsEvent::FromJsonLine(l, &error);
        ASSERT_TRUE(event) << error << ": " << l;
        EXPECT_EQ(game::AnalyticsEvents::Problem(*event), "") << l;
        outcomes += event->name == std::string("rw_CLAIMX3") + c.outcome ? 1 : 0;
    }
    EXPECT_EQ(outcomes, wins);
    for (const game::TuningReadRecord& read : game::Session(game.World()).tuning.Reads()) {
        EXPECT_EQ(game::TuningKeys::Problem(read.key, read.kind, read.defaultText), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AdsAnswerRace,
                         ::testing::Values(AdsCase{"ready", true, "_completed"}, AdsCase{"none", false, "_tapped"},
                                           AdsCase{"skip", false, "_skipped"}, AdsCase{"fail", false, "_failed"}),
                         [](const auto& info) { return std::string(info.param.ads); });

TEST_F(HeadlessRunnerTest, AnIdleDriverNeverFinishesAndTheRaceIsGivenUp) {
    const nlohmann::json line =
        nlohmann::json::parse(Run({"--races", "1", "--driver", "idle", "--level", "2"}, "idle"));
    EXPECT_FALSE(line.at("finished").get<bool>());
    EXPECT_FALSE(line.at("completed").get<bool>()) << "given up, not played to its end";
    EXPECT_TRUE(line.at("won").is_null());
    EXPECT_TRUE(line.at("finishKmh").is_null());
    EXPECT_EQ(line.at("coins"), 0);
}

// Tuning from the server that once hung the pre-race screen or made a race without an end: the
// value is refused and the race is run and finished on the default.
TEST_F(HeadlessRunnerTest, TuningThatWouldStopTheRaceIsRefusedAndTheRaceFinishes) {
    const char* tunings[] = {R"({"bossLevelDensity": 2147483647})", R"({"coefficientOfSpeed": -1})",
                             R"({"coefficientOfSpeed": 0})", R"({"time_scale": 0, "enemyCountInLevel": "99|99|99"})"};
    int n = 0;
    for (const char* tuning : tunings) {
        SCOPED_TRACE(tuning);
        const std::string dir = "tuning" + std::to_string(n++);
        fs::create_directories(root / dir);
        std::ofstream(root / dir / "tuning.json") << tuning;
        ::testing::internal::CaptureStderr();
        const std::string out = Run({"--races", "1", "--level", "3"}, dir);
        const std::string errors = ::testing::internal::GetCapturedStderr();
        const nlohmann::json line = nlohmann::json::parse(out);
        EXPECT_TRUE(line.at("finished").get<bool>()) << out;
        EXPECT_EQ(line.at("opponents"), 3) << out;
        EXPECT_NE(errors.find("warning: tuning"), std::string::npos) << errors;
    }
}

// A profile from a damaged or hand-edited file: what cannot be raced is repaired before the
// race, and a prize on a nearly full balance stops at the cap instead of wrapping negative.
TEST_F(HeadlessRunnerTest, AProfileOutsideItsLimitsIsRepairedAndThePayoutSaturates) {
    const std::string dir = "edited";
    {
        auto store = engine::SqliteStore::Open(root / dir / "profile.db");
        ASSERT_NE(store, nullptr);
        store->SetInt("level", -5);
        store->SetInt("transmissionUpgrade", -3);
        store->SetInt("engineUpgrade", -1000000);
        store->SetInt("totalCoin", 2147483600);
    }
    ::testing::internal::CaptureStderr();
    const std::string out = Run({"--races", "1"}, dir);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const nlohmann::json line = nlohmann::json::parse(out);
    EXPECT_EQ(line.at("level"), 1);
    EXPECT_TRUE(line.at("won").get<bool>()) << out;
    EXPECT_GT(line.at("levelMoney").get<int>(), 47) << "the prize must pass the cap for this case to test it";
    EXPECT_EQ(line.at("coins"), std::numeric_limits<int>::max()) << out;
    for (const char* key : {"\"level\"", "\"transmissionUpgrade\"", "\"engineUpgrade\""}) {
        EXPECT_NE(errors.find(std::string("profile ") + key), std::string::npos) << key << " in " << errors;
    }
    auto store = engine::SqliteStore::Open(root / dir / "profile.db");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("transmissionUpgrade"), 0) << "the repair is written back";
    EXPECT_EQ(store->GetInt("engineUpgrade"), 0);
}

// A run stopped by --frames reports the race it stopped in, however far that race had got.
TEST_F(HeadlessRunnerTest, ARunCutShortByFramesPrintsTheRaceInProgress) {
    struct Case {
        const char* frames;
        bool raceStarted;  // the lights had gone green, so its opponents were counted
        bool crossed;      // the car was past the line, its result not yet shown
    };
    const Case cases[] = {{"1", false, false}, {"600", true, false}, {"900", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("--frames ") + c.frames);
        const std::string out =
            Run({"--frames", c.frames, "--races", "2", "--level", "3"}, std::string("cut") + c.frames);
        ASSERT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
        const nlohmann::json line = nlohmann::json::parse(out);
        EXPECT_EQ(line.at("level"), 3);
        EXPECT_EQ(line.at("finished").get<bool>(), c.crossed) << out;
        EXPECT_FALSE(line.at("completed").get<bool>()) << out;
        EXPECT_TRUE(line.at("won").is_null());
        EXPECT_EQ(line.at("opponents").is_null(), !c.raceStarted) << out;
    }
}

}  // namespace
}  // namespace app

namespace app {
namespace {

class OverheatRace : public HeadlessRunnerTest {
protected:
    // Two races on level 2 by the late driver with the overheat switched on.
    std::vector<nlohmann::json> Race(const std::string& ads, const std::string& dir) {
        fs::create_directories(root);
        const fs::path tuning = root / (dir + "-tuning.json");
        std::ofstream(tuning) << R"({"engineBombActive": "true"})";
        const std::string out =
            Run({"--races", "2", "--driver", "late", "--level", "2", "--ads", ads, "--tuning", tuning.string()}, dir);
        std::vector<nlohmann::json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(OverheatRace, WithoutAVideoTheBlownEngineIsGivenUpAndTheLevelRacedAgain) {
    const auto lines = Race("none", "no-ads");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.at("level"), 2);
        EXPECT_EQ(line.at("explosions"), 1);
        EXPECT_EQ(line.at("continues"), 0);
        EXPECT_FALSE(line.at("finished").get<bool>());
    }
    const auto names = EventNames(root / "no-ads" / "events.jsonl");
    EXPECT_EQ(std::count(names.begin(), names.end(), "user_engineFire"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "user_exploded_noThanks"), 2);
}

TEST_F(OverheatRace, AWatchedVideoContinuesTheRaceFromTheWreckToTheFinish) {
    const auto lines = Race("ready", "ads-ready");
    ASSERT_EQ(lines.size(), 2u);
    // Continued, then driven with care: the level is won and the next one raced the same way.
    EXPECT_EQ(lines[0].at("level"), 2);
    EXPECT_EQ(lines[1].at("level"), 3);
    for (const auto& line : lines) {
        EXPECT_EQ(line.at("explosions"), 1);
        EXPECT_EQ(line.at("continues"), 1);
        EXPECT_TRUE(line.at("finished").get<bool>());
        EXPECT_TRUE(line.at("won").get<bool>());
    }
    const auto names = EventNames(root / "ads-ready" / "events.jsonl");
    EXPECT_EQ(std::count(names.begin(), names.end(), "user_continue_ads_speed_up"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "user_exploded_noThanks"), 0);
}

TEST_F(OverheatRace, ASkippedContinueGivesTheRaceUpAtOnce) {
    const auto lines = Race("skip", "ads-skip");
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) EXPECT_EQ(line.at("continues"), 0);
    const auto names = EventNames(root / "ads-skip" / "events.jsonl");
    EXPECT_EQ(std::count(names.begin(), names.end(), "user_exploded_skippedReward"), 2);
    EXPECT_EQ(std::count(names.begin(), names.end(), "user_exploded_noThanks"), 0);
}

}  // namespace
}  // namespace app
