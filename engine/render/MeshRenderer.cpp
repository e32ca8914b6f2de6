/*
 * Holds a mesh with its materials and keeps the renderer in ComponentRegistry only while it is
 * enabled, with lookups by submesh falling back to the last material.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
    if (material) materials_.push_back(std::move(material));
}

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::vector<std::shared_ptr<Material>> materials)
    : mesh_(std::move(mesh)), materials_(std::move(materials)) {}

// Leaves here as well as in OnDisable, so that the registry keeps no pointer to a destroyed
// renderer.
MeshRenderer::~MeshRenderer() { ComponentRegistry<MeshRenderer>::Leave(this); }

void MeshRenderer::OnEnable() { ComponentRegistry<MeshRenderer>::Join(this); }
void MeshRenderer::OnDisable() { ComponentRegistry<MeshRenderer>::Leave(this); }

void MeshRenderer::SetMaterial(std::shared_ptr<Material> material) {
    materials_.clear();
    if (material) materials_.push_back(std::move(material));
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_.front();
}

// A negative index counts as 0 and one past the end as the last: with two materials, submesh 5
// gets material 1. The caller gets no ownership.
Material* MeshRenderer::MaterialFor(int subMeshIndex) const {
    if (materials_.empty()) return nullptr;
    const size_t i = subMeshIndex < 0 ? 0 : static_cast<size_t>(subMeshIndex);
    return materials_[i < materials_.size() ? i : materials_.size() - 1].get();
}

BoundingBox MeshRenderer::WorldBounds() const {
    if (!mesh_) return {};
    return mesh_->Bounds().Transformed(transform().LocalToWorldMatrix());
}

}  // namespace engine
