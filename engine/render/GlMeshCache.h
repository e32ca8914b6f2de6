#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;

// The GPU copies of meshes, made on first draw and refreshed when a mesh's version
// changes. Each also gets normals averaged over vertices that share a position, which the
// outline pass pushes its hull along so that the hull stays closed at hard edges. Entries of meshes that no longer exist are dropped by Purge.
class GlMeshCache {
public:
    struct Entry {
        std::weak_ptr<const Mesh> owner;
        unsigned vao = 0;
        unsigned vbo = 0;
        unsigned ibo = 0;
        unsigned outlineVbo = 0;
        unsigned version = 0;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const Entry& Get(const std::shared_ptr<const Mesh>& mesh);
    void Purge();
    [[nodiscard]] int Size() const { return static_cast<int>(entries_.size()); }

private:
    static void Upload(Entry& entry, const Mesh& mesh);
    static void Free(Entry& entry);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
