/*
 * Records one race as its start state plus the input of each frame, and plays it back through the
 * same engine calls. CaptureStart takes the random generators, clock, screen size and stored
 * profile values, then RecordFrame adds frame times, pointer events and keys. ToText and FromText
 * turn that into a line-based text and back, and Save and Load move it to and from disk. For
 * playback, RestoreStart must put the start back before ReplayFeed::Feed hands out the input frame
 * by frame. The writer and the reader share word tables and field orders, so a change to one side
 * needs the same change in the other.
 */
#include "app/RaceReplay.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "app/HeadlessRunner.h"
#include "app/TextEntry.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/UiSystem.h"
#include "game/profile/BestTimes.h"
#include "game/profile/Profile.h"
#include "game/publisher/RemoteConfig.h"
#include "game/session/GameSession.h"

namespace app {
namespace {

// The first word of the file; FromText refuses a text that starts with another.
constexpr const char* kMagic = "redline-replay";
// 2 added the frame times and the keys; a file of 1 was played headless, at the fixed frame
// time, with no keys, so it still plays as it was.
constexpr int kFormatVersion = 2;
// Versions 1 and 2 go through the same parser. A file without frame lines gets its step from the
// fallback in FrameSeconds.
constexpr int kOldestReadVersion = 1;
// carLocked_0 to carLocked_11: the ownership keys the key table leaves out.
constexpr int kCarOwnershipKeys = 12;
// A race is given up after 120 s, a few events a frame at most; far past that is no replay.
constexpr std::uintmax_t kMostFileBytes = 4u << 20;
// Applied to each list on its own: pointer events, text edits, focus changes and keys may each
// reach this number.
constexpr size_t kMostEvents = 200000;
// Frames of the longest race at the highest frame rate a screen has, with room to spare.
constexpr size_t kMostFrames = 200000;
constexpr int kMostScreenPixels = 16384;
// Counts decoded bytes, so the hex word in the file may be twice as long, 8192 digits.
constexpr size_t kMostTextBytes = 4096;

// The order of this list, key table first and cars after it, is the order in which CaptureStart
// stores values and ToText writes them.
std::vector<std::string> ReplayedKeys() {
    std::vector<std::string> keys;
    for (const game::Profile::Key& row : game::Profile::Keys()) keys.emplace_back(row.key);
    for (int car = 0; car < kCarOwnershipKeys; ++car) keys.push_back(game::Profile::CarLockedKey(car));
    return keys;
}

// Keeps a loaded file to the listed keys, so that RestoreStart cannot write any other entry into
// the profile store from it.
bool IsReplayedKey(const std::string& key) {
    for (const std::string& known : ReplayedKeys()) {
        if (known == key) return true;
    }
    return false;
}

// Texts may hold blanks and line breaks; hex keeps one value to one word.
std::string ToHex(const std::string& text) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char c : text) {
        // The unsigned char matters: a negative char would shift to a negative index. The letter
        // J, 0x4a, gives digits 4 and 10, written "4a".
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    // An empty text would leave no word on the line for the reader to find, so a dash stands for
    // it. It cannot be mistaken for hex.
    return hex.empty() ? "-" : hex;
}

// Undoes ToHex and accepts only what that writes: the dash, or pairs of lower-case digits. An odd
// length, an over-long text or any other character gives nullopt.
std::optional<std::string> FromHex(const std::string& hex) {
    if (hex == "-") return std::string();
    if (hex.size() % 2 != 0 || hex.size() / 2 > kMostTextBytes) return std::nullopt;
    std::string text;
    // The length is known to be even here, so i + 1 stays inside the word.
    for (size_t i = 0; i < hex.size(); i += 2) {
        auto digit = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            return -1;
        };
        const int high = digit(hex[i]);
        const int low = digit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For "4a" this is 4 * 16 + 10 = 74, the letter J.
        text += static_cast<char>(high * 16 + low);
    }
    return text;
}

const char* KindWord(engine::PointerEventKind kind) {
    switch (kind) {
        case engine::PointerEventKind::Down: return "down";
        case engine::PointerEventKind::Move: return "move";
        case engine::PointerEventKind::Up: return "up";
    }
    // Reached only by a value outside the enumerators; it also gives every path a return value.
    return "move";
}

