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
// Adaptive sub-steps: a wheel takes one while its slips stay under this share of the curves'
// peak slips and the car goes faster than this (m/s).
constexpr float kCalmSlipShare = 0.5f;
constexpr float kCalmAboveSpeed = 2.0f;
// A brake that comes on (or changes) makes the wheel's spin settle to its new balance with the
// tyre over a few hundredths of a second, which the sub-steps follow; a brake held this many
// steps leaves a wheel rolling at that balance, which one implicit sub-step keeps as well as
// twenty. One step was not enough: finish speeds moved by a tenth of a km/h.
constexpr int kSteadyBrakeSteps = 2;
// A car slower than this (m/s) whose wheels stand still and are not driven is at rest.
constexpr float kStandingSpeed = 0.05f;
// Below this speed (m/s) the slip ratio is taken over this speed instead, so a wheel that
// starts to turn on a standing car meets a firm, finite slope rather than a ratio without
// bounds.
constexpr float kSlipReferenceSpeed = 0.5f;

// The longitudinal slip ratio is the slip velocity over the larger of the ground speed and
// the rim speed: a locked wheel reads -1, a wheel spinning on the spot +1, and a tyre
// rolling at a given ratio grips the same at any speed.
float SlipDenominator(float rimSpeed, float groundSpeed) {
    return std::max({std::fabs(rimSpeed), std::fabs(groundSpeed), kSlipReferenceSpeed});
}

// The tyre's longitudinal force over one sub-step, solved implicitly: the slip velocity s1 at
// the end of the sub-step satisfies s1 + c·F(s1) = s0 + a, where a is what the wheel's own
// torques would add to the slip and c how much a newton of tyre force takes away (through
// the wheel's spin and the car's speed). F is load × curve(s / denominator). The root taken
// is the one nearest s0, so a gripping tyre keeps gripping while it can and breaks away only
// once the torque passes the peak: the same answer at any sub-step length.
class LongitudinalTyre {
public:
    LongitudinalTyre(const WheelFrictionCurve& curve, float load, float denominator)
        : curve_(curve), load_(load), denominator_(denominator) {}

    [[nodiscard]] float Force(float slip) const { return load_ * curve_.Evaluate(slip / denominator_); }

    // The slip velocity at the end of the sub-step and the force there.
    struct Solution {
        float slip;
        float force;
    };

    // From the slip s0 at the start of the sub-step, whose force the caller has already read.
    [[nodiscard]] Solution Solve(float s0, float force0, float a, float c) const {
        const float target = s0 + a;
        const float phi0 = s0 + c * force0 - target;
        if (phi0 == 0.0f) return {s0, force0};
        const float direction = phi0 < 0.0f ? 1.0f : -1.0f;
        // |F| never exceeds the curve's larger value, which bounds the root.
        const float bound =
            load_ * curve_.stiffness * std::max(std::fabs(curve_.extremumValue), std::fabs(curve_.asymptoteValue));
        const float far = target + direction * c * bound;
        // Between these joints the curve is monotonic; walk them from s0 until φ changes sign.
        const float e = curve_.extremumSlip * denominator_;
        const float as = curve_.asymptoteSlip * denominator_;
        const float joints[4] = {-as, -e, e, as};
        float lo = s0;
        float phiLo = phi0;
        for (int k = 0; k <= 4; ++k) {
            float hi = far;
            for (int j = 0; j < 4; ++j) {
                const float joint = direction > 0.0f ? joints[j] : joints[3 - j];
                if ((joint - lo) * direction > 0.0f && (joint - far) * direction < 0.0f) {
                    hi = joint;
                    break;
                }
            }
            const float phiHi = Phi(hi, c, target);
            if ((phiHi > 0.0f) != (phiLo > 0.0f) || phiHi == 0.0f || hi == far)
                return Bracketed(lo, hi, phiLo, c, target);
            lo = hi;
            phiLo = phiHi;
        }
        return {far, Force(far)};
    }

private:
    [[nodiscard]] float Phi(float s, float c, float target) const { return s + c * Force(s) - target; }

