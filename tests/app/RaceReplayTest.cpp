#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/RaceReplay.h"
#include "tests/support/HeadlessRun.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string LastLine(const std::string& out) {
    std::istringstream lines(out);
    std::string last;
    for (std::string line; std::getline(lines, line);) last = line;
    return last;
}

struct ReplayRun {
    int exitCode = -1;
    std::string out;
    std::string errors;
};

// `redline --replay FILE --data-dir DIR`, in this process as the command line would run it.
ReplayRun Replay(const fs::path& file, const fs::path& dataDir) {
    const std::string fileText = file.string();
    const std::string dirText = dataDir.string();
    const char* argv[] = {"redline", "--replay", fileText.c_str(), "--data-dir", dirText.c_str()};
    const ParseResult parsed = ParseCommandLine(5, argv);
    EXPECT_TRUE(parsed.options) << parsed.message;
    ReplayRun run;
    if (!parsed.options) return run;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    run.exitCode = RunHeadless(*parsed.options);
    run.errors = ::testing::internal::GetCapturedStderr();
    run.out = ::testing::internal::GetCapturedStdout();
    return run;
}

class RaceReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("redline-replay-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // Plays `args` headless in a fresh folder; the last race's line, its replay kept in the folder.
    std::string Record(std::vector<std::string> args, const std::string& folder) {
        return LastLine(test::RunHeadlessCapturing(std::move(args), (root / folder).string()));
    }

    fs::path root;
};

// The last race of a run, played again from its replay alone, gives its line to the byte. The
// runs reach the parts of a race that hang on the state it starts from: races after the first
// (profile, random streams and clocks carried on), the name prompt of level 3, every drive
// mode's gestures, an engine blown and continued or retried, upgrades bought, no advert ready.
TEST_F(RaceReplayTest, AReplayedRaceGivesTheRecordedLine) {
    const std::vector<std::vector<std::string>> runs = {
        {"--races", "3", "--driver", "perfect"},
        {"--races", "2", "--driver", "late", "--ads", "none"},
        {"--races", "2", "--driver", "late", "--ads", "ready"},
        {"--races", "4", "--driver", "early", "--buy", "cheapest"},
        {"--races", "1", "--drive-mode", "2", "--driver", "ideal"},
        {"--races", "1", "--drive-mode", "3", "--level", "12", "--driver", "human", "--seed", "5"},
    };
    int n = 0;
    for (const std::vector<std::string>& args : runs) {
        const std::string folder = "run" + std::to_string(n++);
        SCOPED_TRACE(folder);
        const std::string recorded = Record(args, folder);
        ASSERT_FALSE(recorded.empty());
        ASSERT_TRUE(fs::exists(root / folder / kLastRaceReplayFile));
        // A folder of its own: the replay needs nothing of the recording's but the file.
        fs::create_directories(root / (folder + "-replay"));
        const ReplayRun replayed = Replay(root / folder / kLastRaceReplayFile, root / (folder + "-replay"));
        EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
        EXPECT_EQ(LastLine(replayed.out), recorded);
        EXPECT_NE(recorded.find("\"completed\":true"), std::string::npos) << recorded;
    }
}

// The line comes from the events played, not from anything else kept: without its gear
// changes the same start is another race.
TEST_F(RaceReplayTest, TheLineFollowsTheRecordedEvents) {
    const std::string recorded = Record({"--races", "1", "--driver", "perfect"}, "rec");
    std::string error;
    std::optional<RaceReplay> replay = RaceReplay::Load(root / "rec" / kLastRaceReplayFile, error);
    ASSERT_TRUE(replay) << error;
    ASSERT_FALSE(replay->events.empty());
    // The tap that starts the race is kept; the knob is never touched again.
    replay->events.resize(2);
    ASSERT_TRUE(replay->Save(root / "cut.replay", error)) << error;
    const ReplayRun replayed = Replay(root / "cut.replay", root / "rec");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_NE(LastLine(replayed.out), recorded);
    EXPECT_EQ(LastLine(replayed.out).find("\"finished\":true"), std::string::npos) << replayed.out;
}

