#pragma once

#include <filesystem>
#include <memory>

#include "app/CommandLine.h"

namespace engine {
class KeyValueStore;
class World;
class WriteThroughStore;
}  // namespace engine
namespace game {
class AnalyticsSink;
class AttributionTracker;
class GameSession;
class LocalAdvertisementManager;
class RegisteredEventSink;
}  // namespace game

namespace app {

// The services behind the game's narrow interfaces, opened from the data folder into one
// world's game session: the profile store (profile.db), the tuning values (tuning.json or
// --tuning), the analytics file (events.jsonl, every event held against the register on its
// way), the local advertising service answering as --ads says, and the attribution service;
// and the world's ad manager over them. The world keeps them (Open) and closes them as it
// goes, after its scenes and its ad manager and before its session.
class GameServices {
public:
    // Opens the services into `world`'s session, hands them to the world and gives the world
    // its ad manager for the whole run.
    static GameServices& Open(engine::World& world, const Options& options);

    GameServices(engine::World& world, const Options& options);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // False when the profile could not be opened at all (the folder is not writable): the
    // game then plays on a profile kept in memory, and says so once.
    [[nodiscard]] bool ProfileIsPersistent() const { return persistent_; }
    [[nodiscard]] const std::filesystem::path& DataDir() const { return dataDir_; }
    [[nodiscard]] game::RegisteredEventSink& Events() { return *events_; }
    [[nodiscard]] const game::RegisteredEventSink& Events() const { return *events_; }
    [[nodiscard]] game::LocalAdvertisementManager& Ads() { return *ads_; }

private:
    game::GameSession& session_;
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::KeyValueStore> store_;
    // In front of the SQLite file: the profile is read every frame, written now and then.
    std::unique_ptr<engine::WriteThroughStore> memory_;
    std::unique_ptr<game::AnalyticsSink> analytics_;
    std::unique_ptr<game::RegisteredEventSink> events_;
    std::unique_ptr<game::LocalAdvertisementManager> ads_;
    std::unique_ptr<game::AttributionTracker> attribution_;
    bool persistent_ = false;
};

}  // namespace app
