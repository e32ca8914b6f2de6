/*
 * Turns CPU meshes into vertex arrays and buffers and hands out entries to draw from. Get looks a
 * mesh up by address, judges by the weak owner and the version whether the entry still fits, and
 * calls Upload and UploadOutline when it does not. Both read the mesh's vertices, so they run
 * before the mesh is told to release its CPU copy. A vao of 0 marks an entry without GPU objects;
 * Get, Upload and Free rely on that.
 */
#include "engine/render/GlMeshCache.h"

#include "engine/platform/GlApi.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// The result is in vertex order, so element i belongs to vertex i. At a cube corner the normals
// (1,0,0), (0,1,0) and (0,0,1) sum to (1,1,1), and all three vertices get about (0.577, 0.577,
// 0.577).
std::vector<glm::vec3> OutlineNormals(const Mesh& mesh) {
    using Key = std::tuple<long, long, long>;
    auto key = [](const glm::vec3& p) {
        // Positions are matched on a grid of 0.0001 units: 1.0 and 1.00004 both round to 10000,
        // while 1.0002 gives 10002.
        constexpr float kGrid = 1e4f;
        return Key{std::lround(p.x * kGrid), std::lround(p.y * kGrid), std::lround(p.z * kGrid)};
    };
    std::map<Key, glm::vec3> sums;
    for (const MeshVertex& v : mesh.Vertices()) sums[key(v.position)] += v.normal;
    std::vector<glm::vec3> out;
    out.reserve(mesh.Vertices().size());
    for (const MeshVertex& v : mesh.Vertices()) {
        const glm::vec3 sum = sums[key(v.position)];
        const float len = glm::length(sum);
        // Opposite normals at one position cancel to almost nothing; the vertex then keeps its own
        // normal instead of dividing by that length.
        out.push_back(len > 1e-6f ? sum / len : v.normal);
    }
    return out;
}

// What the GPU keeps of a vertex: the normal in 10 bits a component (signed, normalised by
// the GL) instead of three floats, a quarter of the vertex.
struct PackedVertex {
    glm::vec3 position;
    uint32_t normal;
    glm::vec2 uv;
};
static_assert(sizeof(PackedVertex) == 24);

// A component of 1 becomes 0x1FF and -1 becomes -511, masked to 0x201, so (1, 0, -1) packs to
// 0x201001FF. Without the mask, the sign bits of a negative x or y would overwrite the components
// above it.
uint32_t PackNormal(const glm::vec3& n) {
    auto component = [](float v) {
        return static_cast<uint32_t>(static_cast<int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511.0f))) & 0x3FFu;
    };
    return component(n.x) | component(n.y) << 10 | component(n.z) << 20;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : entries_) Free(entry);
}

const GlMeshCache::Entry* GlMeshCache::Get(const std::shared_ptr<Mesh>& mesh, bool outlined) {
    Entry& entry = entries_[mesh.get()];
    // A new mesh can reuse the address of one that died; the weak owner tells them apart.
    if ((entry.vao != 0 || entry.unavailable) && entry.owner.lock() != mesh) {
        Free(entry);
        entry.unavailable = false;
    }
    if (entry.vao == 0 || entry.version != mesh->Version()) {
        // Set before the release check, so the next call finds the same owner, keeps the
        // unavailable flag and does not log the warning again.
        entry.owner = mesh;
        if (mesh->CpuCopyReleased()) {
            if (!entry.unavailable) Log::Warning("render: a mesh kept only on another renderer's GPU is not drawn");
            entry.unavailable = true;
            return nullptr;
        }
        Upload(entry, *mesh);
        // Existing outline normals are rebuilt with each upload, even when this call wants no
        // outline, or they would belong to the old vertices.
        if (outlined || entry.outlineVbo != 0) UploadOutline(entry, *mesh);
        if (mesh->ReleasesAfterUpload()) mesh->ReleaseCpuCopy();
    } else if (outlined && entry.outlineVbo == 0 && !mesh->CpuCopyReleased()) {
        UploadOutline(entry, *mesh);
    }
    return entry.vao != 0 ? &entry : nullptr;
}

void GlMeshCache::Purge() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void GlMeshCache::Draw(const Entry& entry, const SubMesh& range) {
    glBindVertexArray(entry.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(range.indexStart) * sizeof(uint32_t)));
}

void GlMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    if (entry.vao == 0) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vbo);
        glGenBuffers(1, &entry.ibo);
    }
    // The vertex array records the element buffer binding and the attribute layout, so it must be
    // bound before both.
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    std::vector<PackedVertex> packed;
    packed.reserve(mesh.Vertices().size());
    for (const MeshVertex& v : mesh.Vertices()) packed.push_back({v.position, PackNormal(v.normal), v.uv});
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    // 32 bits even for small meshes: the software rasteriser widens 16-bit indices at every
    // draw, which costs it more memory than the narrower buffer saves.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
                 mesh.Indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    // GL accepts this packed format only with four components; the two top bits, left at 0 by
    // PackNormal, are the fourth.
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, uv)));
    // Without outline normals the hull direction reads this constant: a unit vector, so that
    // nothing divides by zero.
    glVertexAttrib3f(3, 0.0f, 1.0f, 0.0f);
    glBindVertexArray(0);
    entry.version = mesh.Version();
}

// Needs the vertex array that Upload made. Attribute 3 then reads its own tightly packed buffer
// instead of the constant.
void GlMeshCache::UploadOutline(Entry& entry, const Mesh& mesh) {
    if (entry.outlineVbo == 0) glGenBuffers(1, &entry.outlineVbo);
    const std::vector<glm::vec3> outline = OutlineNormals(mesh);
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.outlineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(outline.size() * sizeof(glm::vec3)), outline.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, sizeof(glm::vec3), nullptr);
    glBindVertexArray(0);
}

void GlMeshCache::Free(Entry& entry) {
    if (entry.vao == 0) return;
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vbo);
    glDeleteBuffers(1, &entry.ibo);
    if (entry.outlineVbo != 0) glDeleteBuffers(1, &entry.outlineVbo);
    // Zeroed names make a second Free harmless and make Upload generate new objects.
    entry.vao = entry.vbo = entry.ibo = entry.outlineVbo = 0;
}

}  // namespace engine
