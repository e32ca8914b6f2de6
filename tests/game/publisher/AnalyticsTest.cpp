/*
 * Follows analytics events from the call that raises them to the text that is stored. Oskalo
 * combines a name, a level and an optional Params bag into an AnalyticsEvent and hands it to
 * whichever sink is attached, or drops it when there is none. The in-memory sink lets the cases
 * inspect the events and their JSON form, while the file sink is tested on real files, including
 * ones it must refuse and one that runs out of room. Failures of the file sink are observed
 * through stderr, where each must take exactly one line.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "game/publisher/AnalyticsEvent.h"
#include "game/publisher/JsonlFileSink.h"
#include "game/publisher/MemoryAnalyticsSink.h"
#include "game/publisher/Oskalo.h"
#include "game/publisher/Params.h"

namespace game {
namespace {

// getline strips the newline and also returns a last line that lacks one, so this alone cannot
// show whether a file ends with a complete line.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class OskaloTest : public testing::Test {
protected:
    void SetUp() override { analytics.UseSink(&sink); }

    std::string OnlyLine() const {
        // This is an EXPECT because gtest's ASSERT macros return without a value and do not
        // compile in a function that returns a string. The test therefore runs on after a failure,
        // and the next line must guard against back() on an empty list.
        EXPECT_EQ(sink.Events().size(), 1u);
        return sink.Events().empty() ? "" : sink.Events().back().ToJsonLine();
    }

    // Declared before analytics so that it is destroyed after it, which keeps the attached pointer
    // valid for as long as analytics exists.
    MemoryAnalyticsSink sink;
    Oskalo analytics;
};

TEST_F(OskaloTest, EventLineCarriesOnlyTheMapsThatHoldSomething) {
    struct Case {
        const char* what;
        void (*send)(Oskalo&);
        const char* line;
    };
    // The C++ type of the argument selects the map: 1 lands in ints, while 2.0 lands in doubles
    // even though it is a whole number. Names come out sorted, so "b" set before "a" is still
    // written after it.
    const Case cases[] = {
        {"all three maps",
         [](Oskalo& analytics) {
             analytics.Event("user_changedGear", 3,
                             Params::New().Set("currentSpeed", "45 KMh").Set("previousGear", 1).Set("newGear", 2.0));
         },
         R"({"name":"user_changedGear","level":3,"strings":{"currentSpeed":"45 KMh"},"ints":{"previousGear":1},"doubles":{"newGear":2.0}})"},
        {"no bag", [](Oskalo& analytics) { analytics.Event("user_openShop", 7); },
         R"({"name":"user_openShop","level":7})"},
        {"empty bag", [](Oskalo& analytics) { analytics.Event("user_openShop", 7, Params::New()); },
         R"({"name":"user_openShop","level":7})"},
        {"ints only", [](Oskalo& analytics) { analytics.Event("e", 1, Params::New().Set("b", 2).Set("a", -1)); },
         R"({"name":"e","level":1,"ints":{"a":-1,"b":2}})"},
        {"doubles only", [](Oskalo& analytics) { analytics.Event("e", 1, Params::New().Set("x", 0.5)); },
         R"({"name":"e","level":1,"doubles":{"x":0.5}})"},
        {"level started", [](Oskalo& analytics) { analytics.LevelStarted(5); }, R"({"name":"LevelStarted","level":5})"},
        {"level completed", [](Oskalo& analytics) { analytics.LevelCompleted(5); },
         R"({"name":"LevelCompleted","level":5})"},
        {"level failed", [](Oskalo& analytics) { analytics.LevelFailed(12); }, R"({"name":"LevelFailed","level":12})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // OnlyLine expects a single event, so what the previous row sent has to go first.
        sink.Clear();
        c.send(analytics);
        EXPECT_EQ(OnlyLine(), c.line);
    }
}

TEST(AnalyticsEvent, DoublesAlwaysCarryADecimalPoint) {
    struct Case {
        double value;
        const char* text;
    };
    // The point is what tells a double from an int in the text, so 2 is written as 2.0 and even
    // 1e20 gains one before its exponent. JSON has no notation for NaN or infinity, which
    // therefore become null.
    const Case cases[] = {
        {2.0, "2.0"},
        {0.0, "0.0"},
        {-3.0, "-3.0"},
        {187.0, "187.0"},
        {0.1, "0.1"},
        {45.25, "45.25"},
        {1e20, "1.0e+20"},
        {1.5e-7, "1.5e-07"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const AnalyticsEvent event{"e", 1, Params::New().Set("v", c.value)};
        EXPECT_EQ(event.ToJsonLine(), std::string(R"({"name":"e","level":1,"doubles":{"v":)") + c.text + "}}");
    }
}

TEST(AnalyticsEvent, TextIsEscapedAndStaysValidUtf8) {
    // The literal is split after \x9F because a hex escape takes in every hex digit that follows,
    // and the next letter, e, is one.
    const AnalyticsEvent quoted{"user_name", 2,
                                Params::New().Set("name",
                                                  "Ay\xC5\x9F"
                                                  "e \"Ace\"\\\n")};
    EXPECT_EQ(quoted.ToJsonLine(),
              "{\"name\":\"user_name\",\"level\":2,\"strings\":{\"name\":\"Ay\xC5\x9F"
              "e \\\"Ace\\\"\\\\\\n\"}}");
    // A broken byte becomes U+FFFD instead of losing the event or the file's validity.
    const AnalyticsEvent broken{"user_name", 2, Params::New().Set("name", "A\xFF")};
    // EF BF BD is U+FFFD in UTF-8: one bad byte turns into three, and the A before it is kept.
    EXPECT_EQ(broken.ToJsonLine(), "{\"name\":\"user_name\",\"level\":2,\"strings\":{\"name\":\"A\xEF\xBF\xBD\"}}");
}

TEST(Params, SettingANameAgainReplacesItWithinItsKindOnly) {
    Params bag = Params::New();
    // Each kind has its own map, so "gear" ends up in all three: 2 replaces 1 among the ints,
    // while "third" and 4.5 leave that 2 alone.
    Params& chained = bag.Set("gear", 1).Set("gear", 2).Set("gear", "third").Set("gear", 4.5).Set("speed", "45 KMh");
    // Set must return the bag itself; chaining on a copy would lose the later values.
    EXPECT_EQ(&chained, &bag);
    EXPECT_EQ(bag.Ints(), (std::map<std::string, int>{{"gear", 2}}));
    EXPECT_EQ(bag.Strings(), (std::map<std::string, std::string>{{"gear", "third"}, {"speed", "45 KMh"}}));
    EXPECT_EQ(bag.Doubles(), (std::map<std::string, double>{{"gear", 4.5}}));
    bag.Set("speed", std::string("50 KMh"));
    EXPECT_EQ(bag.Strings().at("speed"), "50 KMh");
    EXPECT_FALSE(bag.Empty());
    EXPECT_TRUE(Params::New().Empty());
}

TEST(Oskalo, WithoutASinkEventsAreDropped) {
    MemoryAnalyticsSink sink;
    Oskalo analytics;
    // Sent before a sink is attached, this event must be lost rather than queued, so only level 2
    // is found at the end.
    analytics.LevelStarted(1);
    analytics.UseSink(&sink);
    analytics.LevelStarted(2);
    // UseSink returns the sink it replaces, and null detaches the current one.
    EXPECT_EQ(analytics.UseSink(nullptr), &sink);
    ASSERT_EQ(sink.Events().size(), 1u);
    EXPECT_EQ(sink.Events()[0].level, 2);
}

TEST(JsonlFileSink, AppendsOneFlushedLinePerEvent) {
    ::test::TempFolder folder;
    const auto file = folder.Path() / "data" / "events.jsonl";  // the folder is made on demand
    {
        JsonlFileSink sink(file);
        ASSERT_TRUE(sink.IsOpen());
        Oskalo analytics;
        analytics.UseSink(&sink);
        analytics.LevelStarted(3);
        analytics.Event("user_changedGear", 3, Params::New().Set("newGear", 2.0));
        // Read while the sink is still open: every line must already be on disk.
        EXPECT_EQ(ReadLines(file), (std::vector<std::string>{
                                       R"({"name":"LevelStarted","level":3})",
                                       R"({"name":"user_changedGear","level":3,"doubles":{"newGear":2.0}})",
                                   }));
    }
    {
        // Opening an existing file must not truncate it: the two earlier lines stay and this event
        // becomes the third.
        JsonlFileSink again(file);  // the next launch appends
        again.Send(AnalyticsEvent{"LevelCompleted", 3, {}});
    }
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], R"({"name":"LevelCompleted","level":3})");
}

TEST(JsonlFileSink, UnwritableFileIsReportedOnceAndEventsAreDropped) {
    ::test::TempFolder folder;
    // The temporary stream closes at the end of the statement, leaving a regular file where the
    // sink needs a folder.
    std::ofstream(folder.Path() / "blocker") << "a file where a folder should be";
    // Capture starts before the sink is built, so the single line allowed covers both the failed
    // opening and the two dropped events.
    testing::internal::CaptureStderr();
    JsonlFileSink sink(folder.Path() / "blocker" / "events.jsonl");
    sink.Send(AnalyticsEvent{"LevelStarted", 1, {}});
    sink.Send(AnalyticsEvent{"LevelStarted", 2, {}});
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sink.IsOpen());
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

// Opening a FIFO for writing waits for a reader (forever, at start-up, with the folder locked);
// a link to a device swallows every event. Neither is written, and each is said once.
TEST(JsonlFileSink, ANonRegularFileIsRefusedAtOnceAndSaidOnce) {
    ::test::TempFolder folder;
    const auto fifo = folder.Path() / "fifo.jsonl";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const auto device = folder.Path() / "device.jsonl";
    // Writes to /dev/full fail with "no space left". Going through a link checks that the sink
    // judges the target and not the link.
    std::filesystem::create_symlink("/dev/full", device);
    for (const auto& file : {fifo, device}) {
        SCOPED_TRACE(file.filename().string());
        testing::internal::CaptureStderr();
        JsonlFileSink sink(file);
        sink.Send(AnalyticsEvent{"LevelStarted", 1, {}});
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(sink.IsOpen());
        EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
        EXPECT_NE(report.find("not a regular file"), std::string::npos) << report;
    }
}

// A disk that fills mid-line (here a file size limit, which cuts a write short the same way):
// the file holds whole lines only, the loss is said once, and writing resumes when there is room.
TEST(JsonlFileSink, AWriteCutShortLeavesOnlyWholeLinesAndIsSaidOnce) {
    ::test::TempFolder folder;
    const auto file = folder.Path() / "events.jsonl";
    const std::string line = AnalyticsEvent{"LevelStarted", 19, {}}.ToJsonLine();
    // Room for three whole lines and half of a fourth. The line is 34 bytes, 35 with its newline,
    // so the limit is 105 + 17 = 122 and the fourth write is cut after 17 bytes.
    const rlim_t limit = 3 * (line.size() + 1) + line.size() / 2;
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // In a child: the limit is the process's, and gtest's output must not reach it.
        ::dup2(report[1], STDERR_FILENO);
        // By default SIGXFSZ kills a process that writes past its limit. Once ignored, the write
        // fails with an error that the sink can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(2);
        JsonlFileSink sink(file);
        // Three events fit and three are lost, yet one report is expected. The child then leaves
        // through _exit, which runs no destructors, so the lines must reach the file through the
        // sends themselves.
        for (int i = 0; i < 6; ++i) sink.Send(AnalyticsEvent{"LevelStarted", 19, {}});
        ::_exit(0);
    }
    ::close(report[1]);
    std::string errors;
    char buffer[512];
    // read reports the end only when every write end is closed, which is why the parent closed its
    // own copy first. Draining the pipe before waitpid also keeps the child from blocking on a
    // full one.
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
        errors.append(buffer, static_cast<size_t>(got));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Status 2 means the limit could not be set, in which case the checks below would prove
    // nothing.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(ReadLines(file), std::vector<std::string>(3, line));
    // Exactly 105 bytes: the 17 bytes of the cut line must have been removed again.
    EXPECT_EQ(std::filesystem::file_size(file), 3 * (line.size() + 1)) << "no fragment after the last whole line";
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;

    // The limit applied to the child alone, so the parent can write. The new event must start on a
    // line of its own and become the fourth.
    JsonlFileSink roomAgain(file);
    roomAgain.Send(AnalyticsEvent{"LevelCompleted", 19, {}});
    const auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines.back(), R"({"name":"LevelCompleted","level":19})");
}

}  // namespace
}  // namespace game
