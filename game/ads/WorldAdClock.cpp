/*
 * Passes each call straight to the world's clock and caches nothing, so a time scale set here is
 * the world's own.
 */
#include "game/ads/WorldAdClock.h"

#include "engine/core/World.h"

namespace game {

double WorldAdClock::RealtimeSinceStartup() const { return world_.clock().realtimeSinceStartup; }
float WorldAdClock::TimeScale() const { return world_.clock().timeScale; }
void WorldAdClock::SetTimeScale(float scale) { world_.clock().timeScale = scale; }

}  // namespace game
