#pragma once

namespace game {

// The finish nitro's tap gauge: every tap raises it, real time drains it, and when the slow
// motion ends its value decides the push. 0 is empty, 1 full; the needle turns from +90°
// (empty) to −90° (full).
class NitroGauge {
public:
    static constexpr float kTapRise = 0.2f;
    static constexpr float kDrainPerRealSecond = 0.5f;
    static constexpr float kFloor = 0.06f;
    static constexpr float kCeiling = 0.81f;
    static constexpr float kSmoothing = 0.5f;
    // The push never drops below half strength, however few the taps.
    static constexpr float kPushFloor = 0.5f;
    static constexpr float kPushCeiling = 1.0f;
    static constexpr float kPushPerGauge = 10000.0f;

    // Gauge value, and its value after the previous update (for smoothing).
    float oran = 0.0f;
    float ilkOran = 0.0f;
    // Taps in this race, counted even once the gauge is at its top.
    int lastNitroTapCount = 0;

    // One tap; the next update clamps the rise.
    void Tap();
    // One update of the slow-motion tween, with the frame's real (unscaled) time.
    void Update(float realDt);
    // Needle rotation about z, degrees.
    [[nodiscard]] float NeedleDegrees() const;
    // Clamps the gauge into the push's range and returns the impulse (kg·m/s) it gives.
    float Push();
};

}  // namespace game
