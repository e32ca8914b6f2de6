/*
 * Turns a 64-bit seed into a repeatable stream and shapes it into floats, integers, disc points
 * and colours. Everything draws through Next, so adding or removing one draw shifts all later
 * results.
 */
#include "engine/core/RandomGenerator.h"

#include <cmath>

namespace engine {
namespace {

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

// SplitMix advances seed at each call, so the words differ and even seed 0 avoids the all-zero
// state, from which Next would return only 0.
void RandomGenerator::InitState(uint64_t seed) {
    for (auto& s : state_) s = SplitMix(seed);
}

uint64_t RandomGenerator::Next() {
    uint64_t* s = state_;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

// 24 bits fit a float exactly, so the largest result stays below 1.
float RandomGenerator::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening first keeps the subtraction from overflowing: the full int range gives 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    // The divisor equals the largest draw, so u can reach 1.
    const float u = static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * u;
}

glm::vec2 RandomGenerator::InsideUnitCircle() {
    // Uniform over the disc: radius from the square root of a uniform value.
    const float angle = Value() * 6.28318530718f;
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Color RandomGenerator::ColorHSV(float hueMin, float hueMax, float saturationMin, float saturationMax, float valueMin,
                                float valueMax) {
    // Separate statements fix the draw order, which function arguments would leave unspecified.
    const float h = Range(hueMin, hueMax);
    const float s = Range(saturationMin, saturationMax);
    const float v = Range(valueMin, valueMax);
    return Color::FromHSV(h, s, v);
}

}  // namespace engine
