#pragma once

#include <array>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Where a UI object sits inside its parent's rectangle. Anchors are fractions of the parent's
// rectangle; the anchored position is the pivot's offset from the anchor reference point and
// the size delta is what the size adds to the anchors' span (the plain size when both anchors
// meet). Scale and the rotation about z come from the object's Transform, so tweens that pulse
// or spin a Transform move UI objects too; the Transform's position is not used here.
//
// Nothing is cached: the rectangle follows its parents, anchors and the canvas scaler at once,
// including a reference resolution changed in the middle of a scene.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The placement of one object: its rectangle in its own units relative to its pivot, and the
    // map from those units to window pixels (origin bottom left, y up).
    struct Layout {
        UiRect rect;
        glm::mat3 toScreen{1.0f};
        [[nodiscard]] glm::vec2 ToScreen(glm::vec2 local) const;
        // False when the map cannot be inverted (a zero scale).
        [[nodiscard]] bool ToLocal(glm::vec2 screen, glm::vec2& local) const;
        [[nodiscard]] bool ContainsScreenPoint(glm::vec2 screen) const;
        // Average pixels per local unit, for line widths and font sizes.
        [[nodiscard]] float PixelScale() const;
    };

    // The child's layout inside its parent's; `rect` may be null for objects without one, which
    // then cover their parent's rectangle exactly.
    [[nodiscard]] static Layout ChildLayout(const Layout& parent, const RectTransform* rect,
                                            const Transform& transform);
    // The current layout of any object under a canvas, worked out through its parents now.
    [[nodiscard]] static Layout LayoutOf(const GameObject& object);

    [[nodiscard]] Layout ComputeLayout() const { return LayoutOf(gameObject()); }
    [[nodiscard]] UiRect Rect() const { return ComputeLayout().rect; }
    [[nodiscard]] glm::vec2 Size() const { return Rect().Size(); }
    // Bottom left, top left, top right, bottom right, in window pixels (z = 0).
    [[nodiscard]] std::array<glm::vec3, 4> GetWorldCorners() const;
    [[nodiscard]] bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const;

    // Conveniences for the common placements.
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
        anchoredPosition = {0, 0};
    }
};

}  // namespace engine
