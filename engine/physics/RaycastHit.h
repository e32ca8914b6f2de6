/*
 * Filled by a ray query; the defaults stand for no hit.
 */
#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace engine
