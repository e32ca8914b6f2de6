#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/WindowEvents.h"

namespace engine {
class World;
}
namespace game {
class Profile;
class RemoteConfig;
}  // namespace game

namespace app {

// One race as it can be played again: what the game held as the race scene was built (the
// profile, both random streams, the clocks, the drive mode and advert answers asked for, a digest of the
// tuning), every pointer and key event of the race, by frame since that build, and the time
// each frame advanced the world (a window's frames differ). The race is deterministic for
// these, so playing the events back on the same frame times gives the same race line.
struct RaceReplay {
    // Headless races, the only ones a first-version file holds, ran on this screen.
    static constexpr int kFirstVersionScreenWidth = 540;
    static constexpr int kFirstVersionScreenHeight = 1170;

    struct StoredValue {
        std::string key;
        bool isText = false;
        int number = 0;
        std::string text;
    };
    struct Event {
        int frame = 0;  // 1 = the first frame after the race scene was built
        engine::PointerEvent pointer;
    };
    struct KeyEvent {
        int frame = 0;
        engine::Input::KeyEvent key;
    };

    unsigned long long tuningDigest = 0;
    AdsScript ads = AdsScript::Ready;
    std::optional<int> driveMode;
    engine::RandomGenerator::State random{};
    engine::RandomGenerator::State effectsRandom{};
    // The clocks too: physics steps at its own rate, so which frames hold a step depends on them.
    engine::Clock clock;
    // The pointer's screen, in window pixels: the recorded positions mean what they did on it.
    int screenWidth = kFirstVersionScreenWidth;
    int screenHeight = kFirstVersionScreenHeight;
    std::vector<StoredValue> profile;
    std::vector<Event> events;
    std::vector<KeyEvent> keys;
    // The window gaining (true) or losing focus, which pauses the race.
    struct FocusEvent {
        int frame = 0;
        bool focused = true;
    };
    std::vector<FocusEvent> focus;
    // Text typed into the focused field (the name prompt), and its editing keys.
    struct TextEvent {
        int frame = 0;
        engine::TextEdit edit;
    };
    std::vector<TextEvent> texts;
    // Seconds of race frame 1, 2, ...; a first-version file has none, as it was all played at
    // the headless frame time.
    std::vector<float> frameSeconds;

    // Adds race frame `frame` (the next one) as the world just played it.
    void RecordFrame(int frame, float seconds, const engine::Input& input);
    // The time race frame `frame` advanced the world by.
    [[nodiscard]] float FrameSeconds(int frame) const;
    // Whether the level's best time in `profile` is not the one the race started from: the race
    // beat it (the result card keeps a new best as the race ends).
    [[nodiscard]] bool SetsNewBest(const game::Profile& profile, int level) const;

    // The state as the race scene is about to be built.
    void CaptureStart(engine::World& world);
    // Puts that state back, into a world about to build the race scene.
    void RestoreStart(engine::World& world) const;

    [[nodiscard]] std::string ToText() const;
    // Reads ToText's form; on any fault (not a replay, damaged, truncated, too large) nothing
    // and a one-line reason in `error`.
    [[nodiscard]] static std::optional<RaceReplay> FromText(const std::string& text, std::string& error);

    // Writes through a temporary file, so a crash never leaves half a replay under the name.
    [[nodiscard]] bool Save(const std::filesystem::path& file, std::string& error) const;
    [[nodiscard]] static std::optional<RaceReplay> Load(const std::filesystem::path& file, std::string& error);
};

// Gives a world's input the recorded events of each race frame in turn.
class ReplayFeed {
public:
    explicit ReplayFeed(const RaceReplay& replay) : replay_(&replay) {}
    // Queues the events of race frame `frame` and returns the time that frame is to advance.
    float Feed(engine::World& world, int frame);

private:
    const RaceReplay* replay_;
    size_t nextEvent_ = 0;
    size_t nextKey_ = 0;
    size_t nextFocus_ = 0;
    size_t nextText_ = 0;
};

// Tells tunings apart: the same keys and values give the same number.
[[nodiscard]] unsigned long long TuningDigest(const game::RemoteConfig& tuning);
// Why `replay` cannot be played under the tuning of digest `tuningDigest`; empty when it can.
[[nodiscard]] std::string ReplayProblem(const RaceReplay& replay, unsigned long long tuningDigest);
// Reads the replay --replay names into `replay` (left empty when none is named); false, after
// a line on stderr, when the file cannot be read as one.
[[nodiscard]] bool LoadAskedReplay(const Options& options, std::optional<RaceReplay>& replay);
// The run that plays `replay` once, as recorded, on a profile that leaves nothing behind.
[[nodiscard]] Options OptionsForReplay(Options options, const RaceReplay& replay);

// The last race a headless run finished, kept in the data folder.
inline constexpr const char* kLastRaceReplayFile = "last-race.replay";
// The best race of each level, as level-N.replay in this folder of the data folder.
inline constexpr const char* kBestReplaysFolder = "best-replays";

[[nodiscard]] std::filesystem::path BestReplayFile(const std::filesystem::path& dataDir, int level);
// Keeps `replay` as the best race of `level`, then drops the best replays of the levels the
// profile's best times (`bestTimesText`) no longer hold, so the folder stays as bounded as they are.
[[nodiscard]] bool SaveBestReplay(const std::filesystem::path& dataDir, int level, const RaceReplay& replay,
                                  const std::string& bestTimesText, std::string& error);
// Keeps a completed race as the last race and, when it set a new best, as its level's best.
[[nodiscard]] bool KeepRaceReplay(const std::filesystem::path& dataDir, const RaceReplay& replay, int level,
                                  bool newBest, const std::string& bestTimesText, std::string& error);

}  // namespace app
