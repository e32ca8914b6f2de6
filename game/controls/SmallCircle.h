#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// One gate of a shift pattern. Tapping it (the tap modes) or entering it while the knob is held
// (drag) moves the knob of the panel in use, RaceContext::knob, here.
class SmallCircle : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerEnterHandler {
public:
    static constexpr float kTapStepSeconds = 0.11f;

    // 0 = neutral, 1..8 = that forward gear; anything else is a point of the pattern that
    // engages neutral.
    int index = 0;
    // "Ways one can go": the gates a drag may move the knob to from this one.
    std::vector<engine::Ref<SmallCircle>> gidilebilecekYollar;

    // Gate pressed: the tap.
    void OnPointerDown(const engine::PointerEventData& data) override;
    // Gate entered: the drag.
    void OnPointerEnter(const engine::PointerEventData& data) override;

    // The gate-pressed and gate-entered rules, also reached without a pointer (the keyboard).
    void Tap();
    void Enter();

    [[nodiscard]] bool LeadsTo(const SmallCircle* gate) const;

    // "Gear with delay" (vites: gear). Tap mode: walks the knob one gear at a time towards
    // this gate.
    engine::Routine VitesWithDelay();
};

}  // namespace game
