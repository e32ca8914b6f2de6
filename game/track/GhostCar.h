#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/track/GhostRun.h"

namespace engine {
class World;
}

namespace game {

// A see-through car that drives the player's best run on this level again. It takes the first
// opponent lane no opponent races in; with all three taken it drives the player's own line,
// ahead of the player's car or behind it. It is only drawn: no collider, no driver, no sound,
// no place in the ranking or the finish order, and it draws no random numbers, so a race ends
// the same with it and without it. Its clock starts at the race's green light.
class GhostCar : public engine::Component {
public:
    // Builds it into the race scene being made.
    static GhostCar& Build(engine::World& world, GhostRun run);

    void LateUpdate() override;

    // Across the track from the run's own line to the lane it drives in now.
    [[nodiscard]] float LaneOffset() const;

    GhostRun run;
    // The drawn car body the run's poses move.
    engine::Ref<engine::GameObject> body;

private:
    // Game time of the green light; negative before it.
    double startedAt_ = -1.0;
};

}  // namespace game
