#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiPainter;

// Something a canvas draws: a colour, whether it catches the pointer, and its geometry. The
// state and the hit test live here; turning it into vertices is Paint's job alone.
class Graphic : public Component {
public:
    Color color = Color::white;
    // Invisible (alpha 0) targets still catch the pointer: full-screen tap areas rely on it.
    bool raycastTarget = true;

    // A multiplier on the colour owned by whoever drives the widget's look (a button's states),
    // so that game code can set `color` without the two fighting.
    void SetTint(const Color& tint) { tint_ = tint; }
    [[nodiscard]] const Color& Tint() const { return tint_; }
    [[nodiscard]] Color DrawColor() const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    }

    // `rect` is the object's rectangle in its own units; the painter maps them to the screen.
    virtual void Paint(UiPainter& painter, const UiRect& rect) const = 0;
    [[nodiscard]] virtual bool HitTest(glm::vec2 local, const UiRect& rect) const { return rect.Contains(local); }

private:
    Color tint_ = Color::white;
};

}  // namespace engine
