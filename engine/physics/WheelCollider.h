#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/SuspensionSpring.h"
#include "engine/physics/WheelFrictionCurve.h"

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

// One wheel of a car: suspension, tyre and wheel spin, simulated by the physics world every
// step and applied to the car's Rigidbody as forces. Put it on a child object of the car at
// the hub's top-of-travel position, axle along the object's x axis, rolling along its z axis.
//
// Per physics step:
//  - a ray from the hub straight down the car's up axis, suspensionDistance + radius long,
//    ignoring the car's own colliders and all triggers, finds the ground;
//  - suspension load = spring × compression + damper × compression speed, never pulling,
//    pushes the car at the contact point along the ground normal;
//  - in `substeps` sub-steps the wheel's spin ω (inertia ½·m·r²) answers the motor torque,
//    the brake (which stops the wheel but never turns it backwards), a small rolling
//    resistance and the tyre's reaction. Longitudinally the tyre reads its friction curve at
//    the slip ratio (ω·r − v) / max(|ω·r|, |v|, 0.5 m/s), v the ground speed along the wheel,
//    so it grips alike at every speed and a locked wheel sits at −1; sideways it reads the
//    slip velocity across the wheel (m/s), which stops a standing car dead. Each force is
//    curve × load. Each sub-step is implicit in the tyre's slope, so a grippy tyre on a light
//    wheel stays stable at any sub-step count;
//  - the averaged tyre forces push the car once, at the wheel centre.
class WheelCollider : public Component {
public:
    WheelCollider();
    ~WheelCollider() override;

    [[nodiscard]] float Radius() const { return radius_; }
    void SetRadius(float metres) { radius_ = metres > 0.01f ? metres : 0.01f; }
    [[nodiscard]] float Mass() const { return mass_; }
    void SetMass(float kilograms) { mass_ = kilograms > 0.01f ? kilograms : 0.01f; }
    // kg·m² about the axle: a solid disc.
    [[nodiscard]] float Inertia() const { return 0.5f * mass_ * radius_ * radius_; }
    [[nodiscard]] float SuspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float metres) { suspensionDistance_ = metres > 0 ? metres : 0; }
    [[nodiscard]] const SuspensionSpring& Spring() const { return spring_; }
    void SetSpring(const SuspensionSpring& spring) { spring_ = spring; }
    [[nodiscard]] const WheelFrictionCurve& ForwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(const WheelFrictionCurve& curve) { forwardFriction_ = curve; }
    [[nodiscard]] const WheelFrictionCurve& SidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve) { sidewaysFriction_ = curve; }
    // Rolling resistance coefficient: resisting torque = coefficient × load × radius.
    [[nodiscard]] float RollingResistance() const { return rollingResistance_; }
    void SetRollingResistance(float coefficient) { rollingResistance_ = coefficient > 0 ? coefficient : 0; }

    // N·m; positive drives the car forward (along the wheel's z axis).
    [[nodiscard]] float MotorTorque() const { return motorTorque_; }
    void SetMotorTorque(float newtonMetres) { motorTorque_ = newtonMetres; }
    // N·m, magnitude; opposes the spin.
    [[nodiscard]] float BrakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float newtonMetres) { brakeTorque_ = newtonMetres < 0 ? -newtonMetres : newtonMetres; }

    // Spin in revolutions per minute, positive when rolling forward.
    [[nodiscard]] float rpm() const;
    [[nodiscard]] bool isGrounded() const { return grounded_; }
    // Hub centre after suspension travel, and the wheel's rotation including its spin about
    // the axle; follows the car's Transform (interpolated or not) so a wheel mesh placed here
    // sits on the drawn car.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;

    // Sub-steps of the wheel model per physics step, chosen by the car's speed (m/s); applies
    // to every wheel of this wheel's Rigidbody.
    void ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold);
    // With adaptive sub-steps the counts above become the most a wheel takes in a step: a wheel
    // that starts the step rolling well inside its grip and not near a standstill, unbraked or
    // under a brake held for the last steps, takes a single sub-step, which the
    // implicit tyre solve makes as accurate as many, and so does a wheel standing still, not
    // driven, on a car at rest; one near or past its peak slip, under a brake that has just
    // come on or changed, or crawling takes them all. Applies to every wheel
    // of this wheel's Rigidbody.
    void SetAdaptiveSubsteps(bool adaptive);
    // Sub-steps this wheel took in the last physics step.
    [[nodiscard]] int LastSubsteps() const { return lastSubsteps_; }

    // Readouts of the last step.
    [[nodiscard]] float SuspensionLoad() const { return load_; }                // N
    [[nodiscard]] float Compression() const;                                    // m, 0 at full extension
    [[nodiscard]] float ForwardSlip() const { return forwardSlip_; }            // m/s, ω·r − v
    [[nodiscard]] float ForwardSlipRatio() const { return forwardSlipRatio_; }  // −1 locked .. +1 spinning on the spot
    [[nodiscard]] float SidewaysSlip() const { return sidewaysSlip_; }          // m/s
    [[nodiscard]] glm::vec3 ContactPoint() const { return contactPoint_; }
    [[nodiscard]] Collider* GroundCollider() const { return groundCollider_; }
    [[nodiscard]] Rigidbody* attachedRigidbody() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    // Fixed-step stages, called by PhysicsWorld: every wheel senses the ground before any
    // wheel pushes, so each knows how many wheels of its car share the car's mass.
    // The ground ray of this step, from the hub down the car's up axis; false for a wheel on no
    // car in the world.
    bool AimGroundRay();
    void SenseGround();
    void Drive(float dt);
    void ComputeHubPose();
    [[nodiscard]] int SubstepsFor(float speed) const;
    [[nodiscard]] unsigned PoseVersion() const;

    float radius_ = 0.5f;
    float mass_ = 20.0f;
    float suspensionDistance_ = 0.3f;
    SuspensionSpring spring_;
    WheelFrictionCurve forwardFriction_ = DefaultForwardFriction();
    WheelFrictionCurve sidewaysFriction_ = DefaultSidewaysFriction();
    float rollingResistance_ = 0.012f;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;

    PhysicsWorld* physics_ = nullptr;
    Rigidbody* body_ = nullptr;
    // Hub and wheel axes relative to the body's Transform origin.
    glm::vec3 hubLocal_{0.0f};
    glm::quat axesLocal_{1, 0, 0, 0};
    unsigned syncedVersion_ = 0;

    float angularVelocity_ = 0.0f;  // rad/s
    float spinAngle_ = 0.0f;        // rad, [0, 2π)
    float extension_ = 0.3f;        // m, 0 = fully compressed
    bool grounded_ = false;
    float load_ = 0.0f;
    float forwardSlip_ = 0.0f;
    float forwardSlipRatio_ = 0.0f;
    int lastSubsteps_ = 0;
    // The brake torque of the last step, and for how many steps it has not changed.
    float previousBrakeTorque_ = 0.0f;
    int steadyBrakeSteps_ = 0;
    float sidewaysSlip_ = 0.0f;
    glm::vec3 contactPoint_{0.0f};
    glm::vec3 contactNormal_{0.0f, 1.0f, 0.0f};
    glm::vec3 groundVelocity_{0.0f};
    Collider* groundCollider_ = nullptr;
    // The ground ray AimGroundRay set for this step, from the hub, and the car's rotation then.
    bool aimed_ = false;
    glm::quat rayRotation_{1, 0, 0, 0};
    glm::vec3 rayFrom_{0.0f};
    glm::vec3 rayTo_{0.0f};
    glm::vec3 rayUp_{0.0f, 1.0f, 0.0f};
};

}  // namespace engine
