#include "app/GameServices.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "game/profile/GameManager.h"
#include "game/publisher/JsonlFileSink.h"
#include "game/publisher/LocalAdvertisementManager.h"
#include "game/publisher/Oskalo.h"
#include "game/publisher/PBAdvertisementManager.h"
#include "game/publisher/RemoteConfig.h"

namespace app {

GameServices::GameServices(const Options& options) : dataDir_(options.dataDir) {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);

    if (auto sqlite = engine::SqliteStore::Open(dataDir_ / "profile.db")) {
        store_ = std::move(sqlite);
        persistent_ = true;
    } else {
        engine::Log::Warning("the profile is kept in memory for this run and will not be saved");
        store_ = std::make_unique<engine::MemoryStore>();
    }
    game::GameManager::UseStore(store_.get());

    game::RemoteConfig::GetInstance().Clear();
    game::RemoteConfig::GetInstance().LoadFile(options.tuningFile.empty() ? dataDir_ / "tuning.json"
                                                                          : options.tuningFile);

    analytics_ = std::make_unique<game::JsonlFileSink>(dataDir_ / "events.jsonl");
    game::Oskalo::UseSink(analytics_.get());

    ads_ = std::make_unique<game::LocalAdvertisementManager>();
    game::PBAdvertisementManager::Install(ads_.get());
}

GameServices::~GameServices() {
    game::PBAdvertisementManager::Install(nullptr);
    game::Oskalo::UseSink(nullptr);
    game::GameManager::UseStore(nullptr);
}

}  // namespace app
