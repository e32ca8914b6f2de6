#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A pressable widget. onClick fires when a press that began on the button is released over it
// while the button is interactable; its target graphic (the object's own graphic unless set) is
// tinted by state.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    struct ColorBlock {
        Color normal{1, 1, 1, 1};
        // White: on a touch screen the pointer "hovers" wherever the last finger lifted.
        Color highlighted{1, 1, 1, 1};
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };

    ColorBlock colors;
    Ref<Graphic> targetGraphic;
    UiEvent<> onClick;

    [[nodiscard]] bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    [[nodiscard]] State CurrentState() const;
    // Re-applies the tint, e.g. after changing `colors` or `targetGraphic`.
    void ApplyState();

    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
