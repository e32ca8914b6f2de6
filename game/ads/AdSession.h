#pragma once

#include <functional>
#include <memory>

#include "engine/core/Subsystem.h"
#include "game/ads/AdManager.h"
#include "game/ads/ProfileAdValues.h"
#include "game/ads/WorldAdClock.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace game {

class GameSession;

// The ad manager for the whole run of one world, with the clock and profile it reads, put in
// the game session's slot. It is a world subsystem: it outlives every scene load, so its pacing
// is not reset by a race, and it goes before the world's services and session. `tick` runs at
// the start of every frame (the local advertising service answers there).
class AdSession final : public engine::Subsystem {
public:
    struct Services {
        PBAdvertisementManager& ads;
        AdMediation* mediation = nullptr;
        AttributionTracker* attribution = nullptr;
        std::function<void()> tick;
    };

    // Events go to the session's analytics, the profile is the session's.
    AdSession(engine::World& world, Services services, AdSettings settings);
    ~AdSession() override;

    void FrameBegin() override;

    // The world's ad manager, or nullptr when it runs without advertising (most tests).
    [[nodiscard]] static AdManager* ManagerOf(engine::World& world);
    [[nodiscard]] static AdManager* ManagerOf(const engine::Component& component);

private:
    GameSession& session_;
    WorldAdClock clock_;
    ProfileAdValues profile_;
    std::function<void()> tick_;
    std::unique_ptr<AdManager> manager_;
};

}  // namespace game
