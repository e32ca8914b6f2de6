#pragma once

#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/CollisionDetectionMode.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/RigidbodyInterpolation.h"

class btCollisionObject;
class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;
class WheelCollider;

namespace bullet {
// Defined in PhysicsWorld.cpp: the Collider a Bullet object (and compound child) stands for.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);
}  // namespace bullet

// A simulated body. The colliders on its object and on children without a Rigidbody of their
// own form its shape. Its Transform follows the simulation after every physics step; moving
// the Transform from game code teleports the body at the next step (a kinematic body is
// driven there instead, and gets the velocity of that move).
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    [[nodiscard]] float Mass() const { return mass_; }
    void SetMass(float kilograms);
    // Linear drag, per second: every step v *= 1 / (1 + drag·dt).
    [[nodiscard]] float Drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    [[nodiscard]] float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    // rad/s; the angular velocity is clamped to it after every step.
    [[nodiscard]] float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }
    // m/s; the fastest the solver may push this body out of an overlap.
    [[nodiscard]] float MaxDepenetrationVelocity() const { return maxDepenetrationVelocity_; }
    void SetMaxDepenetrationVelocity(float metresPerSecond) { maxDepenetrationVelocity_ = metresPerSecond; }
    [[nodiscard]] bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    [[nodiscard]] bool IsKinematic() const { return kinematic_; }
    void SetIsKinematic(bool kinematic);
    [[nodiscard]] RigidbodyInterpolation Interpolation() const { return interpolation_; }
    void SetInterpolation(RigidbodyInterpolation interpolation) { interpolation_ = interpolation; }
    [[nodiscard]] CollisionDetectionMode CollisionDetection() const { return collisionDetection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    [[nodiscard]] glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    [[nodiscard]] glm::vec3 AngularVelocity() const;
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);
    // Velocity of a world point carried by the body.
    [[nodiscard]] glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    // Centre of mass in the body's local space (origin of its Transform). Until it is set it
    // follows the colliders (their volume-weighted centroid, or the origin without any).
    [[nodiscard]] glm::vec3 CenterOfMass() const { return centerOfMass_; }
    void SetCenterOfMass(const glm::vec3& local);
    void ResetCenterOfMass();
    [[nodiscard]] glm::vec3 WorldCenterOfMass() const;
    // Principal moments about the centre of mass, body axes, from the colliders' volumes.
    [[nodiscard]] glm::vec3 InertiaTensor() const;

    // Pose of the body's Transform origin as the simulation has it.
    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] glm::quat Rotation() const;
    // Kinematic: moves there during the next step (with the velocity that takes).
    // Dynamic: placed there at the next step.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    friend class WheelCollider;
    friend Collider* bullet::ColliderOf(const btCollisionObject* object, int childIndex);

    struct VehicleSubsteps {
        float speedThreshold = 5.0f;
        int stepsBelow = 10;
        int stepsAbove = 5;
        // The counts above are the most a wheel takes; a wheel whose tyre is well inside its grip
        // takes one (see WheelCollider::SetAdaptiveSubsteps).
        bool adaptive = false;
    };

    void CreateBody();
    void AddToWorld();
    void RemoveFromWorld();
    void ApplyMassProperties();
    void ApplyContinuousDetection();
    void ApplyGravity();
    // The colliders that form the shape changed: rebuild it from `colliders` (in this order).
    void RebuildShape(const std::vector<Collider*>& colliders);
    void DropCollider(Collider& collider);
    [[nodiscard]] Collider* ColliderAtChild(int childIndex) const;
    // The vector a force mode asks for, as a force (or impulse) and a torque (or angular impulse).
    [[nodiscard]] glm::vec3 ScaledByMode(const glm::vec3& v, ForceMode mode) const;
    [[nodiscard]] glm::vec3 AngularScaledByMode(const glm::vec3& v, ForceMode mode) const;
    void PlaceBody(const glm::vec3& position, const glm::quat& rotation, bool resetHistory);
    void MoveCenterOfMass(const glm::vec3& local);

    // Fixed-step stages, called by PhysicsWorld.
    void BeforeStep(float dt);
    void AfterStep();
    void Interpolate(float alpha);
    [[nodiscard]] unsigned PoseVersion() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    float maxDepenetrationVelocity_ = 10.0f;
    bool useGravity_ = true;
    bool kinematic_ = false;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetection_ = CollisionDetectionMode::Discrete;
    glm::vec3 centerOfMass_{0.0f};
    bool centerOfMassSet_ = false;
    glm::vec3 inertia_{1.0f};
    VehicleSubsteps substeps_;

    PhysicsWorld* physics_ = nullptr;
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> shapeColliders_;  // compound child i belongs to shapeColliders_[i]
    float smallestHalfExtent_ = 0.5f;
    bool inWorld_ = false;
    bool shapeDirty_ = true;

    unsigned syncedVersion_ = 0;
    bool hasKinematicTarget_ = false;
    glm::vec3 targetPosition_{0.0f};
    glm::quat targetRotation_{1, 0, 0, 0};
    // Last two physics poses of the Transform origin, for interpolation.
    glm::vec3 previousPosition_{0.0f}, currentPosition_{0.0f};
    glm::quat previousRotation_{1, 0, 0, 0}, currentRotation_{1, 0, 0, 0};
    // Velocities at the start of the step: contacts report the approach speed, not what is
    // left after the solver stopped the body.
    glm::vec3 stepStartVelocity_{0.0f}, stepStartAngularVelocity_{0.0f};
    glm::vec3 stepStartCentre_{0.0f};  // centre of mass, for the continuous modes' sweep
    int groundedWheels_ = 0;
};

}  // namespace engine
