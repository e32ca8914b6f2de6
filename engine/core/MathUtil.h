#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Coordinates: y up, x right, z forward (the track runs along +z); metres, kilograms.
// Rotations follow the usual game-engine convention: Euler angles in degrees applied
// z first, then x, then y, so a positive x angle pitches the nose down and a lifted
// nose gives a negative x quaternion component.
namespace engine {

inline constexpr glm::vec3 kForward{0, 0, 1};
inline constexpr glm::vec3 kRight{1, 0, 0};
inline constexpr glm::vec3 kUp{0, 1, 0};

[[nodiscard]] glm::quat EulerDegrees(const glm::vec3& degrees);
[[nodiscard]] glm::vec3 ToEulerDegrees(const glm::quat& q);
// Rotation whose forward axis points along `forward` with `up` as the vertical hint.
[[nodiscard]] glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp);

[[nodiscard]] inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
[[nodiscard]] inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
[[nodiscard]] inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
[[nodiscard]] float InverseLerp(float a, float b, float v);

}  // namespace engine
