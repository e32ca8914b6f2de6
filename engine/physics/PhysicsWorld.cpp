#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BulletBridge.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// A new contact counts from this separation (m): Bullet keeps points a little before the
// shapes meet, and a resting box hovers within a millimetre or two of its support.
constexpr float kTouchDistance = 0.01f;
// A pair that touches stays touching while Bullet keeps any point for it (its contact
// breaking threshold), so a resting contact that jitters never starts again.
constexpr float kKeepDistance = 0.02f;
// Triggers report real overlap only.
constexpr float kTriggerDistance = 0.0f;
// Rays longer than this are cut: Bullet works in floats.
constexpr float kLongestRay = 1.0e5f;

// Bullet pushes bodies out of overlaps with a separate "push" velocity (split impulse) that
// moves them without adding momentum. Capping that push per body is what the
// maximum-depenetration velocity asks for: an overlapping body leaves at most that fast.
class DepenetrationCappedSolver : public btSequentialImpulseConstraintSolver {
protected:
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override {
        for (int i = 0; i < m_tmpSolverBodyPool.size(); ++i) {
            btSolverBody& solverBody = m_tmpSolverBodyPool[i];
            const Rigidbody* body = bullet::BodyOf(solverBody.m_originalBody);
            if (!body) continue;
            const btScalar cap = body->MaxDepenetrationVelocity();
            const btScalar speed = solverBody.m_pushVelocity.length();
            if (speed > cap && speed > 0) {
                const btScalar scale = cap / speed;
                solverBody.m_pushVelocity *= scale;
                solverBody.m_turnVelocity *= scale;
            }
        }
        return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies, info);
    }
};

bool IsDynamic(const Collider* c) {
    const Rigidbody* body = c->attachedRigidbody();
    return body && !body->IsKinematic();
}

bool InLayerMask(const Collider* c, int layerMask) {
    const int layer = c->gameObject().Layer();
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

}  // namespace

Collider* bullet::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (Collider* c = bullet::StandaloneColliderOf(object)) return c;
    if (const Rigidbody* body = bullet::BodyOf(object)) return body->ColliderAtChild(childIndex);
    return nullptr;
}

namespace {

// Closest hit that passes the layer mask, skipping triggers unless asked and, for wheels,
// every collider of their own car.
class FilteredRay : public btCollisionWorld::ClosestRayResultCallback {
public:
    FilteredRay(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers, const Rigidbody* ignore)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask), hitTriggers_(hitTriggers), ignore_(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!hitTriggers_ && !object->hasContactResponse()) return false;
        if (ignore_) {
            if (bullet::BodyOf(object) == ignore_) return false;
            if (const Collider* c = bullet::StandaloneColliderOf(object); c && c->attachedRigidbody() == ignore_)
                return false;
        }
        if (const Collider* c = bullet::StandaloneColliderOf(object); c && !InLayerMask(c, layerMask_)) return false;
        return ClosestRayResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = bullet::ColliderOf(result.m_collisionObject, child);
        if (!c || !InLayerMask(c, layerMask_)) return m_closestHitFraction;
        if (!hitTriggers_ && c->IsTrigger()) return m_closestHitFraction;
        collider = c;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    Collider* collider = nullptr;

private:
    int layerMask_;
    bool hitTriggers_;
    const Rigidbody* ignore_;
};

// What a fast body's sweep may hit: anything solid but itself and its own colliders, and
// only surfaces it moves into (sliding along the road is no hit).
class SweepFilter : public btCollisionWorld::ClosestConvexResultCallback {
public:
    SweepFilter(const btVector3& from, const btVector3& to, const Rigidbody* self)
        : ClosestConvexResultCallback(from, to), self_(self), motion_(to - from) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object->hasContactResponse() || bullet::BodyOf(object) == self_) return false;
        if (const Collider* c = bullet::StandaloneColliderOf(object); c && c->attachedRigidbody() == self_)
            return false;
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btVector3 normal =
            normalInWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(motion_) >= 0) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const Rigidbody* self_;
    btVector3 motion_;
};

// A solid object a wheel's ground ray may hit: the same filter as FilteredRay with every
// layer and no triggers, minus the wheel's own car.
bool IsGroundCandidate(const btCollisionObject* object, const Rigidbody* ignore) {
    if (!object->hasContactResponse()) return false;
    if (ignore) {
        if (bullet::BodyOf(object) == ignore) return false;
        if (const Collider* c = bullet::StandaloneColliderOf(object); c && c->attachedRigidbody() == ignore)
            return false;
    }
    return true;
}

