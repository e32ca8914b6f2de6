#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {

// One seeded stream of random numbers (xoshiro256** seeded through splitmix64), so a run is
// reproducible from its seed. The maths is our own (not <random>'s distributions) to give the
// same sequence everywhere. Each world owns one; Random reads the current world's.
class RandomGenerator {
public:
    void InitState(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    [[nodiscard]] int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    [[nodiscard]] float Range(float minInclusive, float maxInclusive);
    [[nodiscard]] float Value();
    [[nodiscard]] glm::vec2 InsideUnitCircle();
    [[nodiscard]] Color ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                                 float valueMax);
    [[nodiscard]] uint64_t Next();
    // The whole stream as it stands, so a recorded race can go on from the same numbers.
    using State = std::array<uint64_t, 4>;
    [[nodiscard]] State Snapshot() const { return {state_[0], state_[1], state_[2], state_[3]}; }
    void Restore(const State& state) {
        for (size_t i = 0; i < state.size(); ++i) state_[i] = state[i];
    }

private:
    // The state of a stream nobody seeded.
    uint64_t state_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
};

}  // namespace engine