// Must know exactly the words KindWord writes, or saved events no longer load.
std::optional<engine::PointerEventKind> KindOfWord(const std::string& word) {
    if (word == "down") return engine::PointerEventKind::Down;
    if (word == "move") return engine::PointerEventKind::Move;
    if (word == "up") return engine::PointerEventKind::Up;
    return std::nullopt;
}

// The words of engine::Key, in its order.
constexpr const char* kKeyWords[] = {"up", "down", "left",  "right",  "w",      "s", "a",
                                     "d",  "p",    "space", "return", "escape", "f1"};
// Stops the build when a key is added without its word. It compares counts only, so the order of
// the words still has to be kept by hand.
static_assert(std::size(kKeyWords) == static_cast<size_t>(engine::Key::Count));

// The position in the table is the enum value: "left" stands at index 2 and becomes the key
// numbered 2.
std::optional<engine::Key> KeyOfWord(const std::string& word) {
    for (size_t i = 0; i < std::size(kKeyWords); ++i) {
        if (word == kKeyWords[i]) return static_cast<engine::Key>(i);
    }
    return std::nullopt;
}

// The words of engine::TextEdit::Kind, in its order.
constexpr const char* kTextEditWords[] = {"type",  "backspace", "submit", "delete",   "left",
                                          "right", "home",      "end",    "selectall"};
// This enum is measured by its last enumerator, so SelectAll has to stay last; the 1 turns its
// index into a count.
static_assert(std::size(kTextEditWords) == static_cast<size_t>(engine::TextEdit::Kind::SelectAll) + 1);

std::optional<engine::TextEdit::Kind> TextEditOfWord(const std::string& word) {
    for (size_t i = 0; i < std::size(kTextEditWords); ++i) {
        if (word == kTextEditWords[i]) return static_cast<engine::TextEdit::Kind>(i);
    }
    return std::nullopt;
}

// Hexadecimal notation keeps every bit, so a restored clock continues from precisely the recorded
// times instead of from rounded ones.
std::string ExactDouble(double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

// The whole word must be a number, so "1.5x" fails. The range test also turns away negative
// values, infinity and NaN, since NaN fails every comparison.
bool ReadExactDouble(std::istream& in, double& value) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && value >= 0.0 && value < 1e12;
}

// ReadClock relies on this order of the ten values, with the frame count last. Each value brings
// its own leading blank, so the result can follow the entry's word directly. Widening the floats
// to double loses nothing.
std::string ClockText(const engine::Clock& clock) {
    std::string text;
    for (const double value : {static_cast<double>(clock.timeScale), static_cast<double>(clock.fixedDeltaTime),
                               static_cast<double>(clock.maximumDeltaTime), static_cast<double>(clock.deltaTime),
                               static_cast<double>(clock.unscaledDeltaTime), clock.time, clock.unscaledTime,
                               clock.realtimeSinceStartup, clock.fixedTime, clock.fixedAccumulator}) {
        text += " " + ExactDouble(value);
    }
    return text + " " + std::to_string(clock.frameCount);
}

// The indices of `parts` follow the order in ClockText. The fields are filled before the frame
// count is read, so a false return can leave the clock partly changed; FromText then drops the
// whole replay.
bool ReadClock(std::istream& in, engine::Clock& clock) {
    double parts[10] = {};
    for (double& part : parts) {
        if (!ReadExactDouble(in, part)) return false;
    }
    // A step of nothing, or of more than a second, is no clock the game ran on.
    if (!(parts[1] > 0.0 && parts[1] <= 1.0)) return false;
    clock.timeScale = static_cast<float>(parts[0]);
    clock.fixedDeltaTime = static_cast<float>(parts[1]);
    clock.maximumDeltaTime = static_cast<float>(parts[2]);
    clock.deltaTime = static_cast<float>(parts[3]);
    clock.unscaledDeltaTime = static_cast<float>(parts[4]);
    clock.time = parts[5];
    clock.unscaledTime = parts[6];
    clock.realtimeSinceStartup = parts[7];
    clock.fixedTime = parts[8];
    clock.fixedAccumulator = parts[9];
    // Not part of the file: a loaded clock starts outside a fixed step.
    clock.inFixedStep = false;
    // Digits only: a stream would read "-5" as a huge count.
    std::string frames;
    // Nineteen digits are at most 9999999999999999999, which is below the 64-bit limit of
    // 18446744073709551615, so stoull cannot throw for range.
    if (!(in >> frames) || frames.size() > 19 || frames.find_first_not_of("0123456789") != std::string::npos)
        return false;
    clock.frameCount = std::stoull(frames);
    return true;
}

