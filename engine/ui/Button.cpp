/*
 * Derives the button's state on demand from three flags: interactable, pointer down and pointer
 * inside. The down, up, enter and exit handlers change a flag and then call ApplyState, which
 * tints the target graphic.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace engine {

void Button::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyState();
}

void Button::OnDisable() {
    pointerDown_ = false;
    pointerInside_ = false;
    ApplyState();
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    // Drops a press in progress, so that enabling the button again under a held pointer does not
    // show it as pressed.
    if (!interactable) pointerDown_ = false;
    ApplyState();
}

Button::State Button::CurrentState() const {
    // Order matters: disabled beats a held press, and a press dragged off the button looks normal
    // until the pointer returns.
    if (!interactable_) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Button::ApplyState() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Indexed by State, so the entries must stay in the order of the enum.
    const Color* kTints[] = {&colors.normal, &colors.highlighted, &colors.pressed, &colors.disabled};
    g->SetTint(*kTints[static_cast<int>(CurrentState())]);
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!interactable_) return;
    pointerDown_ = true;
    ApplyState();
}

void Button::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    ApplyState();
}

void Button::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}

void Button::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable_ || !IsActiveAndEnabled()) return;
    onClick.Invoke();
}

}  // namespace engine
