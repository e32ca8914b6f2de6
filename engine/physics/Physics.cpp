/*
 * Forwards a ray query to the current world's physics, looking the subsystem up without creating
 * it.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      int layerMask, bool hitTriggers) {
    World* world = World::CurrentOrNull();
    PhysicsWorld* physics = world ? world->GetSubsystem<PhysicsWorld>() : nullptr;
    if (!physics) {
        // Clears whatever the caller's struct held from an earlier query, so a miss leaves no old
        // hit.
        hit = RaycastHit{};
        return false;
    }
    return physics->Raycast(origin, direction, maxDistance, hit, layerMask, hitTriggers);
}

}  // namespace engine
