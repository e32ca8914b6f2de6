#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace app {
namespace {

ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "redline");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, HeadlessRaceOptions) {
    const ParseResult r = Parse({"--headless", "--races", "3", "--driver", "late", "--drive-mode", "2", "--level",
                                 "7", "--seed", "99", "--ads", "skip", "--data-dir", "/tmp/x"});
    ASSERT_TRUE(r.options);
    const Options& o = *r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.races, 3);
    EXPECT_EQ(o.driver, Driver::Late);
    EXPECT_EQ(o.driveMode, 2);
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(o.ads, AdsScript::Skip);
    EXPECT_EQ(o.dataDir, "/tmp/x");
}

TEST(CommandLineTest, DefaultsNeedNoArguments) {
    const ParseResult r = Parse({});
    ASSERT_TRUE(r.options);
    EXPECT_FALSE(r.options->headless);
    EXPECT_EQ(r.options->driver, Driver::Perfect);
    EXPECT_FALSE(r.options->driveMode);
    EXPECT_FALSE(r.options->dataDir.empty());
}

TEST(CommandLineTest, BadArgumentsGiveOneLineAndExitCodeTwo) {
    const std::vector<std::vector<std::string>> bad = {
        {"--driver", "reckless"}, {"--drive-mode", "4"}, {"--frames", "-3"}, {"--races", "x"},
        {"--unknown"},           {"--level", "0"},      {"--ads", "maybe"},  {"--headless", "--screenshot", "a.png"},
    };
    for (const auto& args : bad) {
        const ParseResult r = Parse(args);
        EXPECT_FALSE(r.options) << args[0];
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << r.message;
        EXPECT_FALSE(r.message.empty());
    }
}

TEST(CommandLineTest, DataDirFollowsXdg) {
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/tmp/xdg-test/redline"));
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultDataDir(), std::filesystem::path("/home/player/.local/share/redline"));
    setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace app
