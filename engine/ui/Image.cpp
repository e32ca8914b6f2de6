/*
 * Turns an image's shape, texture and fill settings into painter calls. Paint chooses the path:
 * icons become a glyph quad, rings a thick polyline, and the rest a polygon, plain or textured. A
 * texture overrides the shape and is cut from a plain rectangle. Rings and polygons share
 * BuildOutline, which applies the fill, so an empty outline means there is nothing to draw.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "engine/ui/IconGlyphs.h"
#include "engine/ui/UiFonts.h"
#include "engine/ui/UiPainter.h"

namespace engine {
namespace {

// The cast works because both enums list Bottom, Right, Top, Left in the same order; reorder one
// and radial fills start from the wrong side.
ImageGeometry::RadialOrigin ToRadial(Image::FillOrigin o) { return static_cast<ImageGeometry::RadialOrigin>(o); }

void ShapeOutline(Image::Shape shape, const UiRect& rect, float radius, float pixelScale, std::vector<glm::vec2>& out) {
    switch (shape) {
        case Image::Shape::RoundedRectangle: ImageGeometry::RoundedRectangle(rect, radius, pixelScale, out); break;
        case Image::Shape::Circle:
        case Image::Shape::Ring: ImageGeometry::Ellipse(rect, pixelScale, out); break;
        case Image::Shape::Triangle: ImageGeometry::Triangle(rect, out); break;
        case Image::Shape::Needle: ImageGeometry::Needle(rect, out); break;
        case Image::Shape::Rectangle:
        case Image::Shape::Icon: ImageGeometry::Rectangle(rect, out); break;
    }
}

}  // namespace

// The lookup comes before any write, so a failed call leaves the current picture alone. A texture
// that is set still wins over the icon.
bool Image::SetIcon(std::string_view name) {
    const unsigned cp = IconGlyphs::Find(name);
    if (cp == 0) return false;
    iconCodepoint = cp;
    shape = Shape::Icon;
    return true;
}

void Image::BuildOutline(const UiRect& rect, float pixelScale, std::vector<glm::vec2>& out) const {
    out.clear();
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    const bool filled = fillMethod != FillMethod::None;
    if (filled && amount <= 0.0f) return;
    const Shape base = texture ? Shape::Rectangle : shape;
    if (base == Shape::Ring) {
        // The ring is drawn as a thick line along the middle of its band.
        const float inset = ringThickness * 0.5f;
        // Insetting by half the thickness keeps the stroke inside the rectangle: at thickness 8 in
        // a 100 wide rectangle the line runs 4 in from the edge and covers 0 to 8.
        const UiRect mid{rect.min + inset, rect.max - inset};
        if (filled && fillMethod == FillMethod::Radial360 && amount < 1.0f) {
            const auto sweep = ImageGeometry::RadialSweep(ToRadial(fillOrigin), fillClockwise, amount);
            ImageGeometry::Arc(mid, sweep.start, sweep.sweep, pixelScale, out);
        } else {
            ImageGeometry::Ellipse(mid, pixelScale, out);
        }
        return;
    }
    // A buffer apart from `out`, since the clipping below clears its output before it reads its
    // input.
    thread_local std::vector<glm::vec2> shapeOutline;
    ShapeOutline(base, rect, cornerRadius, pixelScale, shapeOutline);
    if (!filled || amount >= 1.0f) {
        out = shapeOutline;
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal:
            // Origins other than Right fill from the left, including the default Bottom.
            if (fillOrigin == FillOrigin::Right) {
                // Negating both normal and offset keeps the far side: for x from 0 to 200 and
                // amount 0.25 this keeps x >= 150.
                ImageGeometry::ClipHalfPlane(shapeOutline, {-1, 0}, -(rect.max.x - rect.Width() * amount), out);
            } else {
                ImageGeometry::ClipHalfPlane(shapeOutline, {1, 0}, rect.min.x + rect.Width() * amount, out);
            }
            break;
        case FillMethod::Vertical:
            if (fillOrigin == FillOrigin::Top) {
                ImageGeometry::ClipHalfPlane(shapeOutline, {0, -1}, -(rect.max.y - rect.Height() * amount), out);
            } else {
                ImageGeometry::ClipHalfPlane(shapeOutline, {0, 1}, rect.min.y + rect.Height() * amount, out);
            }
            break;
        case FillMethod::Radial360:
            ImageGeometry::RadialFan(shapeOutline, rect.Center(),
                                     ImageGeometry::RadialSweep(ToRadial(fillOrigin), fillClockwise, amount), out);
            break;
        case FillMethod::None: break;
    }
}

void Image::Paint(UiPainter& painter, const UiRect& rect) const {
    if (!texture && shape == Shape::Icon) {
        PaintIcon(painter, rect);
        return;
    }
    if (!texture && shape == Shape::Ring) {
        PaintRing(painter, rect);
        return;
    }
    thread_local std::vector<glm::vec2> outline;
    thread_local std::vector<glm::vec2> uvs;
    BuildOutline(rect, painter.PixelScale(), outline);
    if (outline.empty()) return;
    if (!texture) {
        painter.FillPolygon(outline, DrawColor());
        return;
    }
    uvs.clear();
    for (const glm::vec2& p : outline) {
        // Measured against the full rectangle rather than the outline, so a partial fill crops the
        // texture instead of squeezing it. The tiny minimum avoids dividing by zero on a flat
        // rectangle.
        const glm::vec2 t = (p - rect.min) / glm::max(rect.Size(), glm::vec2(1e-6f));
        // Texture rows run top to bottom.
        uvs.push_back({uvRect.min.x + t.x * uvRect.Width(), uvRect.max.y - t.y * uvRect.Height()});
    }
    painter.TexturedPolygon(outline, uvs, texture->TextureId(painter.Textures()), DrawColor());
}

void Image::PaintRing(UiPainter& painter, const UiRect& rect) const {
    thread_local std::vector<glm::vec2> arc;
    BuildOutline(rect, painter.PixelScale(), arc);
    if (arc.empty()) return;
    // Must agree with BuildOutline: a full ellipse leaves out its repeated end point and needs
    // closing, while a partial arc must stay open.
    const bool closed = fillMethod != FillMethod::Radial360 || fillAmount >= 1.0f;
    painter.Polyline(arc, closed, ringThickness, DrawColor());
}

void Image::PaintIcon(UiPainter& painter, const UiRect& rect) const {
    // Icons have no partial fill: one shows whole at an amount above zero and not at all
    // otherwise.
    if (iconCodepoint == 0 || (fillMethod != FillMethod::None && fillAmount <= 0.0f)) return;
    UiFonts& fonts = painter.Fonts();
    if (!fonts.EnsureBuilt()) return;
    const float side = std::min(rect.Width(), rect.Height());
    const ImFontGlyph* g = fonts.IconGlyph(iconCodepoint, side * painter.PixelScale());
    if (!g) return;
    // Fit the glyph's own box into the rectangle, keeping its proportions.
    const float gw = g->X1 - g->X0;
    const float gh = g->Y1 - g->Y0;
    if (gw <= 0 || gh <= 0) return;
    // The smaller ratio wins, so a 10 by 20 glyph in a 40 by 40 rectangle is scaled by 2 to 20 by
    // 40 and centred.
    const float scale = std::min(rect.Width() / gw, rect.Height() / gh);
    const glm::vec2 half{gw * scale * 0.5f, gh * scale * 0.5f};
    const glm::vec2 c = rect.Center();
    const glm::vec2 corners[4] = {c - half, {c.x - half.x, c.y + half.y}, c + half, {c.x + half.x, c.y - half.y}};
    painter.AtlasQuad(corners, {g->U0, g->V0}, {g->U1, g->V1}, DrawColor());
}

}  // namespace engine
