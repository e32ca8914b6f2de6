#pragma once

#include <glm/vec2.hpp>

namespace engine {

class TextureGpu;

// A picture an Image can show: whatever the renderer uploaded, seen as Dear ImGui's texture id.
// Keeps the UI free of GL; the render module adapts its textures to this.
class UiTextureSource {
public:
    virtual ~UiTextureSource() = default;
    // nullptr while the texture is not on the GPU (headless runs, `gpu` nullptr): the image
    // then draws nothing. `gpu` is the running renderer's.
    [[nodiscard]] virtual void* TextureId(TextureGpu* gpu) const = 0;
    [[nodiscard]] virtual glm::ivec2 PixelSize() const = 0;
};

}  // namespace engine
