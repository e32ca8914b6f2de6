#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"

namespace engine {
class KeyValueStore;
class World;
}  // namespace engine
namespace game {
class AnalyticsSink;
class GameSession;
class PBAdvertisementManager;
}  // namespace game

namespace app {

// The services behind the game's narrow interfaces, opened from the data folder into one
// world's game session: the profile store (profile.db), the tuning values (tuning.json or
// --tuning), the analytics file (events.jsonl) and the advertising manager. The world keeps
// them (Open) and closes them as it goes, after its scenes and before its session.
class GameServices {
public:
    // Opens the services into `world`'s session and hands them to the world.
    static GameServices& Open(engine::World& world, const Options& options);

    GameServices(engine::World& world, const Options& options);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // False when the profile could not be opened at all (the folder is not writable): the
    // game then plays on a profile kept in memory, and says so once.
    [[nodiscard]] bool ProfileIsPersistent() const { return persistent_; }
    [[nodiscard]] const std::filesystem::path& DataDir() const { return dataDir_; }

private:
    game::GameSession& session_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<game::AnalyticsSink> analytics_;
    std::unique_ptr<game::PBAdvertisementManager> ads_;
    bool persistent_ = false;
};

}  // namespace app