    // Newton's method kept inside a bracket [lo, hi] whose ends φ has opposite signs at. Each
    // new guess reads the curve once, for its force and for the slope the next guess needs.
    [[nodiscard]] Solution Bracketed(float lo, float hi, float phiLo, float c, float target) const {
        constexpr int kIterations = 12;
        constexpr float kTolerance = 1e-5f;  // m/s
        const bool risingAtLo = phiLo < 0.0f;
        float x = lo;
        float phi = phiLo;
        float force = 0.0f;
        float curveSlope = curve_.Slope(x / denominator_);
        for (int i = 0; i < kIterations; ++i) {
            const float slope = 1.0f + c * load_ * curveSlope / denominator_;
            float next = slope > 0.0f ? x - phi / slope : 0.5f * (lo + hi);
            if ((next - lo) * (next - hi) > 0.0f) next = 0.5f * (lo + hi);
            const float step = std::fabs(next - x);
            x = next;
            const WheelFrictionCurve::Reading reading = curve_.Read(x / denominator_);
            force = load_ * reading.value;
            curveSlope = reading.slope;
            phi = x + c * force - target;
            if (phi == 0.0f || step < kTolerance) break;
            if ((phi < 0.0f) == risingAtLo) {
                lo = x;
            } else {
                hi = x;
            }
        }
        return {x, force};
    }

    const WheelFrictionCurve& curve_;
    float load_;
    float denominator_;
};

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

void WheelCollider::SetAdaptiveSubsteps(bool adaptive) {
    Rigidbody* body = body_ ? body_ : gameObject().GetComponentInParent<Rigidbody>();
    if (!body) {
        Log::Warning("SetAdaptiveSubsteps on a wheel without a Rigidbody above it: ignored");
        return;
    }
    body->substeps_.adaptive = adaptive;
}

