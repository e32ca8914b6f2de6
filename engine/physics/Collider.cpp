/*
 * Keeps a collider's presence in the Bullet world in step with its component. Enabling registers
 * it with the PhysicsWorld, while disabling, destroying or destructing it unregisters it if it
 * still has one. Placement records how it currently takes part, and Detach undoes that by kind.
 * Static colliders and triggers get a Bullet object of their own through PlaceStandalone, which
 * needs shape_ built beforehand.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using bullet::ToBt;

Collider::Collider() = default;

Collider::~Collider() {
    if (physics_) physics_->Unregister(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(world()).Register(*this); }

void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}

void Collider::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (placement_ != Placement::None || !physics_ || !CanMove()) return body_;
    // Not placed yet (added this frame): answer as the next step will place it.
    return physics_->NearestBody(transform());
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    isTrigger_ = isTrigger;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Set before the early return, so a change made while unregistered is still remembered.
    shapeDirty_ = true;
    if (!physics_) return;
    Detach();
    physics_->MarkStructureDirty();
}

void Collider::Detach() {
    switch (placement_) {
        case Placement::Static:
        case Placement::Trigger:
            // The Bullet world holds a plain pointer, so the object must leave it before being
            // freed.
            physics_->Dynamics().removeCollisionObject(object_.get());
            object_.reset();
            break;
        case Placement::BodyPart: body_->DropCollider(*this); break;
        case Placement::None: break;
    }
    placement_ = Placement::None;
    body_ = nullptr;
}

void Collider::PlaceStandalone(Placement placement, Rigidbody* body) {
    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setUserPointer(this);
    object_->setUserIndex(bullet::kColliderTag);
    object_->setFriction(0.6f);
    object_->setRestitution(0.0f);
    int flags = isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    int group = btBroadphaseProxy::StaticFilter;
    // The XOR clears the static bit from the full mask, so static objects are not paired with each
    // other.
    int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (body) {
        // A trigger riding on a body: moved every step, never touching its own body.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
        object_->setActivationState(DISABLE_DEACTIVATION);
        object_->setIgnoreCollisionCheck(body->body_.get(), true);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // Static objects need no bounds refresh every step; a move refreshes them.
        object_->setActivationState(ISLAND_SLEEPING);
    }
    object_->setCollisionFlags(flags);
    placement_ = placement;
    body_ = body;
    // Needs body_ set first, as it selects the pose formula, and must precede the add, which takes
    // its bounds from this pose.
    UpdateStandalonePose();
    physics_->Dynamics().addCollisionObject(object_.get(), group, mask);
}

void Collider::UpdateStandalonePose() {
    btTransform t;
    if (body_) {
        const glm::quat r = body_->Rotation();
        // With the body at (10,0,0) turned 90° about Y, a relative (0,0,1) lands at (11,0,0).
        t = ToBt(body_->Position() + r * relativePosition_, r * relativeRotation_);
    } else {
        t = ToBt(transform().TransformPoint(ShapeCenter()), transform().Rotation());
    }
    object_->setWorldTransform(t);
    object_->setInterpolationWorldTransform(t);
    // No broadphase handle exists until the object is added, so the first call from
    // PlaceStandalone skips this.
    if (object_->getBroadphaseHandle()) physics_->Dynamics().updateSingleAabb(object_.get());
}

void Collider::ComputeRelativePose(const Transform* bodyTransform) {
    const glm::vec3 worldPosition = transform().TransformPoint(ShapeCenter());
    const glm::quat worldRotation = transform().Rotation();
    if (!bodyTransform) {
        relativePosition_ = worldPosition;
        relativeRotation_ = worldRotation;
        return;
    }
    const glm::quat inverse = glm::inverse(bodyTransform->Rotation());
    // The body's scale is not divided out: an offset of 1 under a scale of 2 is stored as 2,
    // matching UpdateStandalonePose, which applies no scale.
    relativePosition_ = inverse * (worldPosition - bodyTransform->Position());
    relativeRotation_ = glm::normalize(inverse * worldRotation);
}

unsigned Collider::PoseVersion() const {
    // Stopping at the body leaves its own motion out; without a body the sum runs to the root.
    return bullet::ChainVersion(transform(), body_ ? &body_->transform() : nullptr);
}

}  // namespace engine
