#pragma once

#include "engine/core/Ref.h"
#include "game/profile/AudioManager.h"
#include "game/profile/Haptics.h"
#include "game/profile/Profile.h"
#include "game/publisher/LocalAdvertisementManager.h"
#include "game/publisher/MobileServices.h"
#include "game/publisher/Oskalo.h"
#include "game/publisher/RemoteConfig.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace game {

class AdManager;
class GameAudioSource;
class GameManager;
class PBAdvertisementManager;

// The game as one player plays it in one world, across every scene load: the profile, the
// remote tuning, analytics, the sound effects, the vibration motor and the publisher's
// services. The world owns it (until the world goes); the app opens the real services into it
// (app/GameServices), and a world nobody opened plays on an in-memory profile with the
// built-in tuning, no analytics and no adverts.
//
// Reach it with game::Session(component) or game::Session(world).
class GameSession {
public:
    GameSession() = default;
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Profile profile;
    RemoteConfig tuning;
    Oskalo analytics;
    AudioManager audio{profile};
    Haptics haptics{profile};
    MobileServices mobileServices;

    // The advertising service in use: the installed one, else a local one with nothing to show.
    [[nodiscard]] PBAdvertisementManager& Ads() { return installedAds_ ? *installedAds_ : localAds_; }
    // Not owned; nullptr goes back to the local one. Returns the previous installed manager.
    PBAdvertisementManager* InstallAds(PBAdvertisementManager* manager);

    // The objects that survive scene loads, one per session: the first of each registers here
    // and later copies remove themselves.
    engine::Ref<GameManager> gameManager;
    engine::Ref<GameAudioSource> gameAudioSource;
    // The ad placement (interstitial pacing, rewarded offers, banner), for the whole run; owned
    // by the world's ad session (game/ads/AdSession), nullptr in a world without adverts.
    AdManager* adManager = nullptr;

private:
    LocalAdvertisementManager localAds_;
    PBAdvertisementManager* installedAds_ = nullptr;
};

// The session of the world `component` (or `world`) runs in; made on first use.
[[nodiscard]] GameSession& Session(engine::World& world);
[[nodiscard]] GameSession& Session(const engine::Component& component);

}  // namespace game
