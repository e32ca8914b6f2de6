/*
 * Follows an analytics event from the sender to its line of JSON. Oskalo builds an event from a
 * name, a level and an optional Params bag and passes it to the sink in use, or drops it when
 * there is none. Params sorts values into text, int and double maps, and the event writes out only
 * those with content. The memory sink lets the tests inspect events directly, while the file sink
 * is checked by reading its file back.
 */
#include <gtest/gtest.h>

#include <algorithm>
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

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    // A file that cannot be opened gives an empty list, so a missing file shows up as a failed
    // comparison and not as an error here.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class OskaloTest : public testing::Test {
protected:
    // Oskalo keeps a plain pointer; the sink is declared first in the fixture and so is destroyed
    // after it.
    void SetUp() override { analytics.UseSink(&sink); }

    std::string OnlyLine() const {
        EXPECT_EQ(sink.Events().size(), 1u);
        // The count check above does not stop the function, and back() on an empty list is
        // undefined, so an empty text is returned and the comparison fails instead.
        return sink.Events().empty() ? "" : sink.Events().back().ToJsonLine();
    }

    MemoryAnalyticsSink sink;
    Oskalo analytics;
};

TEST_F(OskaloTest, EventLineCarriesOnlyTheMapsThatHoldSomething) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*send)(Oskalo&);
        const char* line;
    };
    const Case cases[] = {
        {"all three maps",
         [](Oskalo& analytics) {
             // The C++ type of the value picks its map: the literal goes to strings, 1 to ints and
             // 2.0 to doubles, even though 2.0 is a whole number.
             analytics.Event("user_changedGear", 3,
                           Params::New().Set("currentSpeed", "45 KMh").Set("previousGear", 1).Set("newGear", 2.0));
         },
         R"({"name":"user_changedGear","level":3,"strings":{"currentSpeed":"45 KMh"},"ints":{"previousGear":1},"doubles":{"newGear":2.0}})"},
        {"no bag", [](Oskalo& analytics) { analytics.Event("user_openShop", 7); }, R"({"name":"user_openShop","level":7})"},
        {"empty bag", [](Oskalo& analytics) { analytics.Event("user_openShop", 7, Params::New()); },
         R"({"name":"user_openShop","level":7})"},
        {"ints only", [](Oskalo& analytics) { analytics.Event("e", 1, Params::New().Set("b", 2).Set("a", -1)); },
         R"({"name":"e","level":1,"ints":{"a":-1,"b":2}})"},
        {"doubles only", [](Oskalo& analytics) { analytics.Event("e", 1, Params::New().Set("x", 0.5)); },
         R"({"name":"e","level":1,"doubles":{"x":0.5}})"},
        {"level started", [](Oskalo& analytics) { analytics.LevelStarted(5); }, R"({"name":"LevelStarted","level":5})"},
        {"level completed", [](Oskalo& analytics) { analytics.LevelCompleted(5); }, R"({"name":"LevelCompleted","level":5})"},
        {"level failed", [](Oskalo& analytics) { analytics.LevelFailed(12); }, R"({"name":"LevelFailed","level":12})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The sink is shared by all the rows, and OnlyLine expects exactly one event.
        sink.Clear();
        c.send(analytics);
        EXPECT_EQ(OnlyLine(), c.line);
    }
}

TEST(AnalyticsEvent, DoublesAlwaysCarryADecimalPoint) {
    // The point lets a reader tell a double from an int: 2 becomes 2.0, and an exponent form gets
    // it too, as in 1.0e+20. NaN and infinity have no JSON number, so they become null.
    struct Case {
        double value;
        const char* text;
    };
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
    // The literal is split after the escape because a hex escape takes as many hex digits as
    // follow, and the letter e is one. The non-ASCII letter must pass through as it is, while the
    // quotes, the backslash and the newline are escaped.
    const AnalyticsEvent quoted{"user_name", 2, Params::New().Set("name", "Ay\xC5\x9F" "e \"Ace\"\\\n")};
    EXPECT_EQ(quoted.ToJsonLine(),
              "{\"name\":\"user_name\",\"level\":2,\"strings\":{\"name\":\"Ay\xC5\x9F" "e \\\"Ace\\\"\\\\\\n\"}}");
    // A broken byte becomes U+FFFD instead of losing the event or the file's validity.
    const AnalyticsEvent broken{"user_name", 2, Params::New().Set("name", "A\xFF")};
    EXPECT_EQ(broken.ToJsonLine(), "{\"name\":\"user_name\",\"level\":2,\"strings\":{\"name\":\"A\xEF\xBF\xBD\"}}");
}

