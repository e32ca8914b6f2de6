#include "app/HumanShifter.h"

#include <algorithm>

namespace app {
namespace {
// The shown needle creeps towards 1 and never gets there; a target past this is the bounce.
constexpr float kHighestTarget = 0.985f;
// An aim this low would shift before the next gear pulls at all; nobody misses by that much.
constexpr float kLowestTarget = 0.05f;
// Keeps the shifter's stream apart from the world's, which is seeded with the same number.
constexpr unsigned long long kStreamSalt = 0xD1B54A32D192ED03ull;
}  // namespace

HumanShifter::HumanShifter(const HumanStyle& style, unsigned long long seed)
    : style_(style), random_(seed ^ kStreamSalt) {}

float HumanShifter::NextTarget() {
    std::normal_distribution<float> miss(0.0f, style_.aimErrorPercent / 100.0f);
    const float target = style_.aim + (style_.aimErrorPercent > 0.0f ? miss(random_) : 0.0f);
    return std::clamp(target, kLowestTarget, kHighestTarget);
}

float HumanShifter::NextReactionSeconds() {
    std::uniform_int_distribution<int> delay(style_.reactionMinMs, style_.reactionMaxMs);
    return static_cast<float>(delay(random_)) / 1000.0f;
}

}  // namespace app
