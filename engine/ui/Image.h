#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageGeometry.h"
#include "engine/ui/UiTextureSource.h"

namespace engine {

// A picture: a procedural shape in `color`, an icon glyph, or a texture (tinted by `color`),
// optionally only partly shown by a fill (progress bars, the tachometer's arc, cool-downs).
class Image : public Graphic {
public:
    enum class Shape { Rectangle, RoundedRectangle, Circle, Ring, Triangle, Needle, Icon };
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // Horizontal fills start from Left or Right, vertical ones from Bottom or Top, radial ones
    // from any side (Bottom is straight down).
    enum class FillOrigin { Bottom, Right, Top, Left };

    Shape shape = Shape::Rectangle;
    float cornerRadius = 0.0f;   // RoundedRectangle, canvas units
    float ringThickness = 8.0f;  // Ring, canvas units
    unsigned iconCodepoint = 0;  // Icon
    // When set, drawn instead of the shape; a RenderTextureSource shows a renderer texture.
    std::shared_ptr<UiTextureSource> texture;
    UiRect uvRect{{0, 0}, {1, 1}};

    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;

    // Shows a Font Awesome icon by its name; false (and nothing changes) for an unknown name.
    bool SetIcon(std::string_view name);

    // The outline of the visible part in the image's units, as drawn: a fan (centre first) for
    // radial fills, a convex polygon otherwise; an open arc for rings. Empty when nothing shows.
    void BuildOutline(const UiRect& rect, float pixelScale, std::vector<glm::vec2>& out) const;

    void Paint(UiPainter& painter, const UiRect& rect) const override;

private:
    void PaintIcon(UiPainter& painter, const UiRect& rect) const;
    void PaintRing(UiPainter& painter, const UiRect& rect) const;
};

}  // namespace engine
