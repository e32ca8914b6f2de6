/*
 * Ties an object's Transform to a Bullet body whose compound shape is built from colliders.
 * Settings made before the body exists are only stored, and CreateBody applies them. In a fixed
 * step BeforeStep takes in moves made from outside and AfterStep writes the simulated pose back;
 * Interpolate may then show a blend of the last two poses. A PoseVersion that differs from
 * syncedVersion_ means someone else moved the Transform, so each write here records the new
 * version. Bullet places a body by its centre of mass, the Transform by its origin, and
 * centerOfMass_ converts between the two.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// How each force mode reads its vector: scaled by the mass (or inertia) or not, and applied
// over the step as a force or at once as an impulse.
struct ForceModeRule {
    // True when the vector is per unit of mass: an Acceleration of 10 on a 2 kg body becomes a
    // force of 20.
    bool scaleByMass;
    bool instant;
};
// RuleOf indexes this table with the enumerator's integer value, so the rows must stay in the
// order of ForceMode.
constexpr ForceModeRule kForceModeRules[] = {
    /* Force          */ {false, false},
    /* Acceleration   */ {true, false},
    /* Impulse        */ {false, true},
    /* VelocityChange */ {true, true},
};
const ForceModeRule& RuleOf(ForceMode mode) { return kForceModeRules[static_cast<int>(mode)]; }

// A body with no volume to share its mass still needs an inertia: that of a 1 m cube.
constexpr float kShapelessUnitInertia = 1.0f / 6.0f;

}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    // Unregistered by OnDisable / OnDestroy; a body never leaves while still in the world.
    if (physics_) physics_->Unregister(*this);
}

void Rigidbody::OnEnable() {
    PhysicsWorld& physics = PhysicsWorld::Of(world());
    // Only the first enable creates the body; later ones find it still there.
    if (!body_) CreateBody();
    physics.Register(*this);
}

void Rigidbody::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void Rigidbody::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

void Rigidbody::CreateBody() {
    shape_ = std::make_unique<btCompoundShape>(false);
    // No motion state: poses are read from and written to the body directly. The unit inertia only
    // serves until ApplyMassProperties runs below.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape_.get(), btVector3(1, 1, 1));
    info.m_friction = 0.6f;
    info.m_restitution = 0.0f;
    // Bullet's own damping stays off because BeforeStep applies drag_ and angularDrag_; with both,
    // the body would be slowed twice.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(bullet::kBodyTag);
    // Nothing sleeps: wheel forces arrive from outside Bullet and would not wake a body.
    body_->setActivationState(DISABLE_DEACTIVATION);
    body_->setSleepingThresholds(0, 0);
    const Transform& t = transform();
    PlaceBody(t.Position(), t.Rotation(), true);
    ApplyMassProperties();
    ApplyContinuousDetection();
}

