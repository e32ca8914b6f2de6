#pragma once

#include <array>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

// The start-light sequence on the start-light object, next to its TLight: whenever the object
// is shown it lights red, amber and green one after another, `stepSeconds` apart (scaled
// time), beeping at each, and calls TLight::CallHUD as green comes on. The race starts with
// green, but the lights stay up `greenSeconds` longer so the player sees the "go". Hiding the
// object stops the sequence; showing it again starts over from red.
class StartLights : public engine::Component {
public:
    static constexpr int kLampCount = 3;

    // Top to bottom: red, amber, green.
    std::array<engine::Ref<engine::Image>, kLampCount> lamps;
    std::array<engine::Color, kLampCount> litColors{engine::Color::FromHex(0xFF2D2D), engine::Color::FromHex(0xFFB020),
                                                    engine::Color::FromHex(0x2DFF6A)};
    engine::Color unlitColor = engine::Color::FromHex(0x26282E);
    float stepSeconds = 1.0f;
    float greenSeconds = 0.4f;

    void OnEnable() override;

    // Lamp `index` lit, the others dark; -1 darkens all.
    void Show(int index);
    // The lamp lit now, -1 for none.
    [[nodiscard]] int LitLamp() const { return lit_; }
    [[nodiscard]] bool GreenLit() const { return lit_ == kLampCount - 1; }
    // Hides the object once green has been seen for `greenSeconds`.
    void GoAfterGreen();

private:
    engine::Routine Sequence();
    engine::Routine HideLater();
    int lit_ = -1;
};

}  // namespace game
