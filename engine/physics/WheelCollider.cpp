#include "engine/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kRadPerSecToRpm = 60.0f / kTwoPi;
// Past full compression the hub meets a rubber stop this many times stiffer than the spring,
// so a hard landing is caught before the chassis hits the road.
constexpr float kBumpStopStiffness = 10.0f;

// Stops a spinning wheel with a resisting torque without ever turning it backwards: what
// the brake and the rolling resistance do within one sub-step.
float ResistSpin(float omega, float resistingTorque, float h, float inertia) {
    const float stop = resistingTorque * h / inertia;
    if (std::fabs(omega) <= stop) return 0.0f;
    return omega > 0.0f ? omega - stop : omega + stop;
}

}  // namespace

WheelCollider::WheelCollider() = default;

WheelCollider::~WheelCollider() {
    if (physics_) physics_->Unregister(*this);
}

void WheelCollider::OnEnable() { PhysicsWorld::Of(world()).Register(*this); }

void WheelCollider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void WheelCollider::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

float WheelCollider::rpm() const { return angularVelocity_ * kRadPerSecToRpm; }

float WheelCollider::Compression() const { return suspensionDistance_ - extension_; }

void WheelCollider::GetWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    const glm::vec3 up = body_ ? body_->transform().Up() : t.Up();
    position = t.Position() - up * extension_;
    rotation = t.Rotation() * glm::angleAxis(spinAngle_, kRight);
}

void WheelCollider::ConfigureVehicleSubsteps(float speedThreshold, int stepsBelowThreshold, int stepsAboveThreshold) {
    Rigidbody* body = body_ ? body_ : gameObject().GetComponentInParent<Rigidbody>();
    if (!body) {
        Log::Warning("ConfigureVehicleSubsteps on a wheel without a Rigidbody above it: ignored");
        return;
    }
    body->substeps_.speedThreshold = speedThreshold;
    body->substeps_.stepsBelow = std::max(1, stepsBelowThreshold);
    body->substeps_.stepsAbove = std::max(1, stepsAboveThreshold);
}

unsigned WheelCollider::PoseVersion() const {
    return bullet::ChainVersion(transform(), body_ ? &body_->transform() : nullptr);
}

void WheelCollider::ComputeHubPose() {
    if (body_) {
        const Transform& b = body_->transform();
        const glm::quat inverse = glm::inverse(b.Rotation());
        hubLocal_ = inverse * (transform().Position() - b.Position());
        axesLocal_ = glm::normalize(inverse * transform().Rotation());
    }
    syncedVersion_ = PoseVersion();
}

void WheelCollider::SenseGround() {
    grounded_ = false;
    load_ = 0.0f;
    groundCollider_ = nullptr;
    groundVelocity_ = glm::vec3(0.0f);
    if (!body_ || !body_->inWorld_) {
        extension_ = suspensionDistance_;
        return;
    }
    if (PoseVersion() != syncedVersion_) ComputeHubPose();

    const btTransform& chassis = body_->body_->getWorldTransform();
    const glm::quat rotation = ToGlm(chassis.getRotation());
    const glm::vec3 up = rotation * kUp;
    const glm::vec3 hub = ToGlm(chassis.getOrigin()) + rotation * (hubLocal_ - body_->centerOfMass_);
    const float reach = suspensionDistance_ + radius_;

    RaycastHit hit;
    if (!physics_->RayQuery(hub, hub - up * reach, -1, false, body_, hit)) {
        extension_ = suspensionDistance_;
        return;
    }
    grounded_ = true;
    contactPoint_ = hit.point;
    contactNormal_ = glm::dot(hit.normal, up) < 0.0f ? -hit.normal : hit.normal;
    groundCollider_ = hit.collider;
    if (const Rigidbody* ground = hit.collider->attachedRigidbody()) groundVelocity_ = ground->GetPointVelocity(hit.point);

    // Compression counts from full extension; beyond full travel the bump stop takes over.
    const float compression = reach - hit.distance;
    extension_ = std::clamp(hit.distance - radius_, 0.0f, suspensionDistance_);
    float springForce = spring_.spring * compression;
    if (compression > suspensionDistance_) {
        springForce += kBumpStopStiffness * spring_.spring * (compression - suspensionDistance_);
    }
    const glm::vec3 pointVelocity = body_->GetPointVelocity(contactPoint_) - groundVelocity_;
    const float compressionSpeed = -glm::dot(pointVelocity, up);
    load_ = std::max(0.0f, springForce + spring_.damper * compressionSpeed);
}