// Where the segment from + t·(to − from), t in [0, 1], enters a box of these half extents
// centred on the origin of its own frame; the normal is the face it enters by. A segment that
// starts inside the box hits at t = 0 on the face nearest behind it, as Bullet's cast does.
bool SegmentEntersBox(const btVector3& from, const btVector3& to, const btVector3& half, btScalar& t,
                      btVector3& normal) {
    const btVector3 d = to - from;
    btScalar enter = -BT_LARGE_FLOAT;
    btScalar leave = BT_LARGE_FLOAT;
    int face = -1;
    btScalar faceSign = 1;
    for (int axis = 0; axis < 3; ++axis) {
        if (btFabs(d[axis]) < SIMD_EPSILON) {
            if (from[axis] < -half[axis] || from[axis] > half[axis]) return false;
            continue;
        }
        const btScalar inverse = btScalar(1) / d[axis];
        btScalar near = (-half[axis] - from[axis]) * inverse;
        btScalar far = (half[axis] - from[axis]) * inverse;
        btScalar sign = -1;
        if (near > far) {
            std::swap(near, far);
            sign = 1;
        }
        if (near > enter) {
            enter = near;
            face = axis;
            faceSign = sign;
        }
        leave = std::min(leave, far);
        if (enter > leave || leave < 0) return false;
    }
    if (face < 0 || enter > 1) return false;
    t = std::max<btScalar>(enter, 0);
    normal = btVector3(0, 0, 0);
    normal[face] = faceSign;
    return true;
}

bool SegmentCrossesPlane(const btVector3& from, const btVector3& to, const btStaticPlaneShape& plane, btScalar& t,
                         btVector3& normal) {
    const btVector3& n = plane.getPlaneNormal();
    const btScalar a = n.dot(from) - plane.getPlaneConstant();
    const btScalar b = n.dot(to) - plane.getPlaneConstant();
    if ((a >= 0) == (b >= 0)) return false;
    t = a / (a - b);
    // Facing the ray's start, from whichever side it comes.
    normal = a >= 0 ? n : -n;
    return true;
}

// The ground under the wheels. Roads are boxes and planes, so those are hit exactly in their own
// frame rather than by Bullet's general convex cast; any other shape still goes through Bullet.
class GroundRay : public btBroadphaseRayCallback {
public:
    GroundRay(const btVector3& from, const btVector3& to, const Rigidbody* ignore)
        : from_(from), to_(to), ignore_(ignore) {
        btVector3 direction = to - from;
        const btScalar length = direction.length();
        direction /= length;
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : btScalar(1) / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (fraction_ == 0) return false;
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!IsGroundCandidate(object, ignore_)) return true;
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        if (TryExact(object, shape, pose, -1)) return true;
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            bool exact = true;
            for (int i = 0; i < compound->getNumChildShapes() && exact; ++i) {
                exact = compound->getChildShape(i)->getShapeType() == BOX_SHAPE_PROXYTYPE;
            }
            if (exact) {
                for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                    TryExact(object, compound->getChildShape(i), pose * compound->getChildTransform(i), i);
                }
                return true;
            }
        }
        FilteredRay ray(from_, to_, -1, false, ignore_);
        ray.m_closestHitFraction = fraction_;
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                        btTransform(btQuaternion::getIdentity(), to_),
                                        const_cast<btCollisionObject*>(object), shape, pose, ray);
        if (ray.hasHit() && ray.collider && ray.m_closestHitFraction < fraction_) {
            fraction_ = ray.m_closestHitFraction;
            normal_ = ray.m_hitNormalWorld;
            collider_ = ray.collider;
        }
        return true;
    }

    [[nodiscard]] bool Hit(RaycastHit& hit) const {
        if (!collider_) return false;
        hit.point = ToGlm(from_.lerp(to_, fraction_));
        hit.normal = glm::normalize(ToGlm(normal_));
        hit.distance = fraction_ * (to_ - from_).length();
        hit.collider = collider_;
        return true;
    }