// Padded with zeros to 16 digits, because ReadHex64 insists on that length: 255 becomes
// "00000000000000ff".
std::string Hex64(unsigned long long value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%016llx", value);
    return buffer;
}

// A fixed length of 16 digits shows up a shortened number and also guarantees that the value fits
// 64 bits.
bool ReadHex64(std::istream& in, unsigned long long& value) {
    std::string word;
    if (!(in >> word) || word.size() != 16) return false;
    char* end = nullptr;
    value = std::strtoull(word.c_str(), &end, 16);
    return end == word.c_str() + word.size();
}

// Hexadecimal floats round-trip exactly: a pointer a hair off could miss a gate.
std::string ExactFloat(float value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%a", static_cast<double>(value));
    return buffer;
}

// Leaves `value` untouched on failure. The test is written as a negated range so that NaN, which
// fails both comparisons, is refused along with everything outside plus or minus a million.
bool ReadExactFloat(std::istream& in, float& value) {
    std::string word;
    if (!(in >> word)) return false;
    char* end = nullptr;
    const double read = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !(read > -1e6 && read < 1e6)) return false;
    value = static_cast<float>(read);
    return true;
}

// The state type sets how many words are read. Too few fail here, and too many are caught by
// FromText's check for leftover words.
bool ReadState(std::istream& in, engine::RandomGenerator::State& state) {
    for (auto& part : state) {
        unsigned long long value = 0;
        if (!ReadHex64(in, value)) return false;
        part = value;
    }
    return true;
}

std::string StateText(const engine::RandomGenerator::State& state) {
    std::string text;
    for (const auto part : state) text += " " + Hex64(part);
    return text;
}

}  // namespace

// Two configurations count as the same tuning when their digests match. The "=" and the line break
// keep pairs apart: without them key "ab" with value "c" would hash like key "a" with value "bc".
unsigned long long TuningDigest(const game::RemoteConfig& tuning) {
    // FNV-1a over "key=value\n" in key order.
    unsigned long long hash = 14695981039346656037ull;
    auto add = [&hash](const std::string& text) {
        for (const unsigned char c : text) {
            // The xor comes before the multiplication, as FNV-1a demands. The product wraps modulo
            // 2 to the 64th, which is well defined for unsigned types.
            hash ^= c;
            hash *= 1099511628211ull;
        }
    };
    for (const auto& [key, value] : tuning.Variables()) add(key + "=" + value + "\n");
    return hash;
}

// An empty result means the replay fits this tuning. Otherwise the text names both digests, so the
// two can be compared by eye.
std::string ReplayProblem(const RaceReplay& replay, unsigned long long tuningDigest) {
    if (replay.tuningDigest == tuningDigest) return {};
    return "the replay was recorded with another tuning (digest " + Hex64(replay.tuningDigest) + ", this one " +
           Hex64(tuningDigest) + ")";
}

// True with an empty `replay` means none was asked for. False means one was asked for and did not
// load, and the reason has then been printed already.
bool LoadAskedReplay(const Options& options, std::optional<RaceReplay>& replay) {
    replay.reset();
    if (options.replayFile.empty()) return true;
    std::string error;
    replay = RaceReplay::Load(options.replayFile, error);
    if (!replay) std::fprintf(stderr, "redline: %s\n", error.c_str());
    return replay.has_value();
}

// Works on its own copy of the options and overrides those that would compete with what the replay
// brings. The remaining options pass through as given.
Options OptionsForReplay(Options options, const RaceReplay& replay) {
    options.races = 1;
    options.memoryProfile = true;
    options.ads = replay.ads;
    options.driveMode = replay.driveMode;
    // The starting profile comes from the recording, so a level or offline hours asked for on the
    // command line must not alter it.
    options.level.reset();
    options.offlineHoursPerRace = 0.0;
    // A profile in memory reads no tuning of its own; the replay's is checked against the folder's.
    if (options.tuningFile.empty() && !options.dataDir.empty()) options.tuningFile = options.dataDir / "tuning.json";
    return options;
}