int WheelCollider::SubstepsFor(float speed) const {
    const Rigidbody::VehicleSubsteps& config = body_->substeps_;
    const int most = std::max(1, speed < config.speedThreshold ? config.stepsBelow : config.stepsAbove);
    if (!config.adaptive) return most;
    // The single implicit sub-step is exact while the tyre stays on the steep, nearly straight
    // start of its curves; past half the peak slip the curve bends, and a brake that has just
    // come on, holding and the slip ratio's low-speed floor all change the answer within a step.
    const bool calm = std::fabs(forwardSlipRatio_) < kCalmSlipShare * forwardFriction_.extremumSlip &&
                      std::fabs(sidewaysSlip_) < kCalmSlipShare * sidewaysFriction_.extremumSlip;
    const bool steadyBrake = brakeTorque_ == 0.0f || steadyBrakeSteps_ >= kSteadyBrakeSteps;
    const bool rolling = calm && steadyBrake && speed > kCalmAboveSpeed;
    // A wheel that stands still with no motor torque, on a car all but at rest, is held by its
    // brake or its rolling resistance: each sub-step only soaks up the last millimetres a
    // second of slip, which one implicit solve does as well as many. A standing start keeps
    // its sub-steps, since the motor torque it gets at the launch ends this.
    const bool standing = calm && angularVelocity_ == 0.0f && motorTorque_ == 0.0f && speed < kStandingSpeed;
    return rolling || standing ? 1 : most;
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

bool WheelCollider::AimGroundRay() {
    aimed_ = body_ && body_->inWorld_;
    if (!aimed_) return false;
    if (PoseVersion() != syncedVersion_) ComputeHubPose();
    const btTransform& chassis = body_->body_->getWorldTransform();
    rayRotation_ = ToGlm(chassis.getRotation());
    rayUp_ = rayRotation_ * kUp;
    rayFrom_ = ToGlm(chassis.getOrigin()) + rayRotation_ * (hubLocal_ - body_->centerOfMass_);
    rayTo_ = rayFrom_ - rayUp_ * (suspensionDistance_ + radius_);
    return true;
}

void WheelCollider::SenseGround() {
    grounded_ = false;
    load_ = 0.0f;
    groundCollider_ = nullptr;
    groundVelocity_ = glm::vec3(0.0f);
    if (!aimed_) {
        extension_ = suspensionDistance_;
        return;
    }
    const glm::vec3 up = rayUp_;
    const float reach = suspensionDistance_ + radius_;

    RaycastHit hit;
    if (!physics_->GroundQuery(rayFrom_, rayTo_, body_, hit)) {
        extension_ = suspensionDistance_;
        return;
    }
    grounded_ = true;
    contactPoint_ = hit.point;
    contactNormal_ = glm::dot(hit.normal, up) < 0.0f ? -hit.normal : hit.normal;
    groundCollider_ = hit.collider;
    if (const Rigidbody* ground = hit.collider->attachedRigidbody())
        groundVelocity_ = ground->GetPointVelocity(hit.point);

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
    steadyBrakeSteps_ = brakeTorque_ == previousBrakeTorque_ ? std::min(steadyBrakeSteps_ + 1, kSteadyBrakeSteps) : 0;
    previousBrakeTorque_ = brakeTorque_;
    const float inertia = Inertia();
    const bool pushesCar = grounded_ && body_ && !body_->kinematic_ && load_ > 0.0f;
    if (!pushesCar) {
        // Off the ground the wheel only answers its own torques.
        forwardSlip_ = forwardSlipRatio_ = sidewaysSlip_ = 0.0f;
        lastSubsteps_ = 1;
        angularVelocity_ = ResistSpin(angularVelocity_ + motorTorque_ * dt / inertia, brakeTorque_, dt, inertia);
        spinAngle_ = std::fmod(spinAngle_ + angularVelocity_ * dt, kTwoPi);
        if (spinAngle_ < 0.0f) spinAngle_ += kTwoPi;
        return;
    }

    btRigidBody& chassisBody = *body_->body_;
    const btTransform& chassis = chassisBody.getWorldTransform();
    // The car has not moved since the ground rays were aimed: only forces were added.
    const glm::quat& rotation = rayRotation_;
    const glm::vec3 com = ToGlm(chassis.getOrigin());
    chassisBody.applyForce(ToBt(contactNormal_ * load_), ToBt(contactPoint_ - com));

    const int substeps = SubstepsFor(glm::length(body_->Velocity()));
    lastSubsteps_ = substeps;
    const float h = dt / static_cast<float>(substeps);
    const glm::vec3 up = rayUp_;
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
        // Longitudinal: slip s = ω·r − v, solved at the end of the sub-step. The brake and the
        // rolling resistance oppose the way the wheel turns (or, standing, the way it is pushed)
        // and are part of the solve, so a braked wheel slows the car in the same sub-step.
        const float slip = omega * radius_ - longitudinal;
        const LongitudinalTyre tyre(forwardFriction_, load_, SlipDenominator(omega * radius_, longitudinal));
        const float slipForce = tyre.Force(slip);
        const float turning = omega != 0.0f ? omega : motorTorque_ - slipForce * radius_;
        const float against = turning > 0.0f ? -resisting : (turning < 0.0f ? resisting : 0.0f);
        const float wheelTorque = motorTorque_ + against;
        float fx = tyre.Solve(slip, slipForce, radius_ / inertia * wheelTorque * h, spinCoupling).force;
        float spinNext = omega + (wheelTorque - fx * radius_) * h / inertia;
        // The resisting torques stop the wheel but never turn it backwards; one that would
        // holds it still, and only the car moves against the tyre, through the slip the
        // stopped wheel leaves.
        const bool held =
            against == 0.0f ? std::fabs(motorTorque_ - slipForce * radius_) <= resisting : spinNext * turning <= 0.0f;
        if (held) fx = tyre.Solve(slip, slipForce, -omega * radius_, carCoupling).force;
        // Lateral: the tyre opposes the sideways slip velocity, implicitly around the start of
        // the sub-step (its slope is gentle against the car's whole share of mass).
        const WheelFrictionCurve::Reading sideways = sidewaysFriction_.Read(lateral);
        const float g = load_ * sideways.value;
        const float kl = load_ * std::max(0.0f, sideways.slope);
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
            spinNext = omega + (wheelTorque - fx * radius_) * h / inertia;
            omega = spinNext * turning <= 0.0f ? 0.0f : spinNext;
        }
        longitudinal += fx / share * h;
        lateral += fy / share * h;
        sumForward += fx;
        sumSide += fy;
    }
    angularVelocity_ = omega;
    forwardSlip_ = omega * radius_ - longitudinal;
    forwardSlipRatio_ = forwardSlip_ / SlipDenominator(omega * radius_, longitudinal);
    sidewaysSlip_ = lateral;
    spinAngle_ = std::fmod(spinAngle_ + omega * dt, kTwoPi);
    if (spinAngle_ < 0.0f) spinAngle_ += kTwoPi;

    const float inv = 1.0f / static_cast<float>(substeps);
    const glm::vec3 wheelCentre = rayFrom_ - up * extension_;
    chassisBody.applyForce(ToBt((forward * sumForward + side * sumSide) * inv), ToBt(wheelCentre - com));
}

}  // namespace engine
