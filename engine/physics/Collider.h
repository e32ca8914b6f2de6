#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

// A shape in the physics world. Colliders on a Rigidbody's object and on its children
// (without a Rigidbody of their own) move with that body and form its shape; colliders with
// no Rigidbody above them are static. A trigger takes no part in contacts: it only reports
// OnTriggerEnter when something starts to overlap it.
class Collider : public Component {
public:
    ~Collider() override;

    [[nodiscard]] bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);
    // The body this collider moves with (the nearest enabled Rigidbody at or above its
    // object); null for a static collider or a plane.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider();

    // The shape in the object's own axes, scaled by the object's world scale.
    [[nodiscard]] virtual std::unique_ptr<btCollisionShape> CreateShape() const = 0;
    // Centre of the shape in the object's local (unscaled) coordinates.
    [[nodiscard]] virtual glm::vec3 ShapeCenter() const { return glm::vec3(0.0f); }
    // Volume in m³ and the principal moments per kilogram about the shape's centre; they
    // share a body's mass and inertia between its colliders. Zero volume: no share.
    [[nodiscard]] virtual float Volume() const = 0;
    [[nodiscard]] virtual glm::vec3 UnitInertia() const = 0;
    [[nodiscard]] virtual float SmallestHalfExtent() const = 0;
    // An infinite plane cannot move with a body; it stays static under a Rigidbody too.
    [[nodiscard]] virtual bool CanMove() const { return true; }
    // The size or placement of the shape changed.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    enum class Placement { None, Static, Trigger, BodyPart };

    void Detach();
    void PlaceStandalone(Placement placement, Rigidbody* body);
    void UpdateStandalonePose();
    // Pose of the shape relative to the Transform origin of `body` (or to the world).
    void ComputeRelativePose(const Transform* bodyTransform);
    [[nodiscard]] unsigned PoseVersion() const;

    bool isTrigger_ = false;
    PhysicsWorld* physics_ = nullptr;
    Rigidbody* body_ = nullptr;
    Placement placement_ = Placement::None;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // static colliders and triggers
    bool shapeDirty_ = true;
    glm::vec3 relativePosition_{0.0f};
    glm::quat relativeRotation_{1, 0, 0, 0};
    unsigned syncedVersion_ = 0;
};

}  // namespace engine