private:
    // Boxes and planes; false for any other shape.
    bool TryExact(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& pose, int child) {
        const int type = shape->getShapeType();
        if (type != BOX_SHAPE_PROXYTYPE && type != STATIC_PLANE_PROXYTYPE) return false;
        const btTransform inverse = pose.inverse();
        const btVector3 from = inverse * from_;
        const btVector3 to = inverse * to_;
        btScalar t = 0;
        btVector3 normal;
        const bool hit =
            type == BOX_SHAPE_PROXYTYPE
                ? SegmentEntersBox(from, to, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), t,
                                   normal)
                : SegmentCrossesPlane(from, to, *static_cast<const btStaticPlaneShape*>(shape), t, normal);
        if (!hit || t >= fraction_) return true;
        Collider* c = bullet::ColliderOf(object, child);
        if (!c || c->IsTrigger()) return true;
        fraction_ = t;
        normal_ = pose.getBasis() * normal;
        collider_ = c;
        return true;
    }

    btVector3 from_;
    btVector3 to_;
    const Rigidbody* ignore_;
    btScalar fraction_ = 1;
    btVector3 normal_{0, 1, 0};
    Collider* collider_ = nullptr;
};

// Every solid object whose bounds meet a box: what the wheels of one car may stand on.
class GroundCandidates : public btBroadphaseAabbCallback {
public:
    GroundCandidates(std::vector<const btBroadphaseProxy*>& out, const Rigidbody* ignore)
        : out_(out), ignore_(ignore) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (IsGroundCandidate(static_cast<const btCollisionObject*>(proxy->m_clientObject), ignore_))
            out_.push_back(proxy);
        return true;
    }

private:
    std::vector<const btBroadphaseProxy*>& out_;
    const Rigidbody* ignore_;
};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, about 4.4 MB
// written through at construction, for every world. A race touches a few dozen pairs; past
// the pools Bullet allocates from the heap, so smaller pools change nothing but memory.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

struct PhysicsWorld::Backend {
    btDefaultCollisionConfiguration configuration{PoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    DepenetrationCappedSolver solver;
    btDiscreteDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &configuration};
};

PhysicsWorld::PhysicsWorld() : PhysicsWorld(World::Current()) {}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), backend_(std::make_unique<Backend>()) {
    btDiscreteDynamicsWorld& d = backend_->dynamics;
    d.setGravity(ToBt(gravity_));
    // Static objects keep their bounds until they are moved; bodies refresh theirs.
    d.setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = d.getSolverInfo();
    info.m_splitImpulse = 1;
    // Every overlap is resolved by the capped push, never by adding velocity.
    info.m_splitImpulsePenetrationThreshold = 0.0f;
    bodies_.reserve(16);
    colliders_.reserve(64);
    wheels_.reserve(16);
    previousPairs_.reserve(64);
    currentPairs_.reserve(64);
    enters_.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
    // Normally empty: components leave in OnDestroy, before the world drops its subsystems.
    while (!wheels_.empty()) Unregister(*wheels_.back());
    while (!colliders_.empty()) Unregister(*colliders_.back());
    while (!bodies_.empty()) Unregister(*bodies_.back());
}

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* physics = world.GetSubsystem<PhysicsWorld>()) return *physics;
    return world.AddSubsystem<PhysicsWorld>(world);
}

btDiscreteDynamicsWorld& PhysicsWorld::Dynamics() { return backend_->dynamics; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    gravity_ = gravity;
    backend_->dynamics.setGravity(ToBt(gravity));
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.physics_ == this) return;
    body.physics_ = this;
    bodies_.push_back(&body);
    const Transform& t = body.transform();
    body.PlaceBody(t.Position(), t.Rotation(), true);
    body.syncedVersion_ = body.PoseVersion();
    body.AddToWorld();
    // Colliders below it now move with it instead of standing still (next sync).
    body.shapeDirty_ = true;
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    if (body.physics_ != this) return;
    for (Collider* c : colliders_) {
        if (c->body_ == &body) c->Detach();
    }
    for (WheelCollider* w : wheels_) {
        if (w->body_ == &body) w->body_ = nullptr;
    }
    body.RemoveFromWorld();
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
    body.physics_ = nullptr;
    structureDirty_ = true;
}

void PhysicsWorld::Register(Collider& collider) {
    if (collider.physics_ == this) return;
    collider.physics_ = this;
    colliders_.push_back(&collider);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    if (collider.physics_ != this) return;
    collider.Detach();
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
    ForgetPairsOf(&collider);
    for (PendingEnter& e : enters_) {
        if (e.self == &collider || e.other == &collider) e.self = e.other = nullptr;
    }
    for (WheelCollider* w : wheels_) {
        if (w->groundCollider_ == &collider) w->groundCollider_ = nullptr;
    }
    collider.physics_ = nullptr;
    structureDirty_ = true;
}