TEST(Params, SettingANameAgainReplacesItWithinItsKindOnly) {
    Params bag = Params::New();
    // The same name is set as int, text and double. The second int replaces the first, but the
    // other kinds leave it alone, so the name ends up in all three maps with 2, third and 4.5.
    Params& chained = bag.Set("gear", 1).Set("gear", 2).Set("gear", "third").Set("gear", 4.5).Set("speed", "45 KMh");
    // Set must return the bag itself; chaining on a copy would lose the values that follow.
    EXPECT_EQ(&chained, &bag);
    EXPECT_EQ(bag.Ints(), (std::map<std::string, int>{{"gear", 2}}));
    EXPECT_EQ(bag.Strings(), (std::map<std::string, std::string>{{"gear", "third"}, {"speed", "45 KMh"}}));
    EXPECT_EQ(bag.Doubles(), (std::map<std::string, double>{{"gear", 4.5}}));
    // A std::string must land in the same map as a literal and replace the value set from one.
    bag.Set("speed", std::string("50 KMh"));
    EXPECT_EQ(bag.Strings().at("speed"), "50 KMh");
    EXPECT_FALSE(bag.Empty());
    EXPECT_TRUE(Params::New().Empty());
}

TEST(Oskalo, WithoutASinkEventsAreDropped) {
    MemoryAnalyticsSink sink;
    Oskalo analytics;
    // Sent with no sink in place: it must be lost, not held back and delivered when one is
    // attached.
    analytics.LevelStarted(1);
    analytics.UseSink(&sink);
    analytics.LevelStarted(2);
    // Detaching returns the sink that was in use, as the check needs in order to tell it from a
    // null.
    EXPECT_EQ(analytics.UseSink(nullptr), &sink);
    ASSERT_EQ(sink.Events().size(), 1u);
    EXPECT_EQ(sink.Events()[0].level, 2);
}

TEST(JsonlFileSink, AppendsOneFlushedLinePerEvent) {
    ::test::TempFolder folder;
    const auto file = folder.Path() / "data" / "events.jsonl";  // the folder is made on demand
    {
        // The block closes the file before the second sink opens it, as the end of a launch would.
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
        JsonlFileSink again(file);  // the next launch appends
        // Sent straight to the sink with an empty bag, so the line has only the name and the
        // level.
        again.Send(AnalyticsEvent{"LevelCompleted", 3, {}});
    }
    const auto lines = ReadLines(file);
    // Three lines show that reopening kept the first two; the check also guards the index below.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], R"({"name":"LevelCompleted","level":3})");
}

TEST(JsonlFileSink, UnwritableFileIsReportedOnceAndEventsAreDropped) {
    ::test::TempFolder folder;
    // The temporary stream closes at the end of this statement and leaves an ordinary file, so no
    // folder can be made at that path.
    std::ofstream(folder.Path() / "blocker") << "a file where a folder should be";
    // Capturing starts before the sink is built, so a report made while opening is counted as well
    // as one made while sending.
    testing::internal::CaptureStderr();
    JsonlFileSink sink(folder.Path() / "blocker" / "events.jsonl");
    sink.Send(AnalyticsEvent{"LevelStarted", 1, {}});
    sink.Send(AnalyticsEvent{"LevelStarted", 2, {}});
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sink.IsOpen());
    // One newline means one report for the failed open and both sends together, so a broken path
    // does not fill the error output with a line per event.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
}

}  // namespace
}  // namespace game
