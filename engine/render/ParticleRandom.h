#pragma once

#include <cstdint>

namespace engine {

// A particle system's own random stream (PCG32), seeded once from engine::Random so runs
// repeat for a seed while the per-frame draws of effects do not shift the game's stream.
class ParticleRandom {
public:
    explicit ParticleRandom(uint64_t seed = 0x853C49E6748FEA9Bull) { Seed(seed); }
    void Seed(uint64_t seed) {
        state_ = 0;
        Next();
        state_ += seed;
        Next();
    }
    uint32_t Next() {
        const uint64_t old = state_;
        state_ = old * 6364136223846793005ull + kIncrement;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    // In [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24); }
    float Range(float a, float b) { return a + (b - a) * Value(); }

private:
    static constexpr uint64_t kIncrement = 1442695040888963407ull;
    uint64_t state_ = 0;
};

}  // namespace engine
