#pragma once

#include <memory>

#include "engine/ui/UiTextureSource.h"

namespace engine {

class Texture;

// Shows a renderer texture in an Image. The texture uploads itself the first time the UI asks
// for its id; without a renderer it has none and the image draws nothing.
class RenderTextureSource : public UiTextureSource {
public:
    explicit RenderTextureSource(std::shared_ptr<Texture> texture) : texture_(std::move(texture)) {}

    [[nodiscard]] void* TextureId(TextureGpu* gpu) const override;
    [[nodiscard]] glm::ivec2 PixelSize() const override;
    [[nodiscard]] const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace engine
