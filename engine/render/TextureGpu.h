#pragma once

namespace engine {

class Texture;

// The graphics side of textures. The OpenGL renderer installs one while its context is
// alive; without it (headless runs) textures stay CPU pixels and report GL id 0.
class TextureGpu {
public:
    virtual ~TextureGpu() = default;
    // Creates or refreshes the GPU copy of `texture`; `existingId` is 0 the first time.
    virtual unsigned Upload(const Texture& texture, unsigned existingId) = 0;
    virtual void Release(unsigned id) = 0;

    // Grows whenever a backend is installed or removed, so textures notice that their ids
    // belong to a context that is gone.
    [[nodiscard]] static unsigned Generation();
    [[nodiscard]] static TextureGpu* Installed();
    static void Install(TextureGpu* gpu);
};

}  // namespace engine
