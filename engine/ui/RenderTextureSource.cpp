#include "engine/ui/RenderTextureSource.h"

#include <cstdint>

#include "engine/render/Texture.h"

namespace engine {

void* RenderTextureSource::TextureId(TextureGpu* gpu) const {
    if (!texture_) return nullptr;
    // ImGui's OpenGL backend reads its texture id as the GL texture name.
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(texture_->GlId(gpu)));
}

glm::ivec2 RenderTextureSource::PixelSize() const { return texture_ ? texture_->Size() : glm::ivec2(0); }

}  // namespace engine