// A replay the game cannot play exactly is refused with one line that says why and a non-zero
// exit, and no race is printed.
TEST_F(RaceReplayTest, AFileThatIsNotAWholeReplayOfThisTuningIsRefused) {
    static_cast<void>(Record({"--races", "1", "--driver", "perfect"}, "rec"));
    const std::string whole = ReadFile(root / "rec" / kLastRaceReplayFile);
    const size_t firstEvent = whole.find("\nevent ");
    ASSERT_NE(firstEvent, std::string::npos);
    const size_t endLine = whole.rfind("end ");
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    std::string wrongKey = whole;
    wrongKey.replace(wrongKey.find("int level "), 10, "int lvl ");
    std::string badClock = whole;
    const size_t clockEnd = badClock.find('\n', badClock.find("\nclock ") + 1);
    badClock.insert(badClock.rfind(' ', clockEnd) + 1, "-");
    std::string badEvent = whole;
    badEvent.replace(firstEvent + 1, 6, "event x");
    std::string badPointer = whole;
    badPointer.insert(badPointer.find('\n', firstEvent + 1), " -2");
    // Extra entries of the kinds a windowed race writes, each broken; the end line counts them.
    auto withLine = [&whole, firstEvent](const std::string& line, int counted) {
        std::string text = whole;
        text.insert(firstEvent + 1, line + "\n");
        const size_t end = text.rfind("end ");
        const int events = std::stoi(text.substr(end + 4));
        return text.substr(0, end) + "end " + std::to_string(events + counted) + "\n";
    };
    const std::vector<Case> cases = {
        {"empty", "", "empty"},
        {"cut in the middle", whole.substr(0, whole.size() / 2), "cut short"},
        {"cut in the first line", whole.substr(0, 8), "not a Redline replay"},
        {"no end line", whole.substr(0, endLine), "cut short"},
        {"an event lost", whole.substr(0, firstEvent + 1) + whole.substr(whole.find('\n', firstEvent + 1) + 1),
         "event count"},
        {"foreign", "\x89PNG\r\n\x1a\n binary", "not a Redline replay"},
        {"another version", "redline-replay 99\n", "another version"},
        {"a key the profile does not have", wrongKey, "damaged \"int\""},
        {"a damaged event", badEvent, "damaged \"event\""},
        {"a pointer number that is no finger", badPointer, "damaged \"event\""},
        {"a negative frame count", badClock, "damaged \"clock\""},
        {"a frame of no time", withLine("frames 3 0x0p+0", 0), "damaged \"frames\""},
        {"a frame of minus a second", withLine("frames 3 -0x1p+0", 0), "damaged \"frames\""},
        {"no frames in a run", withLine("frames 0 0x1p-6", 0), "more frames"},
        {"a key the game has not", withLine("key 5 down banana", 1), "damaged \"key\""},
        {"a focus neither on nor off", withLine("focus 5 2", 1), "damaged \"focus\""},
        {"a screen of no pixels", withLine("screen 0 1170", 0), "damaged \"screen\""},
        {"typed text that is not hex", withLine("text-edit 5 type 0 zz", 1), "damaged \"text-edit\""},
        {"an editing key the field has not", withLine("text-edit 5 undo 0 -", 1), "damaged \"text-edit\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = root / "bad.replay";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const ReplayRun run = Replay(file, root / "rec");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.errors.find(c.reason), std::string::npos) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
    const ReplayRun missing = Replay(root / "no-such.replay", root / "rec");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.errors.find("cannot be read"), std::string::npos) << missing.errors;
}

TEST(RaceReplayText, FingersKeepTheirPointerWhileMouseLinesStayAsBefore) {
    RaceReplay replay;
    replay.events = {{1, {engine::PointerEventKind::Down, {10.5f, 20.0f}, 0}},
                     {1, {engine::PointerEventKind::Down, {300.0f, 40.25f}, 2}},
                     {3, {engine::PointerEventKind::Up, {300.0f, 41.0f}, 2}},
                     {4, {engine::PointerEventKind::Up, {11.0f, 20.0f}, 0}}};
    const std::string text = replay.ToText();
    // The mouse's lines carry no pointer number: files of one pointer read as they always did.
    EXPECT_NE(text.find("event 1 down 0x1.5p+3 0x1.4p+4\n"), std::string::npos) << text;
    EXPECT_NE(text.find("event 3 up 0x1.2cp+8 0x1.48p+5 2\n"), std::string::npos) << text;
    std::string error;
    const std::optional<RaceReplay> back = RaceReplay::FromText(text, error);
    ASSERT_TRUE(back.has_value()) << error;
    ASSERT_EQ(back->events.size(), replay.events.size());
    for (size_t i = 0; i < replay.events.size(); ++i) {
        EXPECT_EQ(back->events[i].frame, replay.events[i].frame) << i;
        EXPECT_EQ(back->events[i].pointer.kind, replay.events[i].pointer.kind) << i;
        EXPECT_EQ(back->events[i].pointer.position, replay.events[i].pointer.position) << i;
        EXPECT_EQ(back->events[i].pointer.pointer, replay.events[i].pointer.pointer) << i;
    }
}

// Frame times, keys, focus changes and typed text read back as written; equal frame times
// are one line.
TEST(RaceReplayText, FrameTimesKeysFocusAndTextReadBackAsWritten) {
    RaceReplay replay;
    replay.frameSeconds = {1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f, 0.0213f, 0.25f, 1.0f / 60.0f};
    replay.keys = {{2, {engine::Key::Up, true}}, {3, {engine::Key::Up, false}}, {6, {engine::Key::Escape, true}}};
    replay.focus = {{4, false}, {5, true}};
    using Kind = engine::TextEdit::Kind;
    replay.texts = {{2, {Kind::Type, "Ad a\n", false}}, {2, {Kind::Left, "", true}}, {3, {Kind::Submit, "", false}}};
    const std::string text = replay.ToText();
    EXPECT_NE(text.find("frames 3 0x1.111112p-6\nframes 1 "), std::string::npos) << text;
    std::string error;
    const std::optional<RaceReplay> back = RaceReplay::FromText(text, error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->frameSeconds, replay.frameSeconds);
    ASSERT_EQ(back->keys.size(), replay.keys.size());
    for (size_t i = 0; i < replay.keys.size(); ++i) {
        EXPECT_EQ(back->keys[i].frame, replay.keys[i].frame) << i;
        EXPECT_EQ(back->keys[i].key.key, replay.keys[i].key.key) << i;
        EXPECT_EQ(back->keys[i].key.down, replay.keys[i].key.down) << i;
    }
    ASSERT_EQ(back->texts.size(), replay.texts.size());
    for (size_t i = 0; i < replay.texts.size(); ++i) {
        EXPECT_EQ(back->texts[i].frame, replay.texts[i].frame) << i;
        EXPECT_EQ(back->texts[i].edit.kind, replay.texts[i].edit.kind) << i;
        EXPECT_EQ(back->texts[i].edit.utf8, replay.texts[i].edit.utf8) << i;
        EXPECT_EQ(back->texts[i].edit.extend, replay.texts[i].edit.extend) << i;
    }
    ASSERT_EQ(back->focus.size(), 2u);
    EXPECT_EQ(back->focus[0].frame, 4);
    EXPECT_FALSE(back->focus[0].focused);
    EXPECT_TRUE(back->focus[1].focused);
    // Past its last frame a race goes on at the last frame's time.
    EXPECT_EQ(back->FrameSeconds(5), 0.25f);
    EXPECT_EQ(back->FrameSeconds(99), 1.0f / 60.0f);
}

// A first-version file, from before frame times were kept, was played headless at the fixed
// frame time on the headless screen, and plays so still.
TEST_F(RaceReplayTest, AFirstVersionReplayPlaysAtTheFixedFrameTime) {
    const std::string recorded = Record({"--races", "2", "--driver", "perfect"}, "rec");
    std::istringstream lines(ReadFile(root / "rec" / kLastRaceReplayFile));
    std::string old;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("frames ") || line.starts_with("screen ")) continue;
        old += (line.starts_with("redline-replay ") ? std::string("redline-replay 1") : line) + "\n";
    }
    std::ofstream(root / "old.replay", std::ios::binary) << old;
    const ReplayRun replayed = Replay(root / "old.replay", root / "rec");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_EQ(LastLine(replayed.out), recorded);
}

