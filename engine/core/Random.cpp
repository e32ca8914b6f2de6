/*
 * Forwards each call to the generator of the world that World::Current() finds for the calling
 * thread; that lookup aborts the process when none is running and not exactly one is alive there.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {

// Goes through SeedRandom so that the effects' stream is reseeded along with the game's.
void Random::InitState(uint64_t seed) { World::Current().SeedRandom(seed); }
float Random::Value() { return World::Current().random().Value(); }
int Random::Range(int minInclusive, int maxExclusive) {
    return World::Current().random().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return World::Current().random().Range(minInclusive, maxInclusive);
}
glm::vec2 Random::InsideUnitCircle() { return World::Current().random().InsideUnitCircle(); }
Color Random::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                       float valueMax) {
    return World::Current().random().ColorHSV(hueMin, hueMax, saturationMin, saturationMax, valueMin, valueMax);
}

}  // namespace engine
