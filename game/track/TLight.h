#pragma once

#include "engine/core/Component.h"

namespace game {

// On the start-light object. The light sequence (StartLights) calls these at its steps; the
// race starts only through CallHUD.
class TLight : public engine::Component {
public:
    // The beep of one light.
    void TrafficSoundPlay();
    // Green: the race starts, the name label and the retry button appear, the start check
    // runs where the drive mode wants it, and the lights go away.
    void CallHUD();
};

}  // namespace game
