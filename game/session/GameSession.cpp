/*
 * Looks the session up in the world itself, so a component reaches its world's one, and swaps the
 * installed advert service pointer.
 */
#include "game/session/GameSession.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace game {

PBAdvertisementManager* GameSession::InstallAds(PBAdvertisementManager* manager) {
    return std::exchange(installedAds_, manager);
}

GameSession& Session(engine::World& world) { return world.FindOrEmplace<GameSession>(); }

GameSession& Session(const engine::Component& component) { return Session(component.world()); }

}  // namespace game
