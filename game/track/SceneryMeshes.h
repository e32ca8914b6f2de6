#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <glm/mat4x4.hpp>

#include "game/track/PropKind.h"
#include "game/track/PropPaint.h"

namespace engine {
class Mesh;
}

namespace game {

// One part of a prop: a mesh in the prop's own space and the paint it takes.
struct PropPiece {
    std::shared_ptr<engine::Mesh> mesh;
    PropPaint paint = PropPaint::Pole;
    glm::mat4 local{1.0f};
};

// The props' shapes, faceted for the low-poly look, each standing on the ground at its origin.
// Built once per kind and variant and then only merged, never drawn on their own.
class SceneryMeshes {
public:
    static constexpr float kGrandstandLength = 56.0f;

    // Variant 1 of the trees and bushes takes the second leaf colour.
    [[nodiscard]] const std::vector<PropPiece>& Pieces(PropKind kind, int variant);
    // Upright cone, base on y = 0, flat-shaded.
    [[nodiscard]] static std::shared_ptr<engine::Mesh> Cone(float radius, float height, int sides);

private:
    std::vector<PropPiece> Build(PropKind kind, int variant) const;
    std::map<std::pair<PropKind, int>, std::vector<PropPiece>> cache_;
};

}  // namespace game
