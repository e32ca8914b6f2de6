#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` at `center` (object space); the largest axis of the world scale scales it.
class SphereCollider : public Collider {
public:
    [[nodiscard]] const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    [[nodiscard]] float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    [[nodiscard]] std::unique_ptr<btCollisionShape> CreateShape() const override;
    [[nodiscard]] glm::vec3 ShapeCenter() const override { return center_; }
    [[nodiscard]] float Volume() const override;
    [[nodiscard]] glm::vec3 UnitInertia() const override;
    [[nodiscard]] float SmallestHalfExtent() const override { return WorldRadius(); }

private:
    [[nodiscard]] float WorldRadius() const;

    glm::vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace engine
