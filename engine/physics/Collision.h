#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;

// What OnCollisionEnter receives: the other side of the contact, seen from the receiver.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
    glm::vec3 point{0.0f};             // world contact point
    glm::vec3 normal{0.0f};            // unit, pointing from the other collider towards the receiver
    glm::vec3 relativeVelocity{0.0f};  // receiver's velocity minus the other's at the point, before the step
};

}  // namespace engine
