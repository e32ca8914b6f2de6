/*
 * Draws a random chain of rotation offsets in the constructor and plays it back on top of a rest
 * rotation. Begin stores that rest rotation, so it has to run before Apply, which asks OffsetAt
 * for a blend between two neighbouring swing ends. No random number is drawn after construction,
 * so equal progress gives equal offsets in repeated loops.
 */
#include "engine/tween/RotationShakeTween.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

glm::vec3 RandomDirection() {
    const float z = Random::Range(-1.0f, 1.0f);
    const float angle = Random::Range(0.0f, kTwoPi);
    // The max keeps a rounding error near the poles from handing sqrt a negative number.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Roughly opposite to `direction`, turned by up to `maxDegrees` about a random perpendicular axis.
glm::vec3 NextDirection(const glm::vec3& direction, float maxDegrees) {
    // A helper nearly parallel to `direction` would give a cross product near zero, which cannot
    // be normalized reliably.
    const glm::vec3 helper = std::fabs(direction.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 axis = glm::normalize(glm::cross(direction, helper));
    axis = glm::angleAxis(Random::Range(0.0f, kTwoPi), direction) * axis;
    const float turn = glm::radians(Random::Range(-maxDegrees, maxDegrees));
    return glm::normalize(glm::angleAxis(turn, axis) * -direction);
}

}  // namespace

RotationShakeTween::RotationShakeTween(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                                       float randomness, bool fadeOut)
    : Tween(duration, TweenLink(transform)), transform_(&transform) {
    const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    swings_.reserve(static_cast<size_t>(swings));
    glm::vec3 direction = RandomDirection();
    for (int i = 0; i < swings - 1; ++i) {
        // With 5 swings and fadeOut the sizes are 1, 0.75, 0.5 and 0.25, then the zero end. At
        // least two swings keep the divisor above zero.
        const float size = fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(swings - 1) : 1.0f;
        swings_.push_back(direction * strength * size);
        direction = NextDirection(direction, std::clamp(randomness, 0.0f, 180.0f));
    }
    swings_.emplace_back(0.0f);
}

glm::vec3 RotationShakeTween::OffsetAt(float progress) const {
    // The negated comparison also sends NaN to the zero offset.
    if (!(progress > 0.0f) || progress >= 1.0f) return glm::vec3(0.0f);
    // With 5 swings, progress 0.5 gives 2.5: halfway from the end of swing 1 to the end of swing
    // 2, counted from 0.
    const float at = progress * static_cast<float>(swings_.size());
    const size_t i = std::min(static_cast<size_t>(at), swings_.size() - 1);
    const glm::vec3 from = i == 0 ? glm::vec3(0.0f) : swings_[i - 1];
    return from + (swings_[i] - from) * (at - static_cast<float>(i));
}

void RotationShakeTween::Begin() { rest_ = transform_->LocalRotation(); }

void RotationShakeTween::Apply(float progress) {
    // The ends are the rest rotation itself, not a rotation by a zero offset, so no drift is left.
    if (!(progress > 0.0f) || progress >= 1.0f) {
        transform_->SetLocalRotation(rest_);
        return;
    }
    transform_->SetLocalRotation(rest_ * EulerDegrees(OffsetAt(progress)));
}

}  // namespace engine
