/*
 * Derives a sphere's Bullet shape, volume and inertia from one scaled radius, so the three agree;
 * both setters end in ShapeChanged.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/physics/BulletBridge.h"

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius < 0 ? -radius : radius;
    ShapeChanged();
}

float SphereCollider::WorldRadius() const {
    // Mirrored axes count by magnitude: scale (1, -3, 2) with radius 0.5 gives 1.5.
    const glm::vec3 s = glm::abs(transform().LossyScale());
    return radius_ * std::max({s.x, s.y, s.z});
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape() const {
    return std::make_unique<btSphereShape>(WorldRadius());
}

float SphereCollider::Volume() const {
    const float r = WorldRadius();
    return 4.0f / 3.0f * std::numbers::pi_v<float> * r * r * r;
}

glm::vec3 SphereCollider::UnitInertia() const {
    const float r = WorldRadius();
    // Solid sphere without the mass factor: 2/5 r², equal about every axis.
    return glm::vec3(0.4f * r * r);
}

}  // namespace engine
