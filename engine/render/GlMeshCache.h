#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;
struct SubMesh;

// The GPU copies of meshes, made on first draw and refreshed when a mesh's version changes.
// A mesh drawn with an outline also gets normals averaged over vertices that share a
// position, which the outline pass pushes its hull along so that the hull stays closed at
// hard edges; others never pay for them. Entries of meshes that no longer exist are dropped by Purge.
class GlMeshCache {
public:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        unsigned outlineVbo = 0;
        unsigned version = 0;
        // A mesh whose CPU copy was let go before this cache saw it: said once, never drawn.
        bool unavailable = false;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // nullptr when the mesh cannot be drawn (its CPU copy went before this cache had it).
    const Entry* Get(const std::shared_ptr<Mesh>& mesh, bool outlined);
    void Purge();
    [[nodiscard]] int Size() const { return static_cast<int>(entries_.size()); }

    // Draws one submesh of the entry's mesh.
    static void Draw(const Entry& entry, const SubMesh& range);

private:
    static void Upload(Entry& entry, const Mesh& mesh);
    static void UploadOutline(Entry& entry, const Mesh& mesh);
    static void Free(Entry& entry);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
