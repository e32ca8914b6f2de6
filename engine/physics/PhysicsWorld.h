#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Subsystem.h"
#include "engine/physics/RaycastHit.h"

class btDiscreteDynamicsWorld;
struct btBroadphaseProxy;

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class WheelCollider;
class World;

// The Bullet world of one engine World. Rigidbodies, colliders and wheels register
// themselves when enabled (PhysicsWorld::Of creates the subsystem on first use).
//
// One fixed step:
//  1. shapes that changed are rebuilt; bodies whose Transform game code moved are
//     teleported there (kinematic bodies are driven there);
//  2. every wheel senses the ground, then pushes its car (with its own sub-steps);
//  3. Bullet steps exactly dt, no internal sub-steps; bodies in a continuous detection
//     mode that moved far are swept and stopped at what they would have passed through;
//  4. poses go back to the Transforms;
//  5. trigger and collision ENTER events go out, once per pair of colliders that started
//     touching in this step, to every component on the collider's object and on its body's
//     object (destroy-pending components excepted, disabled ones included).
// After the frame's updates, bodies with interpolation show a pose between their last two
// physics poses.
class PhysicsWorld : public Subsystem {
public:
    PhysicsWorld();
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world's physics, added on first use.
    static PhysicsWorld& Of(World& world);

    [[nodiscard]] glm::vec3 Gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& gravity);

    void FixedStep(float dt) override;
    void AfterUpdate(float deltaTime, float unscaledDeltaTime) override;

    // Closest hit along the ray within maxDistance. Layer mask: bit n set = layer n is hit.
    // Bodies are where the last step left them (their Transforms may show interpolated poses).
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                 int layerMask = -1, bool hitTriggers = false);

    // Only stage 2 of FixedStep (the wheels), for benchmarks of the wheel model.
    void StepWheels(float dt);
    [[nodiscard]] unsigned long long StepCount() const { return stepCount_; }

private:
    friend class Collider;
    friend class Rigidbody;
    friend class WheelCollider;

    struct Backend;
    struct ContactPair {
        Collider* a;
        Collider* b;
        bool operator<(const ContactPair& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const ContactPair& o) const { return a == o.a && b == o.b; }
    };
    struct PendingEnter {
        Collider* self;
        Collider* other;
        glm::vec3 point;
        glm::vec3 normal;  // towards `self`
        glm::vec3 relativeVelocity;
        bool trigger;
    };

    [[nodiscard]] btDiscreteDynamicsWorld& Dynamics();
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(WheelCollider& wheel);
    void Unregister(WheelCollider& wheel);
    void MarkStructureDirty() { structureDirty_ = true; }
    [[nodiscard]] Rigidbody* NearestBody(const Transform& t) const;
    void SyncStructure();
    void SyncPoses();
    void SweepFastBodies();
    // Velocity of the collider's body at a point, as it was when the step began.
    static glm::vec3 ApproachVelocity(const Collider* collider, const glm::vec3& point);
    void CollectContacts();
    void DispatchEnters();
    void Deliver(const PendingEnter& enter);
    void ForgetPairsOf(const Collider* collider);
    // Asks the broadphase once for each car with wheels, for the box round all its wheels'
    // ground rays, instead of once a ray: four wheels share one walk of the tree.
    void GatherGround();
    // The wheels' ground: the closest solid hit on the segment on any layer, skipping `ignore`'s
    // own colliders; boxes and planes are hit exactly, other shapes through Bullet. Within a
    // step it tries only what GatherGround found for `ignore`'s wheels.
    bool GroundQuery(const glm::vec3& from, const glm::vec3& to, const Rigidbody* ignore, RaycastHit& hit);
    // Closest hit on the segment; `ignore`'s own colliders are skipped (a wheel's car).
    bool RayQuery(const glm::vec3& from, const glm::vec3& to, int layerMask, bool hitTriggers, const Rigidbody* ignore,
                  RaycastHit& hit);

    World& world_;
    std::unique_ptr<Backend> backend_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> colliders_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Collider*> scratchColliders_;
    std::vector<ContactPair> previousPairs_;
    std::vector<ContactPair> currentPairs_;
    std::vector<PendingEnter> enters_;
    // What GatherGround found this step: for each car, a span of groundProxies_.
    struct GroundSpan {
        const Rigidbody* body;
        glm::vec3 low;
        glm::vec3 high;
        size_t begin;
        size_t end;
    };
    std::vector<GroundSpan> groundSpans_;
    std::vector<const btBroadphaseProxy*> groundProxies_;
    bool structureDirty_ = true;
    unsigned long long stepCount_ = 0;
};

}  // namespace engine