void WheelCollider::Drive(float dt) {
    const float inertia = 0.5f * mass_ * radius_ * radius_;
    const bool pushesCar = grounded_ && body_ && !body_->kinematic_ && load_ > 0.0f;
    if (!pushesCar) {
        // Off the ground the wheel only answers its own torques.
        forwardSlip_ = sidewaysSlip_ = 0.0f;
        angularVelocity_ = ResistSpin(angularVelocity_ + motorTorque_ * dt / inertia, brakeTorque_, dt, inertia);
        spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt, kTwoPi);
        if (spinAngle_ < 0.0f) spinAngle_ += kTwoPi;
        return;
    }

    btRigidBody& chassisBody = *body_->body_;
    const btTransform& chassis = chassisBody.getWorldTransform();
    const glm::quat rotation = ToGlm(chassis.getRotation());
    const glm::vec3 com = ToGlm(chassis.getOrigin());
    chassisBody.applyForce(ToBt(contactNormal_ * load_), ToBt(contactPoint_ - com));

    const Rigidbody::VehicleSubsteps& config = body_->substeps_;
    const float speed = glm::length(body_->Velocity());
    const int substeps = std::max(1, speed < config.speedThreshold ? config.stepsBelow : config.stepsAbove);
    const float h = dt / static_cast<float>(substeps);
    const glm::vec3 up = rotation * kUp;
    const glm::quat axes = rotation * axesLocal_;
    glm::vec3 forward = axes * kForward;
    forward -= contactNormal_ * glm::dot(forward, contactNormal_);
    const float forwardLength = glm::length(forward);
    if (forwardLength < 1e-4f) return;  // standing on its nose: the tyre has no rolling direction
    forward /= forwardLength;
    const glm::vec3 side = glm::cross(contactNormal_, forward);

    const glm::vec3 slipVelocity = body_->GetPointVelocity(contactPoint_) - groundVelocity_;
    float longitudinal = glm::dot(slipVelocity, forward);
    float lateral = glm::dot(slipVelocity, side);
    // This wheel's share of the car's inertia: within a step each grounded wheel moves its
    // share with its own tyre force.
    const float share = body_->mass_ / static_cast<float>(std::max(1, body_->groundedWheels_));
    const float peak = load_ * std::max(forwardFriction_.extremumValue * forwardFriction_.stiffness,
                                        sidewaysFriction_.extremumValue * sidewaysFriction_.stiffness);
    const float resisting = brakeTorque_ + rollingResistance_ * load_ * radius_;
    const float spinCoupling = (radius_ * radius_ / inertia + 1.0f / share) * h;
    const float carCoupling = h / share;

    float omega = angularVelocity_;
    float sumForward = 0.0f;
    float sumSide = 0.0f;
    for (int i = 0; i < substeps; ++i) {
        // Longitudinal: slip s = ω·r − v. Linearised around s, the force at the end of the
        // sub-step is F + K·Δs, and Δs follows from the wheel's and the car's response to it.
        const float slip = omega * radius_ - longitudinal;
        const float f = load_ * forwardFriction_.Evaluate(slip);
        const float k = load_ * std::max(0.0f, forwardFriction_.Slope(slip));
        float dSlip = (radius_ / inertia * motorTorque_ * h - spinCoupling * f) / (1.0f + spinCoupling * k);
        float fx = f + k * dSlip;
        float spinNext = omega + (motorTorque_ - fx * radius_) * h / inertia;
        const bool held = std::fabs(spinNext) <= resisting * h / inertia;
        if (held) {
            // The brake (or rolling resistance) holds the wheel still: only the car moves
            // against the tyre, through the slip the stopped wheel leaves.
            dSlip = (-omega * radius_ - carCoupling * f) / (1.0f + carCoupling * k);
            fx = f + k * dSlip;
        }
        // Lateral: the tyre opposes the sideways slip velocity, implicitly in the same way.
        const float g = load_ * sidewaysFriction_.Evaluate(lateral);
        const float kl = load_ * std::max(0.0f, sidewaysFriction_.Slope(lateral));
        const float dLateral = -carCoupling * g / (1.0f + carCoupling * kl);
        float fy = -(g + kl * dLateral);
        // One contact patch: together the two forces cannot exceed the tyre's best grip.
        const float magnitude = std::sqrt(fx * fx + fy * fy);
        if (magnitude > peak && magnitude > 0.0f) {
            fx *= peak / magnitude;
            fy *= peak / magnitude;
        }
        if (held) {
            omega = 0.0f;
        } else {
            spinNext = omega + (motorTorque_ - fx * radius_) * h / inertia;
            omega = ResistSpin(spinNext, resisting, h, inertia);
        }
        longitudinal += fx / share * h;
        lateral += fy / share * h;
        sumForward += fx;
        sumSide += fy;
    }
    angularVelocity_ = omega;
    forwardSlip_ = omega * radius_ - longitudinal;
    sidewaysSlip_ = lateral;
    spinAngle_ = std::fmod(spinAngle_ + omega * dt, kTwoPi);
    if (spinAngle_ < 0.0f) spinAngle_ += kTwoPi;

    const float inv = 1.0f / static_cast<float>(substeps);
    const glm::vec3 hub = com + rotation * (hubLocal_ - body_->centerOfMass_);
    const glm::vec3 wheelCentre = hub - up * extension_;
    chassisBody.applyForce(ToBt((forward * sumForward + side * sumSide) * inv), ToBt(wheelCentre - com));
}

}  // namespace engine
