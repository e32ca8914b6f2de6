#include "engine/render/Texture.h"

#include <cassert>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/TextureGpu.h"

namespace engine {

TextureGpu::~TextureGpu() {
    // The names die with the context; the textures only need to stop believing in them.
    for (const Texture* texture : holders_) texture->ForgetGpu();
}

Texture::Texture(Bitmap image, TextureWrap wrap, TextureFilter filter)
    : image_(std::move(image)), size_(image_.Width(), image_.Height()), wrap_(wrap), filter_(filter) {}

Texture::~Texture() {
    if (!gpu_) return;
    gpu_->Release(glId_);
    gpu_->holders_.erase(this);
}

void Texture::ForgetGpu() const {
    gpu_ = nullptr;
    glId_ = 0;
}

Bitmap& Texture::EditPixels() {
    assert(!released_ && "editing a picture whose pixels went to the GPU");
    ++version_;
    return image_;
}

void Texture::SetWrap(TextureWrap wrap) {
    wrap_ = wrap;
    ++version_;
}

void Texture::SetFilter(TextureFilter filter) {
    filter_ = filter;
    ++version_;
}

unsigned Texture::GlId(TextureGpu* gpu) const {
    if (!gpu) return 0;
    if (gpu_ != gpu) {
        // A name from another context means nothing in this one; that context frees it when
        // it goes, as deleting it here would need it current.
        if (gpu_) gpu_->holders_.erase(this);
        ForgetGpu();
        gpu_ = gpu;
        gpu->holders_.insert(this);
    }
    if (glId_ == 0 || uploadedVersion_ != version_) {
        if (released_) {
            if (!warned_) Log::Warning("render: a picture whose pixels went to another renderer cannot be drawn again");
            warned_ = true;
            return glId_;
        }
        glId_ = gpu->Upload(*this, glId_);
        uploadedVersion_ = version_;
        if (releaseAfterUpload_ && glId_ != 0) {
            image_ = Bitmap();
            released_ = true;
        }
    }
    return glId_;
}

}  // namespace engine