// Call it once per frame, from frame 1 on and without gaps: the times are stored by position, not
// by `frame`, and FrameSeconds finds frame 3 as the third entry. Frame numbers must not fall
// either, since FromText refuses events that go back. Text edits and focus changes are not
// gathered here.
void RaceReplay::RecordFrame(int frame, float seconds, const engine::Input& input) {
    frameSeconds.push_back(seconds);
    for (const engine::PointerEvent& event : input.Events()) events.push_back({frame, event});
    for (const engine::Input::KeyEvent& key : input.KeyEvents()) keys.push_back({frame, key});
}

// Frames count from 1 and the list from 0. With three recorded times, frame 3 reads index 2, and
// frame 4 gets that same last time again. With none at all, the headless step applies.
float RaceReplay::FrameSeconds(int frame) const {
    if (frame >= 1 && static_cast<size_t>(frame) <= frameSeconds.size())
        return frameSeconds[static_cast<size_t>(frame - 1)];
    // Past the recording (the scene's reload still to come) the last time goes on.
    return frameSeconds.empty() ? kHeadlessFrameSeconds : frameSeconds.back();
}

// Compares the level's time in the given profile with the one in the profile captured at the
// start. Any difference counts, and so does a time where there was none; no time now means no new
// best.
bool RaceReplay::SetsNewBest(const game::Profile& profile, int level) const {
    std::string before;
    // The parameter hides the member of the same name, so `this->` is needed to reach the recorded
    // values.
    for (const StoredValue& value : this->profile) {
        if (value.key == game::Profile::Row(game::Profile::Id::BestTimes).key) before = value.text;
    }
    const std::optional<double> now = game::BestTimes::Parse(profile.BestTimes()).Of(level);
    return now && now != game::BestTimes::Parse(before).Of(level);
}

// Hands over everything due up to `frame` and returns the length of that frame. The cursors only
// move forward, so frames must be fed in rising order and a second playback needs a fresh feed.
// Because the test is "up to" and not "equal", input of a skipped frame arrives late instead of
// blocking all that follows it.
float ReplayFeed::Feed(engine::World& world, int frame) {
    const RaceReplay& replay = *replay_;
    while (nextFocus_ < replay.focus.size() && replay.focus[nextFocus_].frame <= frame)
        world.NotifyApplicationFocus(replay.focus[nextFocus_++].focused);
    // Without a UI the cursor stays where it is, so the edits wait for a later frame that has one.
    if (auto* ui = world.GetSubsystem<engine::UiSystem>()) {
        std::vector<engine::TextEdit> edits;
        // The frame's edits are collected first, so that they are forwarded together and in their
        // recorded order.
        while (nextText_ < replay.texts.size() && replay.texts[nextText_].frame <= frame)
            edits.push_back(replay.texts[nextText_++].edit);
        ForwardTextEntry(edits, *ui);
    }
    // Unlike the UI above, the input subsystem is a precondition: it is used without a test.
    engine::Input& input = *world.GetSubsystem<engine::Input>();
    while (nextEvent_ < replay.events.size() && replay.events[nextEvent_].frame <= frame) {
        const engine::PointerEvent& event = replay.events[nextEvent_++].pointer;
        switch (event.kind) {
            case engine::PointerEventKind::Down: input.PointerDown(event.position, event.pointer); break;
            case engine::PointerEventKind::Move: input.PointerMove(event.position, event.pointer); break;
            case engine::PointerEventKind::Up: input.PointerUp(event.position, event.pointer); break;
        }
    }
    while (nextKey_ < replay.keys.size() && replay.keys[nextKey_].frame <= frame) {
        const engine::Input::KeyEvent& key = replay.keys[nextKey_++].key;
        if (key.down) {
            input.KeyDown(key.key);
        } else {
            input.KeyUp(key.key);
        }
    }
    return replay.FrameSeconds(frame);
}

