/*
 * Turns taps and elapsed real time into a gauge value, then into a push.
 */
#include "game/ui/NitroGauge.h"

#include <algorithm>

namespace game {

void NitroGauge::Tap() {
    oran += kTapRise;
    lastNitroTapCount += 1;
}

void NitroGauge::Update(float realDt) {
    oran -= kDrainPerRealSecond * realDt;
    oran = std::clamp(oran, kFloor, kCeiling);
    // Keeps half of the change since the last update: 0.4 raised to 0.6 lands on 0.5.
    oran = ilkOran + (oran - ilkOran) * kSmoothing;
    ilkOran = oran;
}

float NitroGauge::NeedleDegrees() const { return 90.0f - 180.0f * oran; }

float NitroGauge::Push() {
    oran = std::clamp(oran, kPushFloor, kPushCeiling);
    return kPushPerGauge * oran;
}

}  // namespace game
