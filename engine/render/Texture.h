#pragma once

#include <glm/vec2.hpp>

#include "engine/render/Bitmap.h"

namespace engine {

class TextureGpu;

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Nearest, Linear, Trilinear };

// A picture for materials and the user interface: RGBA8 pixels on the CPU and, while a
// renderer runs, an OpenGL texture made from them on first use.
class Texture {
public:
    explicit Texture(Bitmap image, TextureWrap wrap = TextureWrap::Repeat,
                     TextureFilter filter = TextureFilter::Trilinear);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int Width() const { return size_.x; }
    [[nodiscard]] int Height() const { return size_.y; }
    [[nodiscard]] glm::ivec2 Size() const { return size_; }
    // Empty once released after an upload (see ReleaseAfterUpload).
    [[nodiscard]] const Bitmap& Pixels() const { return image_; }
    // Write access; the GPU copy is refreshed on its next use.
    [[nodiscard]] Bitmap& EditPixels();

    // For pictures painted once and never read back (signs, road surfaces): the pixels are
    // let go once a renderer has its copy. Only that renderer can draw it afterwards, and it
    // can no longer be edited or resampled.
    void ReleaseAfterUpload() { releaseAfterUpload_ = true; }
    [[nodiscard]] bool PixelsReleased() const { return released_; }

    [[nodiscard]] TextureWrap Wrap() const { return wrap_; }
    [[nodiscard]] TextureFilter Filter() const { return filter_; }
    void SetWrap(TextureWrap wrap);
    void SetFilter(TextureFilter filter);

    // Grows on every change of pixels or sampling.
    [[nodiscard]] unsigned Version() const { return version_; }

    // The OpenGL texture name (an ImTextureID for the user interface); 0 when no
    // renderer runs. Uploads on first use and after edits. `gpu` is the running renderer's
    // (nullptr when none runs); a texture last uploaded by another one uploads afresh.
    [[nodiscard]] unsigned GlId(TextureGpu* gpu) const;

private:
    friend class TextureGpu;
    void ForgetGpu() const;

    // Let go by GlId once uploaded, for pictures marked ReleaseAfterUpload.
    mutable Bitmap image_;
    glm::ivec2 size_;
    TextureWrap wrap_;
    TextureFilter filter_;
    unsigned version_ = 1;
    mutable unsigned glId_ = 0;
    mutable unsigned uploadedVersion_ = 0;
    mutable TextureGpu* gpu_ = nullptr;  // the one glId_ belongs to
    bool releaseAfterUpload_ = false;
    mutable bool released_ = false;
    mutable bool warned_ = false;
};

}  // namespace engine
