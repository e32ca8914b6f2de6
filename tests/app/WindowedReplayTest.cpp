// Races played in a real window (under Xvfb in CI) are recorded with the time of each frame, so
// their replays give the line the window printed: headless, and shown in a window again. Run
// alone on its display, as CI runs the windowed tests: a window opened beside it takes the
// focus, which pauses the race (a parallel run once stalled so).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/RaceReplay.h"
#include "app/WindowedRunner.h"
#include "engine/platform/FrameTimer.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Far longer than a race takes even under the sanitizers; only a race that cannot end gets there.
constexpr double kMostSeconds = 150.0;

Options Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "redline");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    const ParseResult parsed = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(parsed.options) << parsed.message;
    return parsed.options.value_or(Options{});
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// A small window drawn at a quarter scale: the race is what matters, not the picture.
const std::vector<std::string> kSmallWindow = {"--window", "360x780", "--render-scale", "0.25"};

// The computer plays in a window until its first race has left its replay; the line it printed.
std::string PlayOneRaceInAWindow(const fs::path& dataDir, bool fixedFrames) {
    std::vector<std::string> args = {"--driver", "perfect", "--data-dir", dataDir.string()};
    args.insert(args.end(), kSmallWindow.begin(), kSmallWindow.end());
    if (fixedFrames) args.push_back("--fixed-frames");
    ::testing::internal::CaptureStdout();
    std::unique_ptr<WindowedGame> game = WindowedGame::Open(Parse(args), engine::FrameTimer::Now());
    if (game) {
        const double giveUpAt = engine::FrameTimer::Now() + kMostSeconds;
        while (!fs::exists(dataDir / kLastRaceReplayFile) && engine::FrameTimer::Now() < giveUpAt) {
            if (!game->Frame()) break;
        }
        EXPECT_EQ(game->Close(nullptr), 0);
    }
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(game) << "no window opened";
    return FirstLine(out);
}

std::string ReplayHeadless(const fs::path& file, const fs::path& dataDir) {
    ::testing::internal::CaptureStdout();
    const int exitCode = RunHeadless(Parse({"--replay", file.string(), "--data-dir", dataDir.string()}));
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    return FirstLine(out);
}

std::string ReplayInAWindow(const fs::path& file, const fs::path& dataDir) {
    std::vector<std::string> args = {"--replay", file.string(), "--data-dir", dataDir.string(), "--fixed-frames"};
    args.insert(args.end(), kSmallWindow.begin(), kSmallWindow.end());
    const Options options = Parse(args);
    EXPECT_FALSE(options.headless);
    ::testing::internal::CaptureStdout();
    const int exitCode = RunWindowed(options, engine::FrameTimer::Now());
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    return FirstLine(out);
}

// At the fixed frame time and at the window's own varying frame times alike, the replay plays
// the race the window played; in the window again too (fixed frames, so as fast as it draws).
TEST(WindowedReplayTest, AWindowedRaceReplaysToTheLineItPrinted) {
    for (const bool fixedFrames : {true, false}) {
        SCOPED_TRACE(fixedFrames ? "fixed frame times" : "the window's frame times");
        const ::test::TempFolder folder;
        const fs::path data = folder.Path() / "data";
        const std::string played = PlayOneRaceInAWindow(data, fixedFrames);
        ASSERT_NE(played.find("\"completed\":true"), std::string::npos) << played;
        const fs::path replay = data / kLastRaceReplayFile;
        ASSERT_TRUE(fs::exists(replay));
        // The race beat no best before it, so it is its level's best race too.
        EXPECT_TRUE(fs::exists(BestReplayFile(data, 1)));
        EXPECT_EQ(ReplayHeadless(replay, folder.Path() / "elsewhere"), played);
        if (fixedFrames) {
            EXPECT_EQ(ReplayInAWindow(replay, folder.Path() / "elsewhere"), played);
        }
    }
}

}  // namespace
}  // namespace app
