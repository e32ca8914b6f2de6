/*
 * Ties an AdManager to a world's game session: it builds the manager over the session's profile
 * and analytics, publishes it there for ManagerOf, and withdraws it on destruction.
 */
#include "game/ads/AdSession.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/session/GameSession.h"

namespace game {

AdSession::AdSession(engine::World& world, Services services, AdSettings settings)
    : session_(Session(world)), clock_(world), profile_(session_.profile), tick_(std::move(services.tick)) {
    // The manager keeps references to profile_ and clock_, so both must outlive it.
    manager_ = std::make_unique<AdManager>(AdManager::Services{profile_, clock_, services.ads, &session_.analytics,
                                                               services.mediation, services.attribution},
                                           std::move(settings));
    session_.adManager = manager_.get();
}

AdSession::~AdSession() {
    // Clears the pointer only if it is still ours, leaving another session's manager in place.
    if (session_.adManager == manager_.get()) session_.adManager = nullptr;
}

void AdSession::FrameBegin() {
    if (tick_) tick_();
}

// Null while no manager is published.
AdManager* AdSession::ManagerOf(engine::World& world) { return Session(world).adManager; }

AdManager* AdSession::ManagerOf(const engine::Component& component) { return Session(component).adManager; }

}  // namespace game