// Takes the state as it is at the call, so it belongs before the first recorded frame; a random
// number drawn earlier is already part of the snapshot. The tuning digest, the ads script and the
// drive mode are not set here.
void RaceReplay::CaptureStart(engine::World& world) {
    random = world.random().Snapshot();
    effectsRandom = world.effectsRandom().Snapshot();
    clock = world.clock();
    if (const auto* input = world.GetSubsystem<engine::Input>()) {
        screenWidth = input->ScreenWidth();
        screenHeight = input->ScreenHeight();
    }
    // Emptied first, so that capturing again does not list each key twice.
    profile.clear();
    const engine::KeyValueStore& store = game::Session(world).profile.Store();
    for (const std::string& key : ReplayedKeys()) {
        // The kind decides which getter is used and is kept in the entry, so that RestoreStart
        // writes the value back as the same kind. Keys of neither kind are left out.
        switch (store.KindOf(key)) {
            case engine::StoredKind::Int: profile.push_back({key, false, store.GetInt(key), {}}); break;
            case engine::StoredKind::Text: profile.push_back({key, true, 0, store.GetString(key)}); break;
            default: break;
        }
    }
}

// Only keys present in the recording are written. A key it lacks keeps whatever the store holds,
// so the result equals the recorded start only if the store had no value of its own there.
void RaceReplay::RestoreStart(engine::World& world) const {
    world.random().Restore(random);
    world.effectsRandom().Restore(effectsRandom);
    world.clock() = clock;
    if (auto* input = world.GetSubsystem<engine::Input>()) input->SetScreenSize(screenWidth, screenHeight);
    engine::KeyValueStore& store = game::Session(world).profile.Store();
    for (const StoredValue& value : profile) {
        if (value.isText) {
            store.SetString(value.key, value.text);
        } else {
            store.SetInt(value.key, value.number);
        }
    }
}

// Writes one entry per line, led by the word FromText branches on. The version line has to come
// first and the end line last; the entries between them may be read in any order.
std::string RaceReplay::ToText() const {
    std::ostringstream out;
    out << kMagic << " " << kFormatVersion << "\n";
    out << "tuning " << Hex64(tuningDigest) << "\n";
    out << "ads " << static_cast<int>(ads) << "\n";
    // Minus one stands for no drive mode, and FromText leaves the option unset when it reads that.
    out << "driveMode " << driveMode.value_or(-1) << "\n";
    out << "random" << StateText(random) << "\n";
    out << "effects" << StateText(effectsRandom) << "\n";
    out << "clock" << ClockText(clock) << "\n";
    out << "screen " << screenWidth << " " << screenHeight << "\n";
    // A run of equal frame times is one line: a fixed-frame race is a single line.
    for (size_t i = 0; i < frameSeconds.size();) {
        size_t run = 1;
        while (i + run < frameSeconds.size() && frameSeconds[i + run] == frameSeconds[i]) ++run;
        out << "frames " << run << " " << ExactFloat(frameSeconds[i]) << "\n";
        i += run;
    }
    for (const StoredValue& value : profile) {
        if (value.isText) {
            out << "text " << value.key << " " << ToHex(value.text) << "\n";
        } else {
            out << "int " << value.key << " " << value.number << "\n";
        }
    }
    // The four kinds of input are written as separate blocks, not merged by time. Each block
    // starts again at low frame numbers, which is why the reader tracks the last frame per kind.
    for (const Event& event : events) {
        out << "event " << event.frame << " " << KindWord(event.pointer.kind) << " "
            << ExactFloat(event.pointer.position.x) << " " << ExactFloat(event.pointer.position.y);
        // Only a second finger names its pointer, so mouse and one-finger races keep their old lines.
        if (event.pointer.pointer != 0) out << " " << event.pointer.pointer;
        out << "\n";
    }
    for (const TextEvent& typed : texts) {
        out << "text-edit " << typed.frame << " " << kTextEditWords[static_cast<size_t>(typed.edit.kind)] << " "
            << (typed.edit.extend ? 1 : 0) << " " << ToHex(typed.edit.utf8) << "\n";
    }
    for (const FocusEvent& change : focus) out << "focus " << change.frame << " " << (change.focused ? 1 : 0) << "\n";
    for (const KeyEvent& key : keys) {
        out << "key " << key.frame << " " << (key.key.down ? "down" : "up") << " "
            << kKeyWords[static_cast<size_t>(key.key.key)] << "\n";
    }
    // Says the file is whole: a cut anywhere before it is seen.
    out << "end " << events.size() + keys.size() + focus.size() + texts.size() << "\n";
    return out.str();
}

