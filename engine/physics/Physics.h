#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {

// Physics queries against the running world (World::Current()), for code that has no
// PhysicsWorld at hand. A world without physics hits nothing.
class Physics {
public:
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                        int layerMask = -1, bool hitTriggers = false);
};

}  // namespace engine
