#pragma once

#include "game/ads/AdClock.h"

namespace engine {
class World;
}

namespace game {

// The ad manager's clocks are those of the world it serves.
class WorldAdClock final : public AdClock {
public:
    explicit WorldAdClock(engine::World& world) : world_(world) {}
    [[nodiscard]] double RealtimeSinceStartup() const override;
    [[nodiscard]] float TimeScale() const override;
    void SetTimeScale(float scale) override;

private:
    engine::World& world_;
};

}  // namespace game