void Rigidbody::AddToWorld() {
    if (inWorld_ || !physics_) return;
    if (kinematic_) {
        body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    // Kinematic bodies share the dynamic group so that they, too, meet static triggers.
    physics_->Dynamics().addRigidBody(body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Bullet may give a body the world's gravity as it is added, so this body's own choice is
    // applied afterwards.
    ApplyGravity();
    body_->setActivationState(DISABLE_DEACTIVATION);
    inWorld_ = true;
}

void Rigidbody::RemoveFromWorld() {
    if (!inWorld_) return;
    physics_->Dynamics().removeRigidBody(body_.get());
    inWorld_ = false;
}

void Rigidbody::SetMass(float kilograms) {
    // Bullet takes zero mass to mean an immovable body, so zero or a negative value becomes 0.0001
    // kg.
    mass_ = std::max(kilograms, 1e-4f);
    if (body_) ApplyMassProperties();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    if (body_) ApplyGravity();
}

void Rigidbody::ApplyGravity() {
    if (useGravity_) {
        // The flag decides whether Bullet may later overwrite this body's gravity with the
        // world's, so it has to change together with the value.
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(physics_ ? ToBt(physics_->Gravity()) : btVector3(0, -9.81f, 0));
    } else {
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == kinematic_) return;
    kinematic_ = kinematic;
    if (!body_) return;
    const bool wasInWorld = inWorld_;
    // The body is out of the world while its flags and mass change, because Bullet sorts bodies by
    // them when they are added.
    RemoveFromWorld();
    if (kinematic_) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
    }
    ApplyMassProperties();
    ApplyContinuousDetection();
    // Bullet derives a kinematic body's velocity from the last step's pose.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    if (wasInWorld) AddToWorld();
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetection_ = mode;
    if (body_) ApplyContinuousDetection();
}

void Rigidbody::ApplyContinuousDetection() {
    // With a thinnest half-size of 0.2 m the threshold is 0.2 and the sphere's radius 0.1. Zero
    // switches the sweep off, as it is for kinematic bodies, which follow their target.
    const bool continuous = collisionDetection_ != CollisionDetectionMode::Discrete && !kinematic_;
    // Sweep once the body moves more than its thinnest half-size in a step; the swept
    // sphere stays inside the body so resting on the ground never counts as a hit.
    body_->setCcdMotionThreshold(continuous ? smallestHalfExtent_ : 0.0f);
    body_->setCcdSweptSphereRadius(continuous ? 0.5f * smallestHalfExtent_ : 0.0f);
}

void Rigidbody::ApplyMassProperties() {
    if (kinematic_) {
        // Zero mass keeps forces and contacts from moving the body. inertia_ keeps its last
        // dynamic value meanwhile.
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        body_->updateInertiaTensor();
        return;
    }
    // Mass shared by volume; each collider adds its own moments and its offset from the
    // centre of mass (parallel axes). Off-diagonal products are dropped: Bullet keeps
    // principal moments in the body's axes, which cars and boxes are built along.
    float volume = 0.0f;
    for (const Collider* c : shapeColliders_) volume += c->Volume();
    glm::mat3 tensor(0.0f);
    if (volume > 0.0f) {
        for (const Collider* c : shapeColliders_) {
            // A 12 kg body with colliders of volume 1 and 3 gives them 3 kg and 9 kg.
            const float m = mass_ * c->Volume() / volume;
            const glm::mat3 r = glm::mat3_cast(c->relativeRotation_);
            const glm::vec3 moments = c->UnitInertia() * m;
            glm::mat3 local(0.0f);
            local[0][0] = moments.x;
            local[1][1] = moments.y;
            local[2][2] = moments.z;
            const glm::vec3 d = c->relativePosition_ - centerOfMass_;
            // Parallel axis term: 2 kg at d = (0, 1, 0) adds 2 to the x and z moments and nothing
            // to y.
            const glm::mat3 parallel = m * (glm::dot(d, d) * glm::mat3(1.0f) - glm::outerProduct(d, d));
            // R · I · Rᵀ turns the collider's own moments into the body's axes before they are
            // summed.
            tensor += r * local * glm::transpose(r) + parallel;
        }
        inertia_ = glm::vec3(tensor[0][0], tensor[1][1], tensor[2][2]);
    } else {
        inertia_ = glm::vec3(mass_ * kShapelessUnitInertia);
    }
    // Bullet reads a zero moment as infinite and would not let the body turn about that axis.
    inertia_ = glm::max(inertia_, glm::vec3(1e-6f));
    body_->setMassProps(mass_, ToBt(inertia_));
    body_->updateInertiaTensor();
}

// Also renews everything derived from the colliders: the automatic centre of mass, the thinnest
// half-size, the mass properties and the sweep settings.
void Rigidbody::RebuildShape(const std::vector<Collider*>& colliders) {
    const bool wasInWorld = inWorld_;
    // Out and back in: Bullet drops the pairs and caches of the old shape with the body.
    RemoveFromWorld();
    while (shape_->getNumChildShapes() > 0) shape_->removeChildShapeByIndex(shape_->getNumChildShapes() - 1);
    shapeColliders_ = colliders;
    if (!centerOfMassSet_) {
        float volume = 0.0f;
        glm::vec3 centroid(0.0f);
        for (const Collider* c : shapeColliders_) {
            volume += c->Volume();
            centroid += c->Volume() * c->relativePosition_;
        }
        // Volumes 1 at x = 0 and 3 at x = 4 put the centre at x = 3. Without volume it falls back
        // to the origin.
        const glm::vec3 automatic = volume > 0.0f ? centroid / volume : glm::vec3(0.0f);
        if (automatic != centerOfMass_) {
            // Read the pose before centerOfMass_ changes: Position() depends on it, and the
            // Transform origin must not shift.
            const glm::vec3 position = Position();
            const glm::quat rotation = Rotation();
            centerOfMass_ = automatic;
            PlaceBody(position, rotation, false);
        }
    }
    // Used only when there are no colliders; otherwise the first one replaces it.
    smallestHalfExtent_ = 0.5f;
    bool first = true;
    for (Collider* c : shapeColliders_) {
        // Child poses are relative to the centre of mass, since that is the compound's origin.
        // Children go in list order, which ColliderAtChild relies on.
        shape_->addChildShape(ToBt(c->relativePosition_ - centerOfMass_, c->relativeRotation_), c->shape_.get());
        const float half = c->SmallestHalfExtent();
        smallestHalfExtent_ = first ? half : std::min(smallestHalfExtent_, half);
        first = false;
    }
    // A zero half-size would give a zero threshold and so switch continuous detection off.
    smallestHalfExtent_ = std::max(smallestHalfExtent_, 0.01f);
    body_->setCollisionShape(shape_.get());
    ApplyMassProperties();
    ApplyContinuousDetection();
    shapeDirty_ = false;
    if (wasInWorld) AddToWorld();
}

void Rigidbody::DropCollider(Collider& collider) {
    // The shape goes with its collider at once: the compound must never point at it after.
    // Bullet removes a child by moving the last one into its place; the list follows suit.
    for (int i = static_cast<int>(shapeColliders_.size()) - 1; i >= 0; --i) {
        // Going backwards is what makes removal safe here: the entry moved into the gap has
        // already been checked.
        if (shapeColliders_[static_cast<size_t>(i)] != &collider) continue;
        shape_->removeChildShapeByIndex(i);
        // Dropping A from [A, B, C] leaves [C, B], in the list as in the compound.
        shapeColliders_[static_cast<size_t>(i)] = shapeColliders_.back();
        shapeColliders_.pop_back();
    }
    shape_->recalculateLocalAabb();
    // Mass, inertia and centre still count the dropped collider until RebuildShape runs.
    shapeDirty_ = true;
    if (physics_) physics_->MarkStructureDirty();
}

Collider* Rigidbody::ColliderAtChild(int childIndex) const {
    // An index outside the list, such as -1, yields the first collider, or null when the body has
    // none.
    if (childIndex < 0 || childIndex >= static_cast<int>(shapeColliders_.size())) {
        return shapeColliders_.empty() ? nullptr : shapeColliders_.front();
    }
    return shapeColliders_[static_cast<size_t>(childIndex)];
}

glm::vec3 Rigidbody::Velocity() const { return body_ ? ToGlm(body_->getLinearVelocity()) : glm::vec3(0.0f); }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    // Ignored before the body exists and while it is kinematic; the value is not kept for later.
    if (body_ && !kinematic_) body_->setLinearVelocity(ToBt(velocity));
}

