#pragma once

#include <glm/vec2.hpp>

#include "engine/render/GlProgram.h"

struct ImDrawData;
struct ImGuiContext;

namespace engine {

// Draws Dear ImGui's draw data for one UI context with a program of our own. The font atlas
// goes to the GPU as a single-channel texture read as white with the glyph coverage for
// alpha, and its CPU pixels are let go once uploaded: a quarter of the memory of the
// four-channel copy a general backend keeps, and no conversion to it on the first frame.
//
// Attach marks the context as having a renderer (the UI draws only then); the context's own
// shutdown detaches it, whichever of the two goes first.
class GlUiRenderer {
public:
    GlUiRenderer();
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    [[nodiscard]] ImGuiContext* Context() const { return context_; }
    void Attach(ImGuiContext* context);
    void Detach();

    // Before the UI builds its frame: uploads the font atlas the first time it is needed.
    void NewFrame();
    // Draws into the bound framebuffer and leaves blending, scissoring and the bindings off,
    // as the scene passes expect.
    // `viewOffset`: framebuffer pixels from the bottom left to where the game view starts.
    void Render(const ImDrawData& data, glm::ivec2 viewOffset = {0, 0});

    [[nodiscard]] unsigned FontTexture() const { return fontTexture_; }

private:
    void UploadFonts();

    ImGuiContext* context_ = nullptr;
    unsigned hook_ = 0;
    GlProgram program_;
    int projectionLocation_ = -1;
    int textureLocation_ = -1;
    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned fontTexture_ = 0;
};

}  // namespace engine
