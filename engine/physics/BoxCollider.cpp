/*
 * Supplies the box geometry that the collider base class asks for: a Bullet shape, and the volume
 * and inertia used to share out a body's mass. All of it derives from the world-scaled size, while
 * setters report changes so the shape is rebuilt.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/BulletBridge.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = glm::abs(size);
    ShapeChanged();
}

// Taking absolute values keeps the extents non-negative under a mirroring scale.
glm::vec3 BoxCollider::WorldSize() const { return size_ * glm::abs(transform().LossyScale()); }

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape() const {
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(0.5f * WorldSize()));
    // Bullet's default 4 cm margin would round a thin box; keep the corners where they are drawn.
    box->setMargin(std::min(0.04f, 0.25f * SmallestHalfExtent()));
    return box;
}

float BoxCollider::Volume() const {
    const glm::vec3 s = WorldSize();
    return s.x * s.y * s.z;
}

// A 1.8 x 0.6 x 4.2 box gives (1.5, 1.74, 0.3).
glm::vec3 BoxCollider::UnitInertia() const {
    const glm::vec3 s = WorldSize();
    const glm::vec3 sq = s * s;
    return glm::vec3(sq.y + sq.z, sq.x + sq.z, sq.x + sq.y) / 12.0f;
}

float BoxCollider::SmallestHalfExtent() const {
    const glm::vec3 s = WorldSize();
    return 0.5f * std::min({s.x, s.y, s.z});
}

}  // namespace engine
