#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// The ground: an infinite static plane through the object's origin whose normal is the
// object's up axis. Everything above it rests on it; it never moves with a body.
class PlaneCollider : public Collider {
protected:
    [[nodiscard]] std::unique_ptr<btCollisionShape> CreateShape() const override;
    [[nodiscard]] float Volume() const override { return 0.0f; }
    [[nodiscard]] glm::vec3 UnitInertia() const override { return glm::vec3(0.0f); }
    [[nodiscard]] float SmallestHalfExtent() const override { return 0.0f; }
    [[nodiscard]] bool CanMove() const override { return false; }
};

}  // namespace engine