void PhysicsWorld::Register(WheelCollider& wheel) {
    if (wheel.physics_ == this) return;
    wheel.physics_ = this;
    wheels_.push_back(&wheel);
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(WheelCollider& wheel) {
    if (wheel.physics_ != this) return;
    wheels_.erase(std::remove(wheels_.begin(), wheels_.end(), &wheel), wheels_.end());
    wheel.body_ = nullptr;
    wheel.groundCollider_ = nullptr;
    wheel.physics_ = nullptr;
}

Rigidbody* PhysicsWorld::NearestBody(const Transform& t) const {
    // A Rigidbody that is disabled (not in this world) leaves its colliders static, as if
    // it were absent.
    for (const Transform* p = &t; p; p = p->Parent()) {
        if (Rigidbody* body = p->gameObject().GetComponent<Rigidbody>()) return body->physics_ == this ? body : nullptr;
    }
    return nullptr;
}

void PhysicsWorld::SyncStructure() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    using Placement = Collider::Placement;
    for (Collider* c : colliders_) {
        Rigidbody* body = c->CanMove() ? NearestBody(c->transform()) : nullptr;
        const Placement want = c->isTrigger_ ? Placement::Trigger : (body ? Placement::BodyPart : Placement::Static);
        const bool needsShape = !c->shape_ || c->shapeDirty_;
        if (c->placement_ == want && c->body_ == body && !needsShape) continue;
        c->Detach();
        if (needsShape) {
            c->shape_ = c->CreateShape();
            c->shapeDirty_ = false;
        }
        c->ComputeRelativePose(body ? &body->transform() : nullptr);
        if (want == Placement::BodyPart) {
            c->placement_ = Placement::BodyPart;
            c->body_ = body;
            body->shapeDirty_ = true;
        } else {
            c->PlaceStandalone(want, body);
        }
        c->syncedVersion_ = c->PoseVersion();
    }
    for (Rigidbody* body : bodies_) {
        if (!body->shapeDirty_) continue;
        scratchColliders_.clear();
        for (Collider* c : colliders_) {
            if (c->placement_ == Placement::BodyPart && c->body_ == body) scratchColliders_.push_back(c);
        }
        body->RebuildShape(scratchColliders_);
    }
    for (WheelCollider* w : wheels_) {
        w->body_ = NearestBody(w->transform());
        w->ComputeHubPose();
    }
}

void PhysicsWorld::SyncPoses() {
    using Placement = Collider::Placement;
    for (Collider* c : colliders_) {
        if (c->placement_ == Placement::None || c->PoseVersion() == c->syncedVersion_) continue;
        if (c->body_) {
            // Moved within its body: the body's shape (or the trigger's offset) is rebuilt.
            c->ShapeChanged();
        } else {
            c->ComputeRelativePose(nullptr);
            c->UpdateStandalonePose();
            c->syncedVersion_ = c->PoseVersion();
        }
    }
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt <= 0.0f) return;
    ++stepCount_;
    SyncPoses();
    SyncStructure();
    for (Rigidbody* body : bodies_) body->BeforeStep(dt);
    for (Collider* c : colliders_) {
        if (c->placement_ == Collider::Placement::Trigger && c->body_) c->UpdateStandalonePose();
    }
    StepWheels(dt);
    backend_->dynamics.stepSimulation(dt, 0, dt);
    SweepFastBodies();
    for (Rigidbody* body : bodies_) {
        body->AfterStep();
        backend_->dynamics.updateSingleAabb(body->body_.get());
    }
    // Riding triggers follow at once, so queries between steps find them with their body.
    for (Collider* c : colliders_) {
        if (c->placement_ == Collider::Placement::Trigger && c->body_) c->UpdateStandalonePose();
    }
    CollectContacts();
    DispatchEnters();
}

