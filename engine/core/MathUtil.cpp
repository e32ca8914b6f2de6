/*
 * Converts between Euler angles in degrees, quaternions and facing directions, and maps a value to
 * its place in an interval. EulerDegrees and ToEulerDegrees share the y * x * z order, so changing
 * one means changing the other.
 */
#include "engine/core/MathUtil.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::quat EulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, kRight);
    const glm::quat qy = glm::angleAxis(r.y, kUp);
    const glm::quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

glm::vec3 ToEulerDegrees(const glm::quat& q) {
    // Inverse of qy * qx * qz: read the rotation matrix in that order.
    const glm::mat3 m = glm::mat3_cast(q);
    // In that order the third column's y entry is -sin(x).
    const float sx = -m[2][1];
    float x, y, z;
    if (std::fabs(sx) < 0.9999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near 90 degrees of pitch, y and z turn about the same axis, so y takes the whole turn.
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // Brings -30 to 330.
        if (deg[i] < 0) deg[i] += 360.0f;
    }
    return deg;
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so another hint is needed.
    if (glm::length(r) < 1e-6f) r = glm::cross(kForward, f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

}  // namespace engine
