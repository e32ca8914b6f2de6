#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"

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
// tuning) and every pointer event of the race, by frame since that build. The race is
// deterministic for these, so playing the events back gives the same race line.
struct RaceReplay {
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

    unsigned long long tuningDigest = 0;
    AdsScript ads = AdsScript::Ready;
    std::optional<int> driveMode;
    engine::RandomGenerator::State random{};
    engine::RandomGenerator::State effectsRandom{};
    // The clocks too: physics steps at its own rate, so which frames hold a step depends on them.
    engine::Clock clock;
    std::vector<StoredValue> profile;
    std::vector<Event> events;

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

// Tells tunings apart: the same keys and values give the same number.
[[nodiscard]] unsigned long long TuningDigest(const game::RemoteConfig& tuning);

// The last race a headless run finished, kept in the data folder.
inline constexpr const char* kLastRaceReplayFile = "last-race.replay";
// The best race of each level, as level-N.replay in this folder of the data folder.
inline constexpr const char* kBestReplaysFolder = "best-replays";

[[nodiscard]] std::filesystem::path BestReplayFile(const std::filesystem::path& dataDir, int level);
// Keeps `replay` as the best race of `level`, then drops the best replays of the levels the
// profile's best times (`bestTimesText`) no longer hold, so the folder stays as bounded as they are.
[[nodiscard]] bool SaveBestReplay(const std::filesystem::path& dataDir, int level, const RaceReplay& replay,
                                  const std::string& bestTimesText, std::string& error);

}  // namespace app
