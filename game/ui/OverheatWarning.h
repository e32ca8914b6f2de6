#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A louder overheat warning beside the tachometer's flame: the whole screen breathes red and a
// short caption over the tachometer pulses with it, for as long as the engine runs hot. The
// flame alone is small enough to miss while watching the shift plate. It sits on the tint,
// which takes no taps.
class OverheatWarning : public engine::Component {
public:
    static constexpr float kPulseSeconds = 0.6f;
    // The tint's strongest opacity, at the top of a pulse.
    static constexpr float kTintAlpha = 0.28f;

    void Update() override;

    void Show();
    void Hide();
    [[nodiscard]] bool Showing() const;

    engine::Ref<engine::Image> tint;
    engine::Ref<engine::Text> caption;

private:
    void SetPulse(float strength);

    float phaseSeconds_ = 0.0f;
};

}  // namespace game
