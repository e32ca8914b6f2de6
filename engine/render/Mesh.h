#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/BoundingBox.h"

namespace engine {

struct MeshVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec2 uv{0.0f};
};

// A run of the index list drawn with one material.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

// Triangles in the object's own space, indexed, split into submeshes (one per material of
// the renderer that draws it). Shared between renderers through shared_ptr; the renderer
// keeps the GPU copy and refreshes it when Version() changes.
class Mesh {
public:
    Mesh() = default;
    // One submesh covering every index.
    Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices);

    [[nodiscard]] const std::vector<MeshVertex>& Vertices() const { return vertices_; }
    [[nodiscard]] const std::vector<uint32_t>& Indices() const { return indices_; }
    [[nodiscard]] const std::vector<SubMesh>& SubMeshes() const { return subMeshes_; }
    [[nodiscard]] int SubMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    [[nodiscard]] int VertexCount() const { return static_cast<int>(released_ ? releasedVertices_ : vertices_.size()); }
    [[nodiscard]] int IndexCount() const { return static_cast<int>(released_ ? releasedIndices_ : indices_.size()); }
    [[nodiscard]] int TriangleCount() const { return IndexCount() / 3; }
    [[nodiscard]] const BoundingBox& Bounds() const { return bounds_; }
    [[nodiscard]] unsigned Version() const { return version_; }

    // Adds `other` moved by `transform`, as a new submesh or into the last one.
    void Append(const Mesh& other, const glm::mat4& transform, bool asNewSubMesh);
    // Replaces the contents; the submeshes must cover only valid index ranges.
    void Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes);
    // Smooth normals from the triangles, for meshes built by hand.
    void RecalculateNormals();
    void RecalculateBounds();

    // For meshes nothing reads on the CPU once drawn (merged scenery, megabytes of it): the
    // renderer lets the vertices and indices go after its upload, keeping the counts,
    // submeshes and bounds. Only that one renderer can draw the mesh afterwards.
    void ReleaseAfterUpload() { releaseAfterUpload_ = true; }
    [[nodiscard]] bool ReleasesAfterUpload() const { return releaseAfterUpload_; }
    // Called by the renderer once the GPU has its copy; Set fills the mesh again.
    void ReleaseCpuCopy();
    [[nodiscard]] bool CpuCopyReleased() const { return released_; }

private:
    std::vector<MeshVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<SubMesh> subMeshes_;
    BoundingBox bounds_;
    unsigned version_ = 1;
    bool releaseAfterUpload_ = false;
    bool released_ = false;
    size_t releasedVertices_ = 0;
    size_t releasedIndices_ = 0;
};

}  // namespace engine