glm::vec3 Rigidbody::AngularVelocity() const { return body_ ? ToGlm(body_->getAngularVelocity()) : glm::vec3(0.0f); }

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    if (body_ && !kinematic_) body_->setAngularVelocity(ToBt(radiansPerSecond));
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    if (!body_) return glm::vec3(0.0f);
    // Bullet wants the offset from the centre of mass in world axes and returns v + ω × r:
    // spinning at (0, 2, 0), a point at offset (1, 0, 0) gains (0, 0, -2).
    return ToGlm(body_->getVelocityInLocalPoint(ToBt(worldPoint) - body_->getCenterOfMassPosition()));
}

void Rigidbody::SetCenterOfMass(const glm::vec3& local) {
    // From here on RebuildShape leaves the centre alone, until ResetCenterOfMass.
    centerOfMassSet_ = true;
    MoveCenterOfMass(local);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMassSet_ = false;
    // The old centre stays in use until the rebuild computes the centroid.
    shapeDirty_ = true;
    if (physics_) physics_->MarkStructureDirty();
}

void Rigidbody::MoveCenterOfMass(const glm::vec3& local) {
    if (!body_) {
        centerOfMass_ = local;
        return;
    }
    // The Transform origin stays where it is; the simulated point moves under it.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    centerOfMass_ = local;
    PlaceBody(position, rotation, false);
    // The children's offsets and the inertia were computed about the old centre, so the shape must
    // be rebuilt.
    shapeDirty_ = true;
    if (physics_) physics_->MarkStructureDirty();
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    return body_ ? ToGlm(body_->getCenterOfMassPosition()) : transform().TransformPoint(centerOfMass_);
}

