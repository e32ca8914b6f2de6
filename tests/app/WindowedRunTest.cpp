// The game itself in a real window (under Xvfb in CI), as a player starts it: it plays a few
// seconds by itself, saves its last frame and exits cleanly, leaks and sanitizer reports
// included when built with them.

#include "app/Program.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Png.h"

namespace app {
namespace {

TEST(WindowedRunTest, TheGamePlaysInAWindowAndSavesItsLastFrame) {
    const ::test::TempFolder folder;
    const std::filesystem::path shot = folder.Path() / "last.png";
    const std::vector<std::string> args = {"redline",     "--driver",   "perfect",
                                           "--frames",    "240",        "--screenshot",
                                           shot.string(), "--data-dir", (folder.Path() / "data").string()};
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    ASSERT_EQ(RunProgram(static_cast<int>(argv.size()), argv.data()), 0);

    const auto image = engine::Png::Load(shot.string());
    ASSERT_TRUE(image) << "no picture saved at " << shot;
    EXPECT_GT(image->Width(), 0);
    EXPECT_GT(image->Height(), image->Width()) << "the game's window is portrait";
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "profile.db"));
}

}  // namespace
}  // namespace app
