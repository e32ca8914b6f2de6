/*
 * Works out where a UI object lands in window pixels, from scratch on every query. LayoutOf
 * recurses through the Transform parents until it meets the outermost canvas or a parentless
 * object. On the way back down, each parent's layout controllers run first, and then ChildLayout
 * multiplies the child's placement onto the parent's map. The resulting Layout converts points
 * both ways, and the corner and pointer queries build on it.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutController.h"

namespace engine {
namespace {

glm::mat3 Translation(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// Rotation about z taken from where the local x axis points, so any quaternion that turns the
// object in the screen plane reads as its angle.
glm::mat3 RotationAndScale(const Transform& transform) {
    // An unrotated object skips the trigonometry and keeps exactly c = 1 and s = 0.
    const glm::quat& q = transform.LocalRotation();
    float c = 1.0f;
    float s = 0.0f;
    if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) {
        const glm::vec3 x = q * glm::vec3(1, 0, 0);
        const float angle = std::atan2(x.y, x.x);
        c = std::cos(angle);
        s = std::sin(angle);
    }
    const glm::vec3 scale = transform.LocalScale();
    glm::mat3 m(1.0f);
    // The columns are the object's own axes in parent space, so an uneven scale stretches along
    // the rotated axes.
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
    return m;
}

// The search starts at the parent, so an object's own Canvas does not count.
bool HasCanvasAbove(const GameObject& object) {
    for (const Transform* t = object.transform().Parent(); t; t = t->Parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return true;
    }
    return false;
}

}  // namespace

glm::vec2 RectTransform::Layout::ToScreen(glm::vec2 local) const {
    return glm::vec2(toScreen * glm::vec3(local, 1.0f));
}

bool RectTransform::Layout::ToLocal(glm::vec2 screen, glm::vec2& local) const {
    const float det = toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1];
    // Two axes that collapse onto a line or point leave no inverse; `local` is then left
    // unwritten.
    if (std::abs(det) < 1e-12f) return false;
    local = glm::vec2(glm::inverse(toScreen) * glm::vec3(screen, 1.0f));
    return true;
}

bool RectTransform::Layout::ContainsScreenPoint(glm::vec2 screen) const {
    glm::vec2 local;
    return ToLocal(screen, local) && rect.Contains(local);
}

float RectTransform::Layout::PixelScale() const {
    const float det = toScreen[0][0] * toScreen[1][1] - toScreen[1][0] * toScreen[0][1];
    // The determinant is the area factor, so scales of 2 and 8 give sqrt(16) = 4. The absolute
    // value covers mirrored objects.
    return std::sqrt(std::abs(det));
}

RectTransform::Layout RectTransform::ChildLayout(const Layout& parent, const RectTransform* rt,
                                                 const Transform& transform) {
    if (!rt) {
        // The rectangle is copied unchanged, so rotation and scale turn it about the parent's
        // pivot, which is the origin of these units.
        Layout same = parent;
        same.toScreen = parent.toScreen * RotationAndScale(transform);
        return same;
    }
    const glm::vec2 parentSize = parent.rect.Size();
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a delta of 20, the width is 400 + 20 =
    // 420.
    const glm::vec2 size = parentSize * (rt->anchorMax - rt->anchorMin) + rt->sizeDelta;
    const glm::vec2 refMin = parent.rect.min + parentSize * rt->anchorMin;
    const glm::vec2 refMax = parent.rect.min + parentSize * rt->anchorMax;
    const glm::vec2 position = refMin + (refMax - refMin) * rt->pivot + rt->anchoredPosition;
    Layout out;
    // Local units have their origin at the pivot: a width of 420 with pivot 0.5 runs from -210 to
    // 210.
    out.rect.min = -rt->pivot * size;
    out.rect.max = out.rect.min + size;
    // Read right to left: scale and rotate about the pivot, move the pivot into place, then apply
    // the parent's map.
    out.toScreen = parent.toScreen * Translation(position) * RotationAndScale(transform);
    return out;
}

RectTransform::Layout RectTransform::LayoutOf(const GameObject& object) {
    const Canvas* canvas = object.GetComponent<Canvas>();
    const Transform* parent = object.transform().Parent();
    // Only the outermost canvas sets the root; a nested one is placed like an ordinary child.
    if (canvas && !HasCanvasAbove(object)) return canvas->RootLayout(Canvas::CurrentScreenSize(object.world()));
    if (!parent) {
        // Not under a canvas: the window itself, one unit per pixel.
        const glm::vec2 screen = Canvas::CurrentScreenSize(object.world());
        Layout window;
        window.rect = {{0, 0}, screen};
        return window;
    }
    const GameObject& parentObject = parent->gameObject();
    const Layout parentLayout = LayoutOf(parentObject);
    // Controllers may rewrite the children's anchors, as Slider does for its fill, so they must
    // run before ChildLayout reads this object's RectTransform.
    for (const auto& c : parentObject.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* controller = dynamic_cast<ILayoutController*>(c.get())) controller->ApplyLayout(parentLayout);
    }
    return ChildLayout(parentLayout, object.GetComponent<RectTransform>(), object.transform());
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Layout l = ComputeLayout();
    const glm::vec2 corners[4] = {l.rect.min, {l.rect.min.x, l.rect.max.y}, l.rect.max, {l.rect.max.x, l.rect.min.y}};
    std::array<glm::vec3, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(l.ToScreen(corners[i]), 0.0f);
    return out;
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screen, glm::vec2& local) const {
    return ComputeLayout().ToLocal(screen, local);
}

}  // namespace engine