void PhysicsWorld::SweepFastBodies() {
    // Bullet's own swept test skips compound shapes, and every body here is one; so the
    // sweep of the continuous modes is done here, with the same sphere Bullet would use.
    for (Rigidbody* body : bodies_) {
        if (!body->inWorld_ || body->kinematic_ || body->collisionDetection_ == CollisionDetectionMode::Discrete)
            continue;
        btRigidBody& rb = *body->body_;
        const btVector3 from = ToBt(body->stepStartCentre_);
        const btVector3 to = rb.getCenterOfMassPosition();
        const btVector3 motion = to - from;
        if (motion.length2() <= rb.getCcdSquareMotionThreshold()) continue;
        const btSphereShape sphere(rb.getCcdSweptSphereRadius());
        SweepFilter sweep(from, to, body);
        backend_->dynamics.convexSweepTest(&sphere, btTransform(rb.getOrientation(), from),
                                           btTransform(rb.getOrientation(), to), sweep);
        if (!sweep.hasHit()) continue;
        // Stop at the surface with the velocity into it taken out; the contact solver
        // takes over from there in the next step.
        btTransform t = rb.getWorldTransform();
        t.setOrigin(from + motion * sweep.m_closestHitFraction);
        rb.setWorldTransform(t);
        rb.setInterpolationWorldTransform(t);
        const btVector3 normal = sweep.m_hitNormalWorld.normalized();
        const btVector3 v = rb.getLinearVelocity();
        const btScalar into = v.dot(normal);
        if (into < 0) rb.setLinearVelocity(v - normal * into);
    }
}

void PhysicsWorld::StepWheels(float dt) {
    SyncStructure();
    for (Rigidbody* body : bodies_) body->groundedWheels_ = 0;
    GatherGround();
    for (WheelCollider* w : wheels_) {
        w->SenseGround();
        if (w->grounded_ && w->body_) ++w->body_->groundedWheels_;
    }
    for (WheelCollider* w : wheels_) w->Drive(dt);
}

void PhysicsWorld::GatherGround() {
    groundSpans_.clear();
    groundProxies_.clear();
    for (WheelCollider* w : wheels_) {
        if (!w->AimGroundRay()) continue;
        const glm::vec3 low = glm::min(w->rayFrom_, w->rayTo_);
        const glm::vec3 high = glm::max(w->rayFrom_, w->rayTo_);
        auto span = std::find_if(groundSpans_.begin(), groundSpans_.end(),
                                 [w](const GroundSpan& g) { return g.body == w->body_; });
        if (span == groundSpans_.end()) {
            groundSpans_.push_back({w->body_, low, high, 0, 0});
        } else {
            span->low = glm::min(span->low, low);
            span->high = glm::max(span->high, high);
        }
    }
    // The broadphase hands back its leaves in the order of its tree whatever the query, so each
    // ray meets the objects it crosses in the order a ray query of its own would: ties between
    // flush road boxes go the same way.
    constexpr float kSlack = 0.001f;  // m: bounds that only touch the rays still count
    btBroadphaseInterface& broadphase = *backend_->dynamics.getBroadphase();
    for (GroundSpan& span : groundSpans_) {
        span.begin = groundProxies_.size();
        GroundCandidates candidates(groundProxies_, span.body);
        broadphase.aabbTest(ToBt(span.low - glm::vec3(kSlack)), ToBt(span.high + glm::vec3(kSlack)), candidates);
        span.end = groundProxies_.size();
    }
}

void PhysicsWorld::AfterUpdate(float, float) {
    const Clock& clock = world_.clock();
    const float alpha = clock.fixedDeltaTime > 0
                            ? std::clamp(static_cast<float>(clock.fixedAccumulator / clock.fixedDeltaTime), 0.0f, 1.0f)
                            : 1.0f;
    for (Rigidbody* body : bodies_) {
        if (body->interpolation_ == RigidbodyInterpolation::Interpolate) body->Interpolate(alpha);
    }
}

namespace {}  // namespace

glm::vec3 PhysicsWorld::ApproachVelocity(const Collider* c, const glm::vec3& point) {
    const Rigidbody* body = c->body_;
    if (!body) return glm::vec3(0.0f);
    return body->stepStartVelocity_ + glm::cross(body->stepStartAngularVelocity_, point - body->stepStartCentre_);
}

