#pragma once

#include <unordered_set>

namespace engine {

class Texture;

// The graphics side of textures, owned by the renderer for as long as its context lives;
// without one (headless runs) textures stay CPU pixels and report GL id 0. It knows which
// textures hold a name from it, so that when it goes they drop names that mean nothing now.
class TextureGpu {
public:
    TextureGpu() = default;
    virtual ~TextureGpu();
    TextureGpu(const TextureGpu&) = delete;
    TextureGpu& operator=(const TextureGpu&) = delete;

    // Creates or refreshes the GPU copy of `texture`; `existingId` is 0 the first time.
    virtual unsigned Upload(const Texture& texture, unsigned existingId) = 0;
    virtual void Release(unsigned id) = 0;

private:
    friend class Texture;
    std::unordered_set<const Texture*> holders_;
};

}  // namespace engine
