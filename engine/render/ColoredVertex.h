#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A world-space vertex with its own colour: the camera-facing quads of particles and the
// ribbons of trails, rebuilt on the CPU every frame.
struct ColoredVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

}  // namespace engine
