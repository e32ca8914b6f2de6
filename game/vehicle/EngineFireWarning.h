#pragma once

namespace game {

// The engine-fire warning: the raw engine-speed ratio of a forward gear held above 0.75 for
// more than a second lights it, once per stretch, never in the top gear (which may sit at
// the red line for as long as it likes). The car turns each answer into the HUD picture,
// the vibration, the analytics event and, where allowed, the overheat countdown.
class EngineFireWarning {
public:
    static constexpr float kHotRatio = 0.75f;
    static constexpr float kHotSeconds = 1.0f;

    struct Answer {
        // The warning lights up this frame.
        bool warn = false;
        // The engine is not hot this frame: the warning fades and any countdown ends.
        bool calm = false;
    };

    // Seconds the raw ratio has stayed above 0.75 without a break.
    float fireTimer = 0.0f;
    // The warning is on; set until the ratio drops.
    bool fireControl = false;

    // One frame in forward gear `gear` of a box whose top gear is `topGear`.
    Answer Step(float rawRatio, int gear, int topGear, float dt);
    // One frame in neutral: the engine counts as calm whatever the speed.
    Answer Neutral();
};

}  // namespace game