void PhysicsWorld::CollectContacts() {
    currentPairs_.clear();
    enters_.clear();
    btCollisionDispatcher& dispatcher = backend_->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            Collider* c0 = bullet::ColliderOf(m->getBody0(), pt.m_index0);
            Collider* c1 = bullet::ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const bool trigger = c0->isTrigger_ || c1->isTrigger_;
            // Solid contacts count only when something can be pushed: a kinematic or
            // static pair overlaps without colliding.
            if (!trigger && !IsDynamic(c0) && !IsDynamic(c1)) continue;
            const ContactPair key = c0 < c1 ? ContactPair{c0, c1} : ContactPair{c1, c0};
            const bool known = std::binary_search(previousPairs_.begin(), previousPairs_.end(), key);
            const float limit = known ? kKeepDistance : (trigger ? kTriggerDistance : kTouchDistance);
            if (pt.getDistance() > limit) continue;
            if (std::find(currentPairs_.begin(), currentPairs_.end(), key) != currentPairs_.end()) continue;
            currentPairs_.push_back(key);
            if (known) continue;
            const glm::vec3 point = 0.5f * (ToGlm(pt.getPositionWorldOnA()) + ToGlm(pt.getPositionWorldOnB()));
            // Bullet's normal points from body 1 towards body 0.
            const glm::vec3 normal = ToGlm(pt.m_normalWorldOnB);
            const glm::vec3 relative = ApproachVelocity(c0, point) - ApproachVelocity(c1, point);
            enters_.push_back({c0, c1, point, normal, relative, trigger});
            enters_.push_back({c1, c0, point, -normal, -relative, trigger});
        }
    }
    std::sort(currentPairs_.begin(), currentPairs_.end());
    previousPairs_.swap(currentPairs_);
}

void PhysicsWorld::DispatchEnters() {
    // By index and by copy: a handler may disable a collider, which clears its entries here.
    for (size_t i = 0; i < enters_.size(); ++i) {
        const PendingEnter e = enters_[i];
        Deliver(e);
    }
    enters_.clear();
}

void PhysicsWorld::Deliver(const PendingEnter& e) {
    if (!e.self || !e.other) return;
    Collider& self = *e.self;
    Collider& other = *e.other;
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.body_;
    collision.point = e.point;
    collision.normal = e.normal;
    collision.relativeVelocity = e.relativeVelocity;
    GameObject* targets[2] = {&self.gameObject(), self.body_ ? &self.body_->gameObject() : nullptr};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* target : targets) {
        if (!target) continue;
        const auto& components = target->Components();
        // Handlers may add components (the vector grows) or disable either collider.
        for (size_t k = 0; k < components.size(); ++k) {
            if (self.physics_ != this || other.physics_ != this) return;
            Component* component = components[k].get();
            if (component->IsDestroyPending()) continue;
            if (e.trigger) {
                component->OnTriggerEnter(other);
            } else {
                component->OnCollisionEnter(collision);
            }
        }
    }
}

void PhysicsWorld::ForgetPairsOf(const Collider* collider) {
    auto involves = [collider](const ContactPair& p) { return p.a == collider || p.b == collider; };
    previousPairs_.erase(std::remove_if(previousPairs_.begin(), previousPairs_.end(), involves), previousPairs_.end());
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                           int layerMask, bool hitTriggers) {
    hit = RaycastHit{};
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    SyncPoses();
    SyncStructure();
    const float distance = std::min(maxDistance, kLongestRay);
    return RayQuery(origin, origin + direction * (distance / length), layerMask, hitTriggers, nullptr, hit);
}

bool PhysicsWorld::GroundQuery(const glm::vec3& from, const glm::vec3& to, const Rigidbody* ignore, RaycastHit& hit) {
    const btVector3 a = ToBt(from);
    const btVector3 b = ToBt(to);
    if ((b - a).length2() <= SIMD_EPSILON) return false;
    GroundRay ray(a, b, ignore);
    const auto span = std::find_if(groundSpans_.begin(), groundSpans_.end(),
                                   [ignore](const GroundSpan& g) { return g.body == ignore; });
    if (span == groundSpans_.end()) {
        backend_->dynamics.getBroadphase()->rayTest(a, b, ray);
        return ray.Hit(hit);
    }
    for (size_t i = span->begin; i < span->end; ++i) {
        if (!ray.process(groundProxies_[i])) break;
    }
    return ray.Hit(hit);
}

bool PhysicsWorld::RayQuery(const glm::vec3& from, const glm::vec3& to, int layerMask, bool hitTriggers,
                            const Rigidbody* ignore, RaycastHit& hit) {
    FilteredRay ray(ToBt(from), ToBt(to), layerMask, hitTriggers, ignore);
    backend_->dynamics.rayTest(ToBt(from), ToBt(to), ray);
    if (!ray.hasHit() || !ray.collider) return false;
    hit.point = ToGlm(ray.m_hitPointWorld);
    hit.normal = glm::normalize(ToGlm(ray.m_hitNormalWorld));
    hit.distance = ray.m_closestHitFraction * glm::length(to - from);
    hit.collider = ray.collider;
    return true;
}

}  // namespace engine
