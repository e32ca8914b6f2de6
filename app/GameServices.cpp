#include "app/GameServices.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "game/publisher/JsonlFileSink.h"
#include "game/publisher/LocalAdvertisementManager.h"
#include "game/publisher/PBAdvertisementManager.h"
#include "game/session/GameSession.h"

namespace app {

GameServices& GameServices::Open(engine::World& world, const Options& options) {
    // The session first, so that it outlives the services the world drops before it.
    game::Session(world);
    return world.Emplace<GameServices>(world, options);
}

GameServices::GameServices(engine::World& world, const Options& options)
    : session_(game::Session(world)), dataDir_(options.dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);

    if (auto sqlite = engine::SqliteStore::Open(dataDir_ / "profile.db")) {
        store_ = std::move(sqlite);
        persistent_ = true;
    } else {
        engine::Log::Warning("the profile is kept in memory for this run and will not be saved");
        store_ = std::make_unique<engine::MemoryStore>();
    }
    session_.profile.UseStore(store_.get());

    session_.tuning.LoadFile(options.tuningFile.empty() ? dataDir_ / "tuning.json" : options.tuningFile);

    analytics_ = std::make_unique<game::JsonlFileSink>(dataDir_ / "events.jsonl");
    session_.analytics.UseSink(analytics_.get());

    ads_ = std::make_unique<game::LocalAdvertisementManager>();
    session_.InstallAds(ads_.get());
}

GameServices::~GameServices() {
    session_.InstallAds(nullptr);
    session_.analytics.UseSink(nullptr);
    session_.profile.UseStore(nullptr);
}

}  // namespace app
