/*
 * Feeds lists of words to the command line parser and checks both outcomes: an Options value for a
 * run that can start, or a message and an exit code. One helper lays the words out as program
 * arguments and hands back the ParseResult, while the data folder test calls DefaultDataDir
 * directly. Accepted lines are checked field by field; most refused ones sit in one table whose
 * rows share the same rules for exit code and wording. The help page lies between the two, with no
 * options yet an exit code of 0.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

// Takes the words by value because the pointers in argv point into these strings, which must live
// until the parser returns. The program name goes in first: inserting it after the pointers were
// taken could move the strings and leave them dangling. No null pointer closes the array, so the
// parser has to go by the count.
ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "redline");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, HeadlessRaceOptions) {
    const ParseResult r = Parse({"--headless", "--races", "3", "--driver", "late", "--drive-mode", "2", "--level", "7",
                                 "--seed", "99", "--ads", "skip", "--buy", "engine-first", "--data-dir", "/tmp/x"});
    // Stops the test here on a refusal, since the next line would otherwise dereference an empty
    // optional.
    ASSERT_TRUE(r.options);
    const Options& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.races, 3);
    EXPECT_EQ(o.driver, Driver::Late);
    EXPECT_EQ(o.driveMode, 2);
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(o.ads, AdsScript::Skip);
    EXPECT_EQ(o.buy, Buyer::EngineFirst);
    EXPECT_EQ(o.dataDir, "/tmp/x");
}

TEST(CommandLineTest, SimulatorOptions) {
    const ParseResult r = Parse({"sim", "--careers", "4", "--races", "40", "--driver", "early", "--buy", "engine-first",
                                 "--seed", "7", "--jobs", "3", "--csv", "/tmp/rows.csv"});
    ASSERT_TRUE(r.options) << r.message;
    const Options& o = *r.options;
    EXPECT_TRUE(o.sim);
    EXPECT_EQ(o.careers, 4);
    EXPECT_EQ(o.races, 40);
    EXPECT_EQ(o.driver, Driver::Early);
    EXPECT_EQ(o.buy, Buyer::EngineFirst);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(o.csvFile, "/tmp/rows.csv");
    // The shortest simulator line that is accepted: the table of bad arguments refuses sim with
    // either of these two flags left out.
    const ParseResult plain = Parse({"sim", "--careers", "1", "--races", "1"});
    ASSERT_TRUE(plain.options);
    // Zero can only mean that the flag was not given, because an explicit "--jobs 0" is refused.
    EXPECT_EQ(plain.options->jobs, 0) << "every core unless told";
    EXPECT_EQ(plain.options->buy, Buyer::None);
}

TEST(CommandLineTest, DefaultsNeedNoArguments) {
    const ParseResult r = Parse({});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->driver, Driver::Perfect);
    EXPECT_EQ(r.options->buy, Buyer::None);
    EXPECT_FALSE(r.options->driveMode);
    EXPECT_FALSE(r.options->dataDir.empty());
}

TEST(CommandLineTest, BadArgumentsGiveOneLineAndExitCodeTwo) {
    // Each row starts with a word the message must contain, as the loop looks for args[0] in it;
    // that is why "--careers 0" stands before "sim" in its row. The overflow rows sit just past or
    // far past their types: 2147483648 is one more than the largest 32-bit int, and twenty nines
    // exceed the largest 64-bit unsigned number. "--reaction-min 400" has no partner flag, so it
    // is measured against the default upper bound of 300.
    const std::vector<std::vector<std::string>> bad = {
        {"--driver", "reckless"},
        {"--drive-mode", "4"},
        {"--frames", "-3"},
        {"--races", "x"},
        {"--unknown"},
        {"--level", "0"},
        {"--ads", "maybe"},
        {"--headless", "--screenshot", "a.png"},
        // Every number flag refuses a sign, overflow, an empty text and a fraction alike.
        {"--seed", "-1"},
        {"--seed", "99999999999999999999"},
        {"--seed", ""},
        {"--seed", "1.5"},
        {"--frames", "99999999999999999999"},
        {"--races", "1e3"},
        {"--level", "2147483648"},
        {"--drive-mode", " 1"},
        {"--races", std::string(400, '9')},
        // An empty path would quietly mean the default folder or no file at all.
        {"--data-dir", ""},
        {"--tuning", ""},
        {"--screenshot", "", "--frames", "3"},
        {"--tuning", std::filesystem::temp_directory_path().string()},
        {"--check-events", ""},
        {"--check-events", std::filesystem::temp_directory_path().string()},
        {"--buy", "everything"},
        // The simulator's own flags, and what it cannot do.
        {"--careers", "3"},
        {"--jobs", "2"},
        {"--csv", "rows.csv"},
        {"sim", "--races", "3"},
        {"sim", "--careers", "2"},
        {"--careers", "0", "sim", "--races", "1"},
        {"--jobs", "0", "sim", "--careers", "1", "--races", "1"},
        {"sim", "--careers", "2", "--races", "2", "--headless"},
        {"sim", "--careers", "2", "--races", "2", "--frames", "9"},
        // Window sizes and render scales: malformed, out of range, or with no window to apply to.
        {"--window", "1080"},
        {"--window", "1080x"},
        {"--window", "x2340"},
        {"--window", "1080X2340"},
        {"--window", "-1080x2340"},
        {"--window", "32x2340"},
        {"--window", "1080x99999"},
        {"--window", "1080x2340x3"},
        {"--render-scale", "0.1"},
        {"--render-scale", "1.5"},
        {"--render-scale", "half"},
        {"--render-scale", "-0.5"},
        {"--render-scale", "1e-1"},
        {"--render-scale", ""},
        {"--headless", "--window", "1080x2340"},
        {"--headless", "--render-scale", "0.5"},
        // The human driver's settings: only with that driver, in range, and the delay bounds in order.
        {"--aim", "0.9"},
        {"--aim-error", "5", "--driver", "perfect"},
        {"--aim", "1.5", "--driver", "human"},
        {"--aim", "-0.1", "--driver", "human"},
        {"--aim", "nan", "--driver", "human"},
        {"--aim-error", "101", "--driver", "human"},
        {"--aim-error", "", "--driver", "human"},
        {"--reaction-min", "400", "--driver", "human"},
        {"--reaction-max", "5000", "--driver", "human"},
        // The ideal driver's moved shift: only for it, a gear with a next one and a plain speed.
        {"--shift-at", "2:80"},
        {"--shift-at", "2:80", "--driver", "perfect"},
        {"--shift-at", "0:80", "--driver", "ideal"},
        {"--shift-at", "8:80", "--driver", "ideal"},
        {"--shift-at", "2", "--driver", "ideal"},
        {"--shift-at", "2:-5", "--driver", "ideal"},
        {"--shift-at", "2:1e3", "--driver", "ideal"},
        {"--shift-at", "2:5000", "--driver", "ideal"},
        // Time away is paid between headless races only.
        {"--offline-hours-per-race", "5"},
        {"--offline-hours-per-race", "-1", "--headless"},
    };
    for (const auto& args : bad) {
        // The label for a failed row keeps 30 characters of the value, so the row of 400 nines
        // stays readable. The size check is needed because "--unknown" stands alone and has no
        // args[1].
        const std::string shown = args[0] + " '" + (args.size() > 1 ? args[1].substr(0, 30) : "") + "'";
        const ParseResult r = Parse(args);
        EXPECT_FALSE(r.options) << shown;
        EXPECT_EQ(r.exitCode, 2) << shown;
        // A newline at the end fails too, so whoever prints the message has to add it.
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
        EXPECT_FALSE(r.message.empty());
        // The flag is named, and a range is given in short numbers rather than as a double in full.
        EXPECT_NE(r.message.find(args[0]), std::string::npos) << r.message;
        // Also keeps a message from echoing a long value in full: the 400 nines alone would break
        // the limit.
        EXPECT_LT(r.message.size(), 140u) << r.message;
    }
}

TEST(CommandLineTest, WindowKeepsTheGameAspectInsideTheSizeGiven) {
    struct Case {
        const char* given;
        WindowSize opened;
    };
    // The aspect is 1080 to 2340, and the side that is cut is rounded to the nearest pixel. For
    // 1080x1080 the width is 1080 * 1080 / 2340 = 498.46, so 498; for 64x8192 the height is 64 *
    // 2340 / 1080 = 138.67, so 139, where cutting off the fraction would give 138.
    const Case cases[] = {
        {"1080x2340", {1080, 2340}},                              // a phone: exactly the game's aspect
        {"540x1170", {540, 1170}},   {"1080x1080", {498, 1080}},  // too wide: as tall as given, narrower
        {"1080x4000", {1080, 2340}},                              // too tall: as wide as given, shorter
        {"64x8192", {64, 139}},
    };
    for (const Case& c : cases) {
        const ParseResult r = Parse({"--window", c.given});
        ASSERT_TRUE(r.options) << r.message;
        // The window is an optional inside the optional options, so both need a check before the
        // size is read.
        ASSERT_TRUE(r.options->window) << c.given;
        EXPECT_EQ(*r.options->window, c.opened)
            << c.given << " opened " << r.options->window->width << "x" << r.options->window->height;
    }
    EXPECT_FALSE(Parse({}).options->window) << "no flag: the default window";
}

// Automatic is stored as 0, which is why "auto" and no flag at all compare equal. The fixed scales
// tested here are powers of two, which a float holds exactly, so plain equality is enough.
TEST(CommandLineTest, RenderScaleIsAutomaticUnlessFixed) {
    EXPECT_EQ(Parse({}).options->renderScale, 0.0f);
    EXPECT_EQ(Parse({"--render-scale", "auto"}).options->renderScale, 0.0f);
    EXPECT_EQ(Parse({"--render-scale", "0.5"}).options->renderScale, 0.5f);
    EXPECT_EQ(Parse({"--render-scale", "0.25"}).options->renderScale, 0.25f);
    EXPECT_EQ(Parse({"--render-scale", "1"}).options->renderScale, 1.0f);
}

TEST(CommandLineTest, HumanDriverSettings) {
    const ParseResult defaults = Parse({"--driver", "human"});
    ASSERT_TRUE(defaults.options) << defaults.message;
    EXPECT_EQ(defaults.options->driver, Driver::Human);
    // Compared with a small tolerance, since 0.9 has no exact binary form.
    EXPECT_FLOAT_EQ(defaults.options->human.aim, 0.9f);
    EXPECT_FLOAT_EQ(defaults.options->human.aimErrorPercent, 10.0f);
    EXPECT_EQ(defaults.options->human.reactionMinMs, 150);
    EXPECT_EQ(defaults.options->human.reactionMaxMs, 300);
    // Covers the edges of the format and the order rule: a fraction without a leading digit is
    // read, and equal delay bounds are accepted, even both at 0, which makes the delay constant.
    const ParseResult set = Parse({"sim", "--careers", "2", "--races", "3", "--driver", "human", "--aim", ".75",
                                   "--aim-error", "2.5", "--reaction-min", "0", "--reaction-max", "0"});
    ASSERT_TRUE(set.options) << set.message;
    EXPECT_FLOAT_EQ(set.options->human.aim, 0.75f);
    EXPECT_FLOAT_EQ(set.options->human.aimErrorPercent, 2.5f);
    EXPECT_EQ(set.options->human.reactionMinMs, 0);
    EXPECT_EQ(set.options->human.reactionMaxMs, 0);
}

TEST(CommandLineTest, TheIdealDriverCanMoveOneShift) {
    EXPECT_FALSE(Parse({"--driver", "ideal"}).options->shiftAt);
    const ParseResult r = Parse({"--driver", "ideal", "--shift-at", "3:98.5"});
    ASSERT_TRUE(r.options) << r.message;
    ASSERT_TRUE(r.options->shiftAt);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(*r.options->shiftAt, (MovedShift{3, 98.5f}));
}

TEST(CommandLineTest, NumberFlagsTakeTheirWholeRange) {
    // The seed is 2^64 - 1, the largest 64-bit unsigned value. Reading it through a signed integer
    // would overflow, and through a double would round it up to 2^64, so this pins an exact
    // unsigned parse.
    const ParseResult r = Parse({"--seed", "18446744073709551615", "--frames", "100000000", "--races", "1",
                                 "--drive-mode", "0", "--level", "1000000"});
    ASSERT_TRUE(r.options) << r.message;
    EXPECT_EQ(r.options->seed, 18446744073709551615ull);
    EXPECT_EQ(r.options->frames, 100000000);
    EXPECT_EQ(r.options->races, 1);
    EXPECT_EQ(r.options->driveMode, 0);
    EXPECT_EQ(r.options->level, 1000000);
}

TEST(CommandLineTest, AFolderGivenAsTuningIsCalledAFolder) {
    // The table of bad arguments already checks this input's exit code and message length; here
    // only the wording counts.
    const ParseResult r = Parse({"--tuning", std::filesystem::temp_directory_path().string()});
    EXPECT_NE(r.message.find("is a folder"), std::string::npos) << r.message;
}

TEST(CommandLineTest, DataDirFollowsXdg) {
    // Copied into a string before any change, because the pointer getenv returns may not survive a
    // later setenv.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/tmp/xdg-test/redline"));
    // The variable has to go before the second check: while it is set it decides the folder, and
    // the path under HOME would not show.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/player/.local/share/redline"));
    // The environment belongs to the whole process, so tests that run later would otherwise see
    // the made-up home folder.
    setenv("HOME", home.c_str(), 1);
}

// The simulator's help page names every flag a run of careers reads, each with its range or
// its choices, and nothing that only a window or a single headless run reads.
TEST(CommandLineTest, SimHelpListsTheSimulatorsFlagsWithTheirRanges) {
    // Help is answered without the careers and races that a simulator run must name. It gives no
    // options, just as a refusal does, so the exit code is what tells them apart: 0 here, 2 for a
    // bad argument.
    const ParseResult r = Parse({"sim", "--help"});
    ASSERT_FALSE(r.options);
    EXPECT_EQ(r.exitCode, 0);
    // Each text is searched for in the whole page, so a range such as "(1 to 1024)" must match
    // letter for letter but is not tied to its flag's line.
    for (const char* listed :
         {"--careers N", "(1 to 100000)", "--jobs N", "(1 to 1024)", "--csv FILE", "--races N", "--driver NAME",
          "perfect, early", "--buy NAME", "--seed N", "--tuning FILE", "--aim X", "--reaction-max N"}) {
        EXPECT_NE(r.message.find(listed), std::string::npos) << listed << " in\n" << r.message;
    }
    // Any mention fails, even in passing or as the start of a longer flag's name.
    for (const char* absent : {"--screenshot", "--window", "--frames"}) {
        EXPECT_EQ(r.message.find(absent), std::string::npos) << absent << " in\n" << r.message;
    }
}

}  // namespace
}  // namespace app
