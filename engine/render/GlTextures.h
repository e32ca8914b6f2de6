#pragma once

#include "engine/render/TextureGpu.h"

namespace engine {

// Uploads textures to OpenGL for the renderer's context; installed as the TextureGpu
// while it lives.
class GlTextures : public TextureGpu {
public:
    // `anisotropy` 1 = plain trilinear filtering.
    explicit GlTextures(float anisotropy);
    ~GlTextures() override;
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    unsigned Upload(const Texture& texture, unsigned existingId) override;
    void Release(unsigned id) override;

    // A 1×1 white texture, bound where a material has none.
    [[nodiscard]] unsigned White() const { return white_; }

private:
    unsigned white_ = 0;
    float anisotropy_ = 1.0f;
};

}  // namespace engine
