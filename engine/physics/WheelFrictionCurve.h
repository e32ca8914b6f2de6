#pragma once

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
    [[nodiscard]] float Evaluate(float slip) const;
    // d Evaluate / d slip at that slip, for the wheel's implicit integration.
    [[nodiscard]] float Slope(float slip) const;
};

// A road tyre: best grip at 10 % slip, half of it once the wheel is locked or spins freely.
[[nodiscard]] inline WheelFrictionCurve DefaultForwardFriction() { return {0.1f, 1.0f, 0.8f, 0.5f, 1.0f}; }
[[nodiscard]] inline WheelFrictionCurve DefaultSidewaysFriction() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }

}  // namespace engine
