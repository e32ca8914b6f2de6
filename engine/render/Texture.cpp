#include "engine/render/Texture.h"

#include <utility>

#include "engine/render/TextureGpu.h"

namespace engine {
namespace {
TextureGpu* gGpu = nullptr;
unsigned gGeneration = 1;
}  // namespace

unsigned TextureGpu::Generation() { return gGeneration; }
TextureGpu* TextureGpu::Installed() { return gGpu; }
void TextureGpu::Install(TextureGpu* gpu) {
    gGpu = gpu;
    ++gGeneration;
}

Texture::Texture(Bitmap image, TextureWrap wrap, TextureFilter filter)
    : image_(std::move(image)), wrap_(wrap), filter_(filter) {}

Texture::~Texture() {
    if (glId_ != 0 && gGpu && glGeneration_ == gGeneration) gGpu->Release(glId_);
}

Bitmap& Texture::EditPixels() {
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

unsigned Texture::GlId() const {
    if (!gGpu) return 0;
    if (glGeneration_ != gGeneration) {
        // Made by a context that has since gone: the name means nothing now.
        glId_ = 0;
        glGeneration_ = gGeneration;
    }
    if (glId_ == 0 || uploadedVersion_ != version_) {
        glId_ = gGpu->Upload(*this, glId_);
        uploadedVersion_ = version_;
    }
    return glId_;
}

}  // namespace engine
