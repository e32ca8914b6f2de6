/*
 * Converts outlines and glyph quads from a widget's own units into vertices of one ImGui draw
 * list. SetTransform has to come before a widget's shapes, because each point goes through
 * ToImGui, which applies the matrix stored there and then flips y. Filled and stroked shapes are
 * gathered in scratch_, which each such call overwrites, while textured ones write straight into
 * the list.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <imgui.h>

namespace engine {
namespace {

ImVec2 Im(glm::vec2 p) { return {p.x, p.y}; }

constexpr float kSamePoint = 1e-3f;  // pixels

// Shoelace sum, positive for points running clockwise on a y-down screen: (0,0), (1,0), (1,1)
// gives +0.5.
float SignedArea(std::span<const glm::vec2> p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a * 0.5f;
}

}  // namespace

unsigned PackColor(const Color& c) {
    // Clamping keeps an out-of-range channel from spilling into its neighbour's bits; 0.5 becomes
    // 127.5 and rounds to 128.
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

void UiPainter::SetTransform(const glm::mat3& toScreen) {
    toScreen_ = toScreen;
    // The root of the area change: scales of 2 and 8 give 4. Rotation leaves it alone, and abs
    // keeps a mirrored widget from taking the root of a negative.
    pixelScale_ = std::sqrt(std::abs(toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1]));
}

glm::vec2 UiPainter::ToImGui(glm::vec2 local) const {
    const glm::vec3 s = toScreen_ * glm::vec3(local, 1.0f);
    return {s.x, screenHeight_ - s.y};
}

void UiPainter::FillPolygon(std::span<const glm::vec2> points, const Color& color) {
    if (points.size() < 3 || color.a <= 0.0f) return;
    scratch_.clear();
    // Points that meet (a capsule's corner arcs, a fill clipped on a vertex) would give the
    // anti-aliased edge a zero-length side and stray fringe triangles.
    for (const glm::vec2& p : points) {
        const glm::vec2 q = ToImGui(p);
        // Compared with the last point kept, not the last one given, so a run of tiny steps cannot
        // slip through whole.
        if (scratch_.empty() || glm::distance(q, scratch_.back()) > kSamePoint) scratch_.push_back(q);
    }
    while (scratch_.size() > 1 && glm::distance(scratch_.front(), scratch_.back()) <= kSamePoint) scratch_.pop_back();
    if (scratch_.size() < 3) return;
    // ImGui's y points down, so a clockwise outline on screen has a positive area here.
    if (SignedArea(scratch_) < 0) std::reverse(scratch_.begin() + 1, scratch_.end());
    static_assert(sizeof(glm::vec2) == sizeof(ImVec2));
    list_.AddConvexPolyFilled(reinterpret_cast<const ImVec2*>(scratch_.data()), static_cast<int>(scratch_.size()),
                              PackColor(color));
}

void UiPainter::Polyline(std::span<const glm::vec2> points, bool closed, float thickness, const Color& color) {
    if (points.size() < 2 || color.a <= 0.0f) return;
    scratch_.clear();
    for (const glm::vec2& p : points) scratch_.push_back(ToImGui(p));
    // Thickness is in widget units, but a line never gets thinner than one pixel.
    list_.AddPolyline(reinterpret_cast<const ImVec2*>(scratch_.data()), static_cast<int>(scratch_.size()),
                      PackColor(color), closed ? ImDrawFlags_Closed : ImDrawFlags_None,
                      std::max(thickness * pixelScale_, 1.0f));
}

void UiPainter::TexturedPolygon(std::span<const glm::vec2> points, std::span<const glm::vec2> uvs, void* textureId,
                                const Color& color) {
    if (points.size() < 3 || uvs.size() != points.size() || !textureId || color.a <= 0.0f) return;
    const ImU32 col = PackColor(color);
    const int n = static_cast<int>(points.size());
    list_.PushTextureID(textureId);
    list_.PrimReserve((n - 2) * 3, n);
    // Read after the push and the reserve, since either may start a new draw command and restart
    // the index count, and before the writes below advance it.
    const auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
    for (int i = 0; i < n; ++i) list_.PrimWriteVtx(Im(ToImGui(points[i])), Im(uvs[i]), col);
    // Four points give the triangles 0 1 2 and 0 2 3, the six indices reserved above.
    for (int i = 1; i + 1 < n; ++i) {
        list_.PrimWriteIdx(base);
        list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    list_.PopTextureID();
}

void UiPainter::AtlasQuad(const glm::vec2 corners[4], glm::vec2 uvMin, glm::vec2 uvMax, const Color& color) {
    if (color.a <= 0.0f) return;
    // Atlas v grows downwards while our corners start at the bottom.
    list_.PrimReserve(6, 4);
    // No texture is pushed here, so the list's current one must be the font atlas.
    list_.PrimQuadUV(Im(ToImGui(corners[0])), Im(ToImGui(corners[1])), Im(ToImGui(corners[2])), Im(ToImGui(corners[3])),
                     ImVec2(uvMin.x, uvMax.y), ImVec2(uvMin.x, uvMin.y), ImVec2(uvMax.x, uvMin.y),
                     ImVec2(uvMax.x, uvMax.y), PackColor(color));
}

}  // namespace engine
