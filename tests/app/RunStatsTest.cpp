/*
 * Checks run statistics at three levels: the percentile and memory figures alone, the report
 * printed to a stream, and the summary line built from a filled-in struct. Times are passed in as
 * plain seconds, so the printed milliseconds are exact and need no real clock. Printed text is
 * matched by fragments, leaving the rest of the report free to change.
 */
#include "app/RunStats.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace app {
namespace {

TEST(RunStatsTest, PercentileTakesTheNearestRank) {
    // Deliberately unsorted: the expected ranks hold only if Percentile orders the values itself.
    const std::vector<double> ten{10, 1, 9, 2, 8, 3, 7, 4, 6, 5};
    struct Case {
        double fraction;
        double expected;
    };
    // A fraction of 0.55 over ten values lands between ranks 5 and 6 and gives 6, not an
    // interpolated 5.5. Fractions outside 0 to 1 clamp to the smallest or largest value.
    for (const Case& c : {Case{0.0, 1}, Case{0.1, 1}, Case{0.5, 5}, Case{0.55, 6}, Case{0.9, 9}, Case{1.0, 10},
                          Case{-1.0, 1}, Case{2.0, 10}}) {
        EXPECT_DOUBLE_EQ(RunStats::Percentile(ten, c.fraction), c.expected) << "fraction " << c.fraction;
    }
    EXPECT_DOUBLE_EQ(RunStats::Percentile({}, 0.5), 0.0);
    EXPECT_DOUBLE_EQ(RunStats::Percentile({3.5}, 0.9), 3.5);
}

// A test program holds megabytes; zero would mean /proc's line was misread.
TEST(RunStatsTest, ResidentMemoryIsReadFromTheProcess) { EXPECT_GT(RunStats::ResidentMiB(), 1.0); }

std::string Printed(const RunStats& stats) {
    std::FILE* file = std::tmpfile();
    stats.Print(file);
    // Switching a stream from writing to reading needs a reposition, and the text starts at the
    // beginning.
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
    std::fclose(file);
    return text;
}

TEST(RunStatsTest, StartUpStepsArePrintedInOrderAsMillisecondsAfterTheStart) {
    RunStats stats(10.0);
    EXPECT_EQ(Printed(stats).find("start-up"), std::string::npos) << "no steps, no line";
    // (10.1015 - 10.0) * 1000 gives the 101.5 expected below.
    stats.Mark("window", 10.1015);
    stats.Mark("renderer", 10.108);
    stats.FrameShown(10.12, false);
    const std::string text = Printed(stats);
    EXPECT_NE(text.find("first frame 120.0 ms"), std::string::npos) << text;
    EXPECT_NE(text.find("\nstats: start-up ms after start: window 101.5, renderer 108.0\n"), std::string::npos) << text;
}

TEST(RunStatsTest, FiguresThePlatformCannotMeasureSaySoInsteadOfZero) {
    RunStats::Summary s;
    s.frames = 600;
    s.fpsMedian = 59.9;
    s.processorMsPerFrame = 7.25;
    s.residentMiB = 148.5;
    s.renderScale = 0.5;
    const std::string measured = RunStats::SummaryLine(s);
    EXPECT_NE(measured.find("processor ms a frame 7.25; resident 148.5 MiB; render scale 0.500\n"), std::string::npos)
        << measured;
    // A negative figure marks one that was not measured.
    s.processorMsPerFrame = -1.0;
    s.residentMiB = -1.0;
    const std::string page = RunStats::SummaryLine(s);
    EXPECT_NE(page.find("processor ms a frame not measured; resident not measured; render scale 0.500\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("fps median 59.9"), std::string::npos) << page;
}

}  // namespace
}  // namespace app
