/*
 * Merges many small meshes into one. Add files each piece under its material; Build then walks the
 * groups in order, bakes the transforms into the vertices and writes one index range per group,
 * with materials[i] belonging to submesh i. Build leaves the batch as it was, and an empty batch
 * gives a mesh without submeshes.
 */
#include "game/track/MeshBatch.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/Mesh.h"

namespace game {

// Keeps a pointer to the mesh, not its vertices: Build reads them, so the mesh must be non-null
// and still hold its data then.
void MeshBatch::Add(const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material,
                    const glm::mat4& transform) {
    // Materials match by pointer, so two separate materials that look alike get a submesh each.
    auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.material == material; });
    if (group == groups_.end()) {
        groups_.push_back({material, {}});
        group = groups_.end() - 1;
    }
    group->pieces.push_back({mesh, transform});
}

BatchedMesh MeshBatch::Build() const {
    // Written out in one pass rather than appended piece by piece: a grandstand alone is
    // hundreds of pieces, and appending re-measures the whole mesh every time.
    size_t vertexCount = 0;
    size_t indexCount = 0;
    for (const Group& g : groups_) {
        for (const Piece& p : g.pieces) {
            vertexCount += p.mesh->Vertices().size();
            indexCount += p.mesh->Indices().size();
        }
    }
    std::vector<engine::MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<engine::SubMesh> subMeshes;
    vertices.reserve(vertexCount);
    indices.reserve(indexCount);

    BatchedMesh out;
    for (const Group& g : groups_) {
        engine::SubMesh sub{static_cast<uint32_t>(indices.size()), 0};
        for (const Piece& p : g.pieces) {
            const auto base = static_cast<uint32_t>(vertices.size());
            // The inverse transpose keeps normals perpendicular to their surface under uneven
            // scaling; a scale of 0 on an axis has no inverse.
            const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
            for (const engine::MeshVertex& v : p.mesh->Vertices()) {
                vertices.push_back({glm::vec3(p.transform * glm::vec4(v.position, 1.0f)),
                                    glm::normalize(normalMatrix * v.normal), v.uv});
            }
            // Indices count from 0 within a piece; after a first piece of 8 vertices, the second's
            // index 0 becomes 8.
            for (const uint32_t i : p.mesh->Indices()) indices.push_back(base + i);
        }
        sub.indexCount = static_cast<uint32_t>(indices.size()) - sub.indexStart;
        subMeshes.push_back(sub);
        out.materials.push_back(g.material);
    }
    out.mesh = std::make_shared<engine::Mesh>();
    out.mesh->Set(std::move(vertices), std::move(indices), std::move(subMeshes));
    // Scenery is only drawn: the GPU's copy is the one kept.
    out.mesh->ReleaseAfterUpload();
    return out;
}

}  // namespace game