// The recorded frame times are the ones played: the same events a little later in game time
// are another race.
TEST_F(RaceReplayTest, TheLineFollowsTheRecordedFrameTimes) {
    const std::string recorded = Record({"--races", "1", "--driver", "perfect"}, "rec");
    std::string error;
    std::optional<RaceReplay> replay = RaceReplay::Load(root / "rec" / kLastRaceReplayFile, error);
    ASSERT_TRUE(replay) << error;
    ASSERT_FALSE(replay->frameSeconds.empty());
    for (float& seconds : replay->frameSeconds) seconds = 1.0f / 50.0f;
    ASSERT_TRUE(replay->Save(root / "slow.replay", error)) << error;
    const ReplayRun replayed = Replay(root / "slow.replay", root / "rec");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.errors;
    EXPECT_NE(LastLine(replayed.out), recorded);
}

TEST_F(RaceReplayTest, AReplayFromAnotherTuningIsRefused) {
    fs::create_directories(root / "rec");
    std::ofstream(root / "rec" / "tuning.json") << R"({"coefficientOfSpeed": 1.0})";
    const std::string recorded = Record({"--races", "1", "--driver", "perfect"}, "rec");
    // The same tuning plays; a value changed since does not.
    const ReplayRun same = Replay(root / "rec" / kLastRaceReplayFile, root / "rec");
    EXPECT_EQ(LastLine(same.out), recorded) << same.errors;
    std::ofstream(root / "rec" / "tuning.json", std::ios::trunc) << R"({"coefficientOfSpeed": 1.1})";
    const ReplayRun changed = Replay(root / "rec" / kLastRaceReplayFile, root / "rec");
    EXPECT_EQ(changed.exitCode, 1);
    EXPECT_EQ(changed.out, "");
    EXPECT_NE(changed.errors.find("another tuning"), std::string::npos) << changed.errors;
}

