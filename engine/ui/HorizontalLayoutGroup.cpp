/*
 * Places the active children of an object in one row by writing their anchors and anchored
 * positions. One pass collects the children that take part, a second measures them, and a third
 * walks x from the left padding.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

void HorizontalLayoutGroup::ApplyLayout(const RectTransform::Layout& self) {
    thread_local std::vector<RectTransform*> children;
    children.clear();
    for (Transform* child : transform().Children()) {
        GameObject& o = child->gameObject();
        if (!o.ActiveSelf() || o.IsDestroyPending()) continue;
        if (auto* rt = o.GetComponent<RectTransform>()) children.push_back(rt);
    }
    if (children.empty()) return;

    const UiRect& rect = self.rect;
    const TextAnchorFactors align = AnchorFactors(childAlignment);
    const int n = static_cast<int>(children.size());
    float content = spacing * static_cast<float>(n - 1);
    for (const RectTransform* c : children) content += c->sizeDelta.x;
    const float surplus = rect.Width() - static_cast<float>(padding.left + padding.right) - content;
    // Surplus can be negative when the row overflows, and then no cell widens. Two children 20
    // wide, spacing 10, in a width of 100 leave 50: expanded cells gain 25, so with align.x 0.5
    // they start at 12.5 and 67.5.
    const float extraPerCell = childForceExpandWidth && surplus > 0 ? surplus / static_cast<float>(n) : 0.0f;
    float x = static_cast<float>(padding.left) + (extraPerCell > 0 ? 0.0f : surplus * align.x);
    const float innerHeight = rect.Height() - static_cast<float>(padding.top + padding.bottom);
    for (RectTransform* c : children) {
        const glm::vec2 size = c->sizeDelta;
        const float left = x + extraPerCell * align.x;
        const float top = static_cast<float>(padding.top) + (innerHeight - size.y) * align.yFromTop;
        c->anchorMin = c->anchorMax = {0.0f, 1.0f};
        // y points up from the top left anchor, hence the minus; 1 - pivot.y is the share of the
        // height above the pivot.
        c->anchoredPosition = {left + size.x * c->pivot.x, -(top + size.y * (1.0f - c->pivot.y))};
        x += size.x + extraPerCell + spacing;
    }
}

}  // namespace engine