// Parses strictly and stops at the first problem, with its line number in `error`. Nothing
// half-read gets out: the replay is returned only from the end entry, after the counts and the
// start have been checked.
std::optional<RaceReplay> RaceReplay::FromText(const std::string& text, std::string& error) {
    std::istringstream lines(text);
    std::string line;
    RaceReplay replay;
    int lineNumber = 0;
    // Holds the line number by reference, so each message carries the line reached at that moment.
    auto fail = [&error, &lineNumber](const std::string& why) {
        error = "line " + std::to_string(lineNumber) + ": " + why;
        return std::nullopt;
    };
    // Has to come before the look at the last character further down, which an empty string does
    // not have.
    if (text.empty()) return fail("the file is empty");
    if (!std::getline(lines, line)) return fail("the file is empty");
    ++lineNumber;
    {
        std::istringstream in(line);
        std::string magic;
        int version = 0;
        if (!(in >> magic) || magic != kMagic) return fail("not a Redline replay");
        if (!(in >> version) || version < kOldestReadVersion || version > kFormatVersion)
            return fail("a replay of another version of the game");
    }
    // Every entry ends its line; a file that stops inside one was cut.
    if (text.back() != '\n') {
        lineNumber = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
        return fail("the file is cut short");
    }
    // These four entries are required, because without them the replay would quietly start from
    // default values. The other entries may be missing and then keep their defaults.
    bool seenTuning = false;
    bool seenRandom = false;
    bool seenEffects = false;
    bool seenClock = false;
    int lastFrame = 0;
    int lastKeyFrame = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream in(line);
        std::string word;
        if (!(in >> word)) return fail("an empty line");
        bool ok = true;
        if (word == "tuning") {
            ok = ReadHex64(in, replay.tuningDigest);
            seenTuning = true;
        } else if (word == "ads") {
            int ads = -1;
            // The number must lie between 0 and the value of AdsScript::Fail. The cast below also
            // runs for a bad number, but `ok` then makes the entry fail before the replay can be
            // returned.
            ok = static_cast<bool>(in >> ads) && ads >= 0 && ads <= static_cast<int>(AdsScript::Fail);
            replay.ads = static_cast<AdsScript>(ads);
        } else if (word == "driveMode") {
            int mode = -2;
            // The initial -2 lies outside the accepted range of -1 to 3.
            ok = static_cast<bool>(in >> mode) && mode >= -1 && mode <= 3;
            if (mode >= 0) replay.driveMode = mode;
        } else if (word == "random") {
            ok = ReadState(in, replay.random);
            seenRandom = true;
        } else if (word == "effects") {
            ok = ReadState(in, replay.effectsRandom);
            seenEffects = true;
        } else if (word == "clock") {
            ok = ReadClock(in, replay.clock);
            seenClock = true;
        } else if (word == "int" || word == "text") {
            StoredValue value;
            value.isText = word == "text";
            std::string hex;
            // The key is checked before its value is read, so an unlisted key fails whatever
            // follows it.
            ok = static_cast<bool>(in >> value.key) && IsReplayedKey(value.key) &&
                 (value.isText ? static_cast<bool>(in >> hex) : static_cast<bool>(in >> value.number));
            if (ok && value.isText) {
                const std::optional<std::string> decoded = FromHex(hex);
                ok = decoded.has_value();
                if (ok) value.text = *decoded;
            }
            if (ok) replay.profile.push_back(std::move(value));
        } else if (word == "event") {
            Event event;
            std::string kind;
            // Frames may repeat but not fall: 5, 5, 6 passes and 5, 4 does not. Feed stops at the
            // first event still to come, so one out of order would be held back behind it.
            ok = static_cast<bool>(in >> event.frame >> kind) && event.frame >= lastFrame && event.frame > 0;
            const auto pointerKind = ok ? KindOfWord(kind) : std::nullopt;
            ok = pointerKind && ReadExactFloat(in, event.pointer.position.x) &&
                 ReadExactFloat(in, event.pointer.position.y);
            // Once blanks are skipped, the end of the line means no pointer number, and the
            // default stays. A number that is there must be above 0, since ToText leaves out a 0.
            if (ok && !(in >> std::ws).eof()) ok = (in >> event.pointer.pointer) && event.pointer.pointer > 0;
            if (ok) {
                event.pointer.kind = *pointerKind;
                lastFrame = event.frame;
                if (replay.events.size() >= kMostEvents) return fail("more events than a race can hold");
                replay.events.push_back(event);
            }
        } else if (word == "screen") {
            ok = static_cast<bool>(in >> replay.screenWidth >> replay.screenHeight) && replay.screenWidth > 0 &&
                 replay.screenWidth <= kMostScreenPixels && replay.screenHeight > 0 &&
                 replay.screenHeight <= kMostScreenPixels;
        } else if (word == "frames") {
            std::string run;
            float seconds = 0.0f;
            // At most six digits keep stoul in range and the sum below far from overflow.
            ok = static_cast<bool>(in >> run) && !run.empty() && run.size() <= 6 &&
                 run.find_first_not_of("0123456789") == std::string::npos && ReadExactFloat(in, seconds) &&
                 seconds > 0.0f && seconds <= 1.0f;
            if (ok) {
                const size_t count = std::stoul(run);
                // Tested before the insert, so a single short line cannot make the list grow past
                // the limit first.
                if (count == 0 || replay.frameSeconds.size() + count > kMostFrames)
                    return fail("more frames than a race can hold");
                replay.frameSeconds.insert(replay.frameSeconds.end(), count, seconds);
            }
        } else if (word == "text-edit") {
            RaceReplay::TextEvent typed;
            std::string kind;
            int extend = -1;
            std::string hex;
            // The text is a required word even for edits without one, such as "left"; those carry
            // the dash from ToHex.
            ok = static_cast<bool>(in >> typed.frame >> kind >> extend >> hex) && typed.frame > 0 &&
                 (replay.texts.empty() || typed.frame >= replay.texts.back().frame) && (extend == 0 || extend == 1);
            const std::optional<engine::TextEdit::Kind> which = ok ? TextEditOfWord(kind) : std::nullopt;
            const std::optional<std::string> text = ok ? FromHex(hex) : std::nullopt;
            ok = ok && which && text;
            if (ok) {
                typed.edit = {*which, *text, extend == 1};
                if (replay.texts.size() >= kMostEvents) return fail("more events than a race can hold");
                replay.texts.push_back(std::move(typed));
            }
        } else if (word == "focus") {
            RaceReplay::FocusEvent change;
            int focused = -1;
            ok = static_cast<bool>(in >> change.frame >> focused) && change.frame > 0 &&
                 (replay.focus.empty() || change.frame >= replay.focus.back().frame) && (focused == 0 || focused == 1);
            if (ok) {
                change.focused = focused == 1;
                if (replay.focus.size() >= kMostEvents) return fail("more events than a race can hold");
                replay.focus.push_back(change);
            }
        } else if (word == "key") {
            KeyEvent key;
            std::string direction;
            std::string name;
            ok = static_cast<bool>(in >> key.frame >> direction >> name) && key.frame >= lastKeyFrame &&
                 key.frame > 0 && (direction == "down" || direction == "up");
            const std::optional<engine::Key> which = ok ? KeyOfWord(name) : std::nullopt;
            ok = ok && which.has_value();
            if (ok) {
                key.key = {*which, direction == "down"};
                lastKeyFrame = key.frame;
                if (replay.keys.size() >= kMostEvents) return fail("more events than a race can hold");
                replay.keys.push_back(key);
            }
        } else if (word == "end") {
            // The count covers the four input lists but not frame or profile lines. Ten pointer
            // events, two keys and one focus change need "end 13".
            size_t count = 0;
            if (!(in >> count) ||
                count != replay.events.size() + replay.keys.size() + replay.focus.size() + replay.texts.size())
                return fail("the event count does not match");
            if (!seenTuning || !seenRandom || !seenEffects || !seenClock) return fail("the race's start is missing");
            std::string rest;
            if (std::getline(lines, rest) && !rest.empty()) return fail("text after the end");
            return replay;
        } else {
            return fail("unknown entry \"" + word + "\"");
        }
        // Any word left over after a complete entry counts as damage too, so fields cannot be
        // added to a line without teaching the reader about them.
        std::string extra;
        if (!ok || in >> extra) return fail("a damaged \"" + word + "\" entry");
    }
    ++lineNumber;
    return fail("the file is cut short (no end line)");
}

