#pragma once

#include <glm/vec2.hpp>

namespace engine {

// A picture an Image can show: whatever the renderer uploaded, seen as Dear ImGui's texture id.
// Keeps the UI free of GL; the render module adapts its textures to this.
class UiTextureSource {
public:
    virtual ~UiTextureSource() = default;
    // nullptr while the texture is not on the GPU (headless runs): the image then draws nothing.
    [[nodiscard]] virtual void* TextureId() const = 0;
    [[nodiscard]] virtual glm::ivec2 PixelSize() const = 0;
};

}  // namespace engine
