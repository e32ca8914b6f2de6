#pragma once

#include <span>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Color.h"

struct ImDrawList;
struct ImFont;

namespace engine {

class TextureGpu;
class UiFonts;

// Turns shapes given in a widget's own units into Dear ImGui draw-list vertices: maps them to
// window pixels, flips y for ImGui (origin top left) and keeps polygons clockwise on screen,
// which ImGui's anti-aliased fill needs whatever the widget's rotation or mirror scale.
class UiPainter {
public:
    // `textures` is the running renderer's, nullptr when none draws (headless runs).
    UiPainter(ImDrawList& list, UiFonts& fonts, float screenHeight, TextureGpu* textures = nullptr)
        : list_(list), fonts_(fonts), screenHeight_(screenHeight), textures_(textures) {}

    // Sets the map from the next widget's units to window pixels (y up).
    void SetTransform(const glm::mat3& toScreen);
    [[nodiscard]] float PixelScale() const { return pixelScale_; }
    [[nodiscard]] UiFonts& Fonts() const { return fonts_; }
    [[nodiscard]] ImDrawList& List() const { return list_; }
    [[nodiscard]] TextureGpu* Textures() const { return textures_; }

    // A polygon that is star-shaped around its first point (every convex polygon, and the fans
    // of radial fills, whose first point is the centre).
    void FillPolygon(std::span<const glm::vec2> points, const Color& color);
    void Polyline(std::span<const glm::vec2> points, bool closed, float thickness, const Color& color);
    // A fan around the first point with a picture; uv per point.
    void TexturedPolygon(std::span<const glm::vec2> points, std::span<const glm::vec2> uvs, void* textureId,
                         const Color& color);
    // A glyph or icon from the font atlas: corners bottom left, top left, top right, bottom right.
    void AtlasQuad(const glm::vec2 corners[4], glm::vec2 uvMin, glm::vec2 uvMax, const Color& color);

    [[nodiscard]] glm::vec2 ToImGui(glm::vec2 local) const;

private:
    ImDrawList& list_;
    UiFonts& fonts_;
    float screenHeight_;
    TextureGpu* textures_;
    glm::mat3 toScreen_{1.0f};
    float pixelScale_ = 1.0f;
    std::vector<glm::vec2> scratch_;
};

[[nodiscard]] unsigned PackColor(const Color& c);

}  // namespace engine
