#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"

namespace engine {
class KeyValueStore;
}
namespace game {
class AnalyticsSink;
class PBAdvertisementManager;
}  // namespace game

namespace app {

// The services behind the game's narrow interfaces, opened from the data folder: the profile
// store (profile.db), the tuning values (tuning.json or --tuning), the analytics file
// (events.jsonl) and the advertising manager. Installed on construction, removed on destruction.
class GameServices {
public:
    explicit GameServices(const Options& options);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // False when the profile could not be opened at all (the folder is not writable): the
    // game then plays on a profile kept in memory, and says so once.
    [[nodiscard]] bool ProfileIsPersistent() const { return persistent_; }
    [[nodiscard]] const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<game::AnalyticsSink> analytics_;
    std::unique_ptr<game::PBAdvertisementManager> ads_;
    bool persistent_ = false;
};

}  // namespace app
