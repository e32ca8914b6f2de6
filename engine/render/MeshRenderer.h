#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/BoundingBox.h"

namespace engine {

class Material;
class Mesh;

// Draws a mesh at its object's transform, submesh i with material i (the last material
// serves any extra submeshes). Materials are shared: changing one changes every renderer
// holding it. Works without a renderer; nothing is drawn then.
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials);
    ~MeshRenderer() override;

    [[nodiscard]] const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    [[nodiscard]] const std::vector<std::shared_ptr<Material>>& Materials() const { return materials_; }
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }
    // One material for every submesh.
    void SetMaterial(std::shared_ptr<Material> material);
    // The first material, the one most game code means.
    [[nodiscard]] std::shared_ptr<Material> SharedMaterial() const;
    // The material drawing submesh `index`; nullptr when there are none.
    [[nodiscard]] Material* MaterialFor(int subMeshIndex) const;

    // Box around the mesh in world space; empty without a mesh.
    [[nodiscard]] BoundingBox WorldBounds() const;

    bool castShadows = true;
    bool receiveShadows = true;

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