// Writes beside the target and renames at the end, so a failed write leaves an earlier replay of
// that name as it was. On failure the temporary file is removed.
bool RaceReplay::Save(const std::filesystem::path& file, std::string& error) const {
    std::filesystem::path temporary = file;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToText();
        // Closing flushes the buffer, so the test below also sees errors that appear only then,
        // such as a full disk.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            error = "the replay " + file.string() + " could not be written";
            return false;
        }
    }
    std::error_code failed;
    std::error_code ignored;
    std::filesystem::rename(temporary, file, failed);
    if (failed) {
        std::filesystem::remove(temporary, ignored);
        error = "the replay " + file.string() + " could not be written: " + failed.message();
        return false;
    }
    return true;
}

// The size is checked before anything is read, so a huge file is refused without being pulled into
// memory. FromText's reason is wrapped with the file name on failure.
std::optional<RaceReplay> RaceReplay::Load(const std::filesystem::path& file, std::string& error) {
    std::error_code failed;
    const std::uintmax_t bytes = std::filesystem::file_size(file, failed);
    if (failed || std::filesystem::is_directory(file)) {
        error = "the replay " + file.string() + " cannot be read";
        return std::nullopt;
    }
    if (bytes > kMostFileBytes) {
        error = "the replay " + file.string() + " is too large to be a race";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        error = "the replay " + file.string() + " cannot be read";
        return std::nullopt;
    }
    std::string why;
    std::optional<RaceReplay> replay = FromText(text.str(), why);
    if (!replay) error = "the replay " + file.string() + " is damaged (" + why + ")";
    return replay;
}