glm::vec3 Rigidbody::InertiaTensor() const { return inertia_; }

glm::vec3 Rigidbody::Position() const {
    if (!body_) return transform().Position();
    const btTransform& t = body_->getWorldTransform();
    // Undoes the offset PlaceBody adds: with no rotation, a body at (0, 1, 0) whose centre is (0,
    // -0.5, 0) has its origin at (0, 1.5, 0).
    return ToGlm(t.getOrigin()) - ToGlm(t.getRotation()) * centerOfMass_;
}

glm::quat Rigidbody::Rotation() const {
    return body_ ? ToGlm(body_->getWorldTransform().getRotation()) : transform().Rotation();
}

void Rigidbody::PlaceBody(const glm::vec3& position, const glm::quat& rotation, bool resetHistory) {
    const glm::quat q = glm::normalize(rotation);
    const btTransform t = ToBt(position + q * centerOfMass_, q);
    body_->setWorldTransform(t);
    // Bullet's earlier pose jumps too, so the move is not taken for motion.
    body_->setInterpolationWorldTransform(t);
    if (resetHistory) {
        // Equal poses keep Interpolate from sliding the object across a teleport. Callers that
        // only shift the centre of mass pass false, as the origin stays put.
        previousPosition_ = currentPosition_ = position;
        previousRotation_ = currentRotation_ = q;
    }
    if (inWorld_) physics_->Dynamics().updateSingleAabb(body_.get());
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    targetPosition_ = position;
    // The first of the two Move calls fills in the other half from the current pose, so either may
    // be used alone or both in any order.
    if (!hasKinematicTarget_) targetRotation_ = Rotation();
    hasKinematicTarget_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    if (!hasKinematicTarget_) targetPosition_ = Position();
    targetRotation_ = rotation;
    hasKinematicTarget_ = true;
}

glm::vec3 Rigidbody::ScaledByMode(const glm::vec3& v, ForceMode mode) const {
    return RuleOf(mode).scaleByMass ? v * mass_ : v;
}

