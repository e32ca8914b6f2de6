/*
 * Times how long the ratio stays high, warns once per stretch, and starts over on the first frame
 * at or below the limit.
 */
#include "game/vehicle/EngineFireWarning.h"

namespace game {

EngineFireWarning::Answer EngineFireWarning::Step(float rawRatio, int gear, int topGear, float dt) {
    if (rawRatio <= kHotRatio) return Neutral();
    Answer answer;
    fireTimer += dt;
    // The timer also runs in top gear, so shifting down after three hot seconds there warns on
    // that very frame.
    if (fireTimer > kHotSeconds && !fireControl && gear < topGear) {
        fireControl = true;
        answer.warn = true;
    }
    return answer;
}

EngineFireWarning::Answer EngineFireWarning::Neutral() {
    fireTimer = 0.0f;
    fireControl = false;
    Answer answer;
    answer.calm = true;
    return answer;
}

}  // namespace game
