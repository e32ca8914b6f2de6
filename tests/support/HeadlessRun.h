#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

namespace test {

// Runs `redline --headless ARGS --data-dir DATA_DIR` in this process, as the command line would,
// and returns what it printed on stdout; a run that does not parse or exits non-zero fails the test.
inline std::string RunHeadlessCapturing(std::vector<std::string> args, const std::string& dataDir) {
    args.insert(args.begin(), {"redline", "--headless", "--data-dir", dataDir});
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    const app::ParseResult parsed = app::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(parsed.options) << parsed.message;
    if (!parsed.options) return {};
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(app::RunHeadless(*parsed.options), 0);
    return ::testing::internal::GetCapturedStdout();
}

}  // namespace test
