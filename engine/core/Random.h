#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {

// The game's random numbers, drawn from the current world's generator (World::random()), so
// each world's run is reproducible from its own seed whatever else runs beside it.
class Random {
public:
    static void InitState(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    [[nodiscard]] static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    [[nodiscard]] static float Range(float minInclusive, float maxInclusive);
    [[nodiscard]] static float Value();
    [[nodiscard]] static glm::vec2 InsideUnitCircle();
    [[nodiscard]] static Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax,
                                        float valueMin, float valueMax);
};

}  // namespace engine
