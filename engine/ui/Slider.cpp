/*
 * Keeps a number within a range and shows it by writing the horizontal anchors of a fill and a
 * handle. Pointer input is turned into a fraction of the slider's width and takes the same path as
 * SetValue, so listeners hear of it too.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

float Slider::Clamp(float v) const {
    // The range may be given backwards, but std::clamp needs its bounds in order.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float value) {
    const float v = Clamp(value);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    // Invoked last, so a listener that reads the slider sees the new value and anchors.
    if (changed) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    UpdateVisuals();
}

float Slider::NormalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // Backwards ranges work as well: 4 between 10 and 0 gives 0.6.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool reversed = direction == Direction::RightToLeft;
    if (RectTransform* fill = fillRect.Get()) {
        // At 0.3 a reversed fill spans 0.7 to 1.
        fill->anchorMin.x = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax.x = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin.x = handle->anchorMax.x = reversed ? 1.0f - t : t;
    }
}

void Slider::SetFromPointer(glm::vec2 screen) {
    if (!interactable) return;
    const auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const RectTransform::Layout l = rt->ComputeLayout();
    glm::vec2 local;
    if (!l.ToLocal(screen, local) || l.rect.Width() <= 0) return;
    float t = std::clamp((local.x - l.rect.min.x) / l.rect.Width(), 0.0f, 1.0f);
    if (direction == Direction::RightToLeft) t = 1.0f - t;
    SetNormalizedValue(t);
}

}  // namespace engine
