#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Tyre grip as a function of slip: a rise from (0, 0) to the extremum, a fall to the
// asymptote, then flat. Values are friction coefficients (force per newton of load) before
// `stiffness` scales them. A wheel reads its forward curve at the slip ratio and its
// sideways curve at the slip velocity in m/s (see WheelCollider).
struct WheelFrictionCurve {
    float extremumSlip = 0.1f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip coefficient at a slip (either sign; the result has the slip's sign), stiffness included.
    [[nodiscard]] float Evaluate(float slip) const { return Read(slip).value; }
    // d Evaluate / d slip at that slip, for the wheel's implicit integration.
    [[nodiscard]] float Slope(float slip) const { return Read(slip).slope; }

    // Both at once, for the wheel's solver, which needs them at the same slip.
    struct Reading {
        float value;
        float slope;
    };
    [[nodiscard]] Reading Read(float slip) const;
};

// Defined here so the wheel's tyre solve, which reads the curve a dozen times a sub-step,
// gets it inlined.
//
// The rise is 1.5t − 0.5t³ (t = slip / extremumSlip): steep at zero slip, so a rolling tyre
// holds the car firmly, and flat at the extremum so the peak is smooth. The fall to the
// asymptote is a smoothstep.
inline constexpr float kFrictionCurveMinSlip = 1e-4f;

inline WheelFrictionCurve::Reading WheelFrictionCurve::Read(float slip) const {
    const float s = std::fabs(slip);
    const float es = std::max(extremumSlip, kFrictionCurveMinSlip);
    float magnitude = asymptoteValue;
    float magnitudeSlope = 0.0f;
    if (s <= es) {
        const float t = s / es;
        magnitude = extremumValue * (1.5f * t - 0.5f * t * t * t);
        magnitudeSlope = extremumValue * 1.5f * (1.0f - t * t) / es;
    } else if (const float span = asymptoteSlip - es; !(s >= asymptoteSlip || span <= kFrictionCurveMinSlip)) {
        const float t = (s - es) / span;
        magnitude = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
        magnitudeSlope = (asymptoteValue - extremumValue) * 6.0f * t * (1.0f - t) / span;
    }
    const float value = stiffness * magnitude;
    return {slip < 0.0f ? -value : value, stiffness * magnitudeSlope};
}

// A road tyre: best grip at 10 % slip, half of it once the wheel is locked or spins freely.
[[nodiscard]] inline WheelFrictionCurve DefaultForwardFriction() { return {0.1f, 1.0f, 0.8f, 0.5f, 1.0f}; }
[[nodiscard]] inline WheelFrictionCurve DefaultSidewaysFriction() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }

}  // namespace engine
