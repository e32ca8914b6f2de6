#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` (full extents) centred at `center`, both in the object's local space.
class BoxCollider : public Collider {
public:
    [[nodiscard]] const glm::vec3& Center() const { return center_; }
    void SetCenter(const glm::vec3& center);
    [[nodiscard]] const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size);

protected:
    [[nodiscard]] std::unique_ptr<btCollisionShape> CreateShape() const override;
    [[nodiscard]] glm::vec3 ShapeCenter() const override { return center_; }
    [[nodiscard]] float Volume() const override;
    [[nodiscard]] glm::vec3 UnitInertia() const override;
    [[nodiscard]] float SmallestHalfExtent() const override;

private:
    [[nodiscard]] glm::vec3 WorldSize() const;

    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
