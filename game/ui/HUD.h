#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

// The heads-up display of the race scene. Other components reach it through `instance` and
// skip whatever it does not (yet) hold.
class HUD : public engine::Component {
public:
    static inline HUD* instance = nullptr;

    HUD() { executionOrder_ = 0; }
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    // Shift-pattern panels: the neutral layout with 5 to 8 forward gears, then the M layout.
    engine::Ref<engine::GameObject> gearArea, gearArea6, gearArea7, gearArea8;
    engine::Ref<engine::GameObject> gearAreaM, gearArea6M, gearArea7M, gearArea8M;
    engine::Ref<engine::GameObject> speedoMeterArea;
    engine::Ref<engine::GameObject> upperPanel;
    engine::Ref<engine::Text> gearUpAndDownText;
    engine::Ref<engine::Text> engineStopText;
    engine::Ref<engine::Image> fireAnim;

    engine::Ref<engine::Text> kmhText;
    engine::Ref<engine::Slider> playerProBar;
    // The tachometer needle, turned by its rotation about z.
    engine::Ref<engine::Image> playerRpmBar;
    float coefficientOfSpeed = 1.0f;
};

}  // namespace game
