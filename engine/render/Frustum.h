#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/BoundingBox.h"

namespace engine {

// The six planes of a view-projection, for skipping what the camera cannot see.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection) {
        const glm::mat4 m = glm::transpose(viewProjection);  // rows of the matrix as columns
        planes_ = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    }

    // False only when the box lies wholly outside one plane.
    [[nodiscard]] bool Intersects(const BoundingBox& box) const {
        if (box.Empty()) return false;
        for (const glm::vec4& p : planes_) {
            const glm::vec3 farthest{p.x >= 0 ? box.max.x : box.min.x, p.y >= 0 ? box.max.y : box.min.y,
                                     p.z >= 0 ? box.max.z : box.min.z};
            if (p.x * farthest.x + p.y * farthest.y + p.z * farthest.z + p.w < 0.0f) return false;
        }
        return true;
    }

private:
    std::array<glm::vec4, 6> planes_;
};

}  // namespace engine