// SaveBestReplay recognises files by this same pattern, so the two must change together. Level 7
// gives "level-7.replay".
std::filesystem::path BestReplayFile(const std::filesystem::path& dataDir, int level) {
    return dataDir / kBestReplaysFolder / ("level-" + std::to_string(level) + ".replay");
}

// Saves this level's replay, then clears out those of levels for which `bestTimesText` holds no
// time. A failed save returns before anything is deleted.
bool SaveBestReplay(const std::filesystem::path& dataDir, int level, const RaceReplay& replay,
                    const std::string& bestTimesText, std::string& error) {
    // Takes the errors of the folder calls so that they do not throw. A folder that could not be
    // made shows up as a failed save right after.
    std::error_code failed;
    std::filesystem::create_directories(dataDir / kBestReplaysFolder, failed);
    if (!replay.Save(BestReplayFile(dataDir, level), error)) return false;
    const game::BestTimes best = game::BestTimes::Parse(bestTimesText);
    for (const auto& entry : std::filesystem::directory_iterator(dataDir / kBestReplaysFolder, failed)) {
        const std::string name = entry.path().filename().string();
        int kept = 0;
        // sscanf counts conversions only and would not report a mismatch in the letters after the
        // number. Reading the last letter as a character proves that the text before it matched.
        // The path comparison then rules out near misses such as "level-07.replay" or a name
        // ending in ".replay.part".
        char tail = 0;
        // Only our own names are touched; anything else in the folder is the player's.
        if (std::sscanf(name.c_str(), "level-%d.repla%c", &kept, &tail) != 2 || tail != 'y' ||
            entry.path() != BestReplayFile(dataDir, kept)) {
            continue;
        }
        if (!best.Of(kept)) std::filesystem::remove(entry.path(), failed);
    }
    return true;
}

// The last race's replay is written every time, the level's best only for a new best. If the first
// save fails, the second is not tried and `error` describes the first.
bool KeepRaceReplay(const std::filesystem::path& dataDir, const RaceReplay& replay, int level, bool newBest,
                    const std::string& bestTimesText, std::string& error) {
    if (!replay.Save(dataDir / kLastRaceReplayFile, error)) return false;
    return !newBest || SaveBestReplay(dataDir, level, replay, bestTimesText, error);
}

}  // namespace app
