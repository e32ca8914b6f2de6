#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A value between min and max shown by stretching a fill rectangle (and moving an optional
// handle) across the slider's own rectangle. Mostly a progress bar, so it ignores the pointer
// unless made interactable; then a press or drag sets the value from the pointer's position.
class Slider : public Component, public ILayoutController, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = false;
    UiEvent<float> onValueChanged;

    [[nodiscard]] float Value() const { return value_; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    [[nodiscard]] float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    // Writes the fill's and the handle's anchors for the current value.
    void UpdateVisuals();
    void ApplyLayout(const RectTransform::Layout&) override { UpdateVisuals(); }
    void OnEnable() override { UpdateVisuals(); }

    void OnPointerDown(const PointerEventData& data) override { SetFromPointer(data.position); }
    void OnDrag(const PointerEventData& data) override { SetFromPointer(data.position); }

private:
    [[nodiscard]] float Clamp(float v) const;
    void SetFromPointer(glm::vec2 screen);
    float value_ = 0.0f;
};

}  // namespace engine
