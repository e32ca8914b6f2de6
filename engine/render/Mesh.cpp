/*
 * Keeps a triangle mesh's vertices, indices, submeshes and bounds in step. Set replaces the
 * contents and Append adds to them; both then refit the bounds and raise version_, which tells the
 * renderer that its GPU copy is stale. ReleaseCpuCopy drops the two large lists, after which the
 * Recalculate methods do nothing until Set fills the mesh again.
 */
#include "engine/render/Mesh.h"

#include <cassert>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices) {
    // Read before the moves below: function arguments have no fixed evaluation order, so taking
    // the size there could see an emptied vector.
    const auto count = static_cast<uint32_t>(indices.size());
    Set(std::move(vertices), std::move(indices), {SubMesh{0, count}});
}

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> indices, std::vector<SubMesh> subMeshes) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    subMeshes_ = std::move(subMeshes);
    // Must come before RecalculateBounds, which returns early on a released mesh.
    released_ = false;
#ifndef NDEBUG
    for (uint32_t i : indices_) assert(i < vertices_.size() && "mesh index past the last vertex");
    for (const SubMesh& s : subMeshes_)
        assert(s.indexStart + s.indexCount <= indices_.size() && "submesh past the indices");
#endif
    RecalculateBounds();
    ++version_;
}

void Mesh::Append(const Mesh& other, const glm::mat4& transform, bool asNewSubMesh) {
    assert(!released_ && !other.released_ && "appending to or from a mesh that lives only on the GPU");
    const auto base = static_cast<uint32_t>(vertices_.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; it
    // needs an invertible transform.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    vertices_.reserve(vertices_.size() + other.vertices_.size());
    for (const MeshVertex& v : other.vertices_) {
        MeshVertex moved = v;
        moved.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        moved.normal = glm::normalize(normalMatrix * v.normal);
        vertices_.push_back(moved);
    }
    // Indices are shifted past the vertices already here: with 24 present, an incoming 3 becomes
    // 27.
    const auto start = static_cast<uint32_t>(indices_.size());
    for (uint32_t i : other.indices_) indices_.push_back(base + i);
    const auto added = static_cast<uint32_t>(other.indices_.size());
    // An empty mesh has no last submesh to grow, so the first append opens one whatever the flag
    // says.
    if (asNewSubMesh || subMeshes_.empty()) {
        subMeshes_.push_back({start, added});
    } else {
        subMeshes_.back().indexCount += added;
    }
    RecalculateBounds();
    ++version_;
}

void Mesh::ReleaseCpuCopy() {
    // A second pass would overwrite the saved counts with zeros.
    if (released_) return;
    releasedVertices_ = vertices_.size();
    releasedIndices_ = indices_.size();
    // Swapped out rather than cleared: clear keeps the capacity.
    std::vector<MeshVertex>().swap(vertices_);
    std::vector<uint32_t>().swap(indices_);
    released_ = true;
}

void Mesh::RecalculateNormals() {
    if (released_) return;
    for (MeshVertex& v : vertices_) v.normal = glm::vec3(0.0f);
    for (size_t t = 0; t + 2 < indices_.size(); t += 3) {
        MeshVertex& a = vertices_[indices_[t]];
        MeshVertex& b = vertices_[indices_[t + 1]];
        MeshVertex& c = vertices_[indices_[t + 2]];
        // Area-weighted; the winding is clockwise seen from the front (left-handed space).
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        a.normal += n;
        b.normal += n;
        c.normal += n;
    }
    for (MeshVertex& v : vertices_) {
        const float len = glm::length(v.normal);
        // A vertex without any triangle area has no direction to normalize and points up instead
        // of becoming NaN.
        v.normal = len > 0.0f ? v.normal / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    ++version_;
}

void Mesh::RecalculateBounds() {
    // A released mesh keeps the bounds it had.
    if (released_) return;
    bounds_ = BoundingBox{};
    for (const MeshVertex& v : vertices_) bounds_.Encapsulate(v.position);
}

}  // namespace engine