// The file is bounded and written whole: a replay is only the start and the events, and a
// failed write leaves the run going with a warning.
TEST_F(RaceReplayTest, TheLastRaceIsKeptSmallAndAFolderThatRefusesItIsOnlyAWarning) {
    static_cast<void>(Record({"--races", "2", "--driver", "late"}, "rec"));
    EXPECT_LT(fs::file_size(root / "rec" / kLastRaceReplayFile), 64u * 1024u);
    EXPECT_FALSE(fs::exists(root / "rec" / (std::string(kLastRaceReplayFile) + ".part")));
    // A folder where the replay would go: the race line is printed all the same.
    fs::create_directories(root / "blocked" / kLastRaceReplayFile / "x");
    ::testing::internal::CaptureStderr();
    const std::string line = Record({"--races", "1", "--driver", "perfect"}, "blocked");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(line.find("\"completed\":true"), std::string::npos) << line;
    EXPECT_NE(errors.find("could not be written"), std::string::npos) << errors;
}

// Each level keeps the replay of its best race: a faster race replaces it, a slower one does
// not, and replays of levels the best times no longer hold are dropped (the player's own files
// in the folder are left alone).
TEST_F(RaceReplayTest, EachLevelKeepsTheReplayOfItsBestRace) {
    const fs::path best = BestReplayFile(root / "career", 1);
    const std::string slow = Record({"--races", "1", "--level", "1", "--driver", "early"}, "career");
    ASSERT_TRUE(fs::exists(best));
    EXPECT_EQ(LastLine(Replay(best, root / "career").out), slow);

    fs::create_directories(best.parent_path());
    std::ofstream(BestReplayFile(root / "career", 999)) << ReadFile(best);
    std::ofstream(best.parent_path() / "notes.txt") << "mine";
    const std::string fast = Record({"--races", "1", "--level", "1", "--driver", "ideal"}, "career");
    EXPECT_EQ(LastLine(Replay(best, root / "career").out), fast);
    EXPECT_FALSE(fs::exists(BestReplayFile(root / "career", 999)));
    EXPECT_TRUE(fs::exists(best.parent_path() / "notes.txt"));

    const std::string slowAgain = Record({"--races", "1", "--level", "1", "--driver", "early"}, "career");
    EXPECT_EQ(LastLine(Replay(best, root / "career").out), fast);
    // The last race is the slow one all the same.
    EXPECT_EQ(LastLine(Replay(root / "career" / kLastRaceReplayFile, root / "career").out), slowAgain);
}

TEST(RaceReplayCommandLine, AReplayGoesWithNoOtherChoiceOfRace) {
    for (const char* flag : {"--races", "--level", "--drive-mode"}) {
        SCOPED_TRACE(flag);
        const char* argv[] = {"redline", "--replay", "r.replay", flag, "1"};
        const ParseResult parsed = ParseCommandLine(5, argv);
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitCode, 2);
    }
    const char* argv[] = {"redline", "--replay", "r.replay"};
    const ParseResult parsed = ParseCommandLine(3, argv);
    ASSERT_TRUE(parsed.options) << parsed.message;
    EXPECT_TRUE(parsed.options->headless);
}

}  // namespace
}  // namespace app
