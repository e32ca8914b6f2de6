#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Debug lines stay off a player's terminal unless verbose is asked for; a sink hears every level.
TEST(Log, DebugLinesReachStderrOnlyWhenVerbose) {
    testing::internal::CaptureStderr();
    Log::Debug("hidden trace");
    Log::Info("shown line");
    Log::SetVerbose(true);
    Log::Debug("asked-for trace");
    Log::SetVerbose(false);
    Log::Debug("hidden again");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown line\ndebug: asked-for trace\n");

    std::vector<LogLevel> heard;
    const Log::Sink previous = Log::SetSink([&](LogLevel level, std::string_view) { heard.push_back(level); });
    Log::Debug("to the sink");
    Log::SetSink(previous);
    EXPECT_EQ(heard, std::vector<LogLevel>{LogLevel::Debug});
}

}  // namespace
}  // namespace engine
