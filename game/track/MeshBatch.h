#pragma once

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game {

// A merged mesh with one material per submesh: what one MeshRenderer draws.
struct BatchedMesh {
    std::shared_ptr<engine::Mesh> mesh;
    std::vector<std::shared_ptr<engine::Material>> materials;
};

// Collects pieces of scenery and merges them into one mesh with a submesh per material, so a
// whole stretch of strip costs one draw per material instead of one per prop.
class MeshBatch {
public:
    void Add(const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material,
             const glm::mat4& transform);
    [[nodiscard]] bool Empty() const { return groups_.empty(); }
    // Submeshes follow the order in which their materials were first added.
    [[nodiscard]] BatchedMesh Build() const;

private:
    struct Piece {
        std::shared_ptr<engine::Mesh> mesh;
        glm::mat4 transform;
    };
    struct Group {
        std::shared_ptr<engine::Material> material;
        std::vector<Piece> pieces;
    };
    std::vector<Group> groups_;
};

}  // namespace game
