#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {

// The game's random numbers: one seeded generator, so a run is reproducible from its seed.
// The maths is our own (not <random>'s distributions) to give the same sequence everywhere.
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

private:
    static uint64_t Next();
};

}  // namespace engine