glm::vec3 Rigidbody::AngularScaledByMode(const glm::vec3& v, ForceMode mode) const {
    if (!RuleOf(mode).scaleByMass) return v;
    // World inertia tensor × angular quantity: R · I · Rᵀ · v.
    const glm::quat r = Rotation();
    // inertia_ is in body axes: the vector is turned into them, scaled per axis and turned back.
    return r * (inertia_ * (glm::inverse(r) * v));
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!body_ || kinematic_) return;
    const glm::vec3 f = ScaledByMode(force, mode);
    // An impulse changes the velocity at once; a force is gathered and acts over the next step.
    if (RuleOf(mode).instant) {
        body_->applyCentralImpulse(ToBt(f));
    } else {
        body_->applyCentralForce(ToBt(f));
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    AddForce(Rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    if (!body_ || kinematic_) return;
    const glm::vec3 f = ScaledByMode(force, mode);
    // The arm runs from the centre of mass, not the Transform origin; a force through the centre
    // causes no spin.
    const btVector3 arm = ToBt(worldPoint) - body_->getCenterOfMassPosition();
    if (RuleOf(mode).instant) {
        body_->applyImpulse(ToBt(f), arm);
    } else {
        body_->applyForce(ToBt(f), arm);
    }
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    if (!body_ || kinematic_) return;
    const glm::vec3 t = AngularScaledByMode(torque, mode);
    if (RuleOf(mode).instant) {
        body_->applyTorqueImpulse(ToBt(t));
    } else {
        body_->applyTorque(ToBt(t));
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    AddTorque(Rotation() * localTorque, mode);
}

unsigned Rigidbody::PoseVersion() const { return bullet::ChainVersion(transform(), nullptr); }

void Rigidbody::BeforeStep(float dt) {
    if (PoseVersion() != syncedVersion_) {
        // Game code moved the Transform: a dynamic body jumps there keeping its velocity, a
        // kinematic one travels there during this step.
        const Transform& t = transform();
        if (kinematic_) {
            // Replaces a target set earlier through MovePosition or MoveRotation. For a dynamic
            // body it is the other way round: the target is placed last and wins.
            MovePosition(t.Position());
            MoveRotation(t.Rotation());
        } else {
            PlaceBody(t.Position(), t.Rotation(), true);
        }
        syncedVersion_ = PoseVersion();
    }
    if (kinematic_) {
        if (hasKinematicTarget_) {
            const glm::quat q = glm::normalize(targetRotation_);
            // PlaceBody is not used here because it would also move Bullet's earlier pose, and the
            // body would get no velocity from the move.
            body_->setWorldTransform(ToBt(targetPosition_ + q * centerOfMass_, q));
            hasKinematicTarget_ = false;
        }
    } else {
        if (hasKinematicTarget_) {
            PlaceBody(targetPosition_, targetRotation_, true);
            hasKinematicTarget_ = false;
        }
        // Dividing, rather than subtracting, means that even large drag cannot reverse the motion.
        // Drag 5 at dt 0.02 gives 1 / 1.1, so 10 m/s becomes about 9.09.
        body_->setLinearVelocity(body_->getLinearVelocity() * (1.0f / (1.0f + drag_ * dt)));
        body_->setAngularVelocity(body_->getAngularVelocity() * (1.0f / (1.0f + angularDrag_ * dt)));
    }
    // Taken after any teleport, so that a dynamic body's jump does not count as distance travelled
    // in the step.
    stepStartCentre_ = ToGlm(body_->getCenterOfMassPosition());
    stepStartVelocity_ = Velocity();
    stepStartAngularVelocity_ = AngularVelocity();
}

void Rigidbody::AfterStep() {
    if (!kinematic_) {
        const btVector3 w = body_->getAngularVelocity();
        const float speed = w.length();
        // Keeps the axis and shortens only the speed: 14 rad/s with a limit of 7 is halved.
        if (speed > maxAngularVelocity_ && speed > 0.0f) body_->setAngularVelocity(w * (maxAngularVelocity_ / speed));
    }
    // Shift the history before reading the new pose, or both ends of the interpolation would be
    // the same.
    previousPosition_ = currentPosition_;
    previousRotation_ = currentRotation_;
    currentPosition_ = Position();
    currentRotation_ = Rotation();
    transform().SetPositionAndRotation(currentPosition_, currentRotation_);
    // Must follow the write above; otherwise the next BeforeStep would take this pose for a move
    // by game code.
    syncedVersion_ = PoseVersion();
}

void Rigidbody::Interpolate(float alpha) {
    if (PoseVersion() != syncedVersion_) return;  // game code's move wins
    // Alpha 0 shows the previous pose and 1 the current one, so the object is drawn slightly
    // behind the simulation.
    const glm::vec3 p = glm::mix(previousPosition_, currentPosition_, alpha);
    const glm::quat q = glm::slerp(previousRotation_, currentRotation_, alpha);
    transform().SetPositionAndRotation(p, q);
    // Marks the blended pose as our own, so BeforeStep does not feed it back; the body itself
    // stays at its simulated pose.
    syncedVersion_ = PoseVersion();
}

}  // namespace engine
