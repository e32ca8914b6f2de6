#include "app/GameServices.h"

#include <system_error>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/BrowserFiles.h"
#endif
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/WriteThroughStore.h"
#include "game/ads/AdSession.h"
#include "game/ads/AdSettings.h"
#include "game/ads/RegisteredEventSink.h"
#include "game/publisher/AttributionTracker.h"
#include "game/publisher/JsonlFileSink.h"
#include "game/publisher/LocalAdvertisementManager.h"
#include "game/session/GameSession.h"

namespace app {
namespace {

// The switch has no default, so compilers can warn when a new script is not handled. The last
// return covers values outside the enum.
game::LocalAdAnswer AnswerOf(AdsScript script) {
    switch (script) {
        case AdsScript::Ready: return game::LocalAdAnswer::Ready;
        case AdsScript::None: return game::LocalAdAnswer::None;
        case AdsScript::Skip: return game::LocalAdAnswer::Skip;
        case AdsScript::Fail: return game::LocalAdAnswer::Fail;
    }
    return game::LocalAdAnswer::None;
}

}  // namespace

GameServices& GameServices::Open(engine::World& world, const Options& options) {
    // The session first, so that it outlives the services the world drops before it.
    static_cast<void>(game::Session(world));
    GameServices& services = world.Emplace<GameServices>(world, options);
    // A subsystem: it goes with the world's subsystems, before the services it uses.
    world.AddSubsystem<game::AdSession>(
        world,
        game::AdSession::Services{*services.ads_, &services.ads_->Mediation(), services.attribution_.get(),
                                  [ads = services.ads_.get()] { ads->Tick(); }},
        game::AdSettings::FromTuning(services.session_.tuning));
    return services;
}

GameServices::GameServices(engine::World& world, const Options& options)
    : session_(game::Session(world)), dataDir_(options.dataDir) {
    if (options.memoryProfile) {
        // A simulated career: nothing of it is kept, and the player's own folder is not touched.
        store_ = std::make_unique<engine::MemoryStore>();
        session_.profile.UseStore(store_.get());
        if (!options.tuningFile.empty()) session_.tuning.LoadFile(options.tuningFile);
    } else {
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);

        if (auto sqlite = engine::SqliteStore::Open(dataDir_ / "profile.db")) {
#ifdef __EMSCRIPTEN__
            // Closing the tab must not lose a committed write.
            sqlite->OnCommitted(engine::SaveBrowserFiles);
#endif
            store_ = std::move(sqlite);
            memory_ = std::make_unique<engine::WriteThroughStore>(*store_);
            persistent_ = true;
        } else {
            engine::Log::Warning("the profile is kept in memory for this run and will not be saved");
            store_ = std::make_unique<engine::MemoryStore>();
            session_.profile.SetNoStoreReason(::access(dataDir_.c_str(), W_OK) != 0
                                                  ? "the data folder cannot be written"
                                                  : "the profile file cannot be opened");
        }
        session_.profile.UseStore(memory_ ? memory_.get() : store_.get());

        session_.tuning.LoadFile(options.tuningFile.empty() ? dataDir_ / "tuning.json" : options.tuningFile);

        auto events = std::make_unique<game::JsonlFileSink>(dataDir_ / "events.jsonl");
#ifdef __EMSCRIPTEN__
        events->OnWritten(engine::SaveBrowserFiles);
#endif
        analytics_ = std::move(events);
    }
    // Events are still counted where none are written (the result line asks for some).
    events_ = std::make_unique<game::RegisteredEventSink>(analytics_.get());
    session_.analytics.UseSink(events_.get());

    const float noFill = session_.tuning.GetFloat("local_ad_no_fill_probability", 0.0f);
    ads_ = std::make_unique<game::LocalAdvertisementManager>(AnswerOf(options.ads), noFill, options.seed);
    session_.InstallAds(ads_.get());
    attribution_ = std::make_unique<game::AttributionTracker>();
}

GameServices::~GameServices() {
    // A last chance for writes a full disk or another program's lock held back.
    if (memory_) static_cast<void>(memory_->Flush());
    session_.InstallAds(nullptr);
    session_.analytics.UseSink(nullptr);
    session_.profile.UseStore(nullptr);
}

}  // namespace app
