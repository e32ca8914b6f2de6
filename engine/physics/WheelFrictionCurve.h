#pragma once

namespace engine {

// Tyre grip as a function of slip: a rise from (0, 0) to the extremum, a fall to the
// asymptote, then flat. Values are friction coefficients (force per newton of load) before
// `stiffness` scales them. Slip here is a slip velocity in m/s (see WheelCollider).
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    // Grip coefficient at a slip (either sign; the result has the slip's sign), stiffness included.
    [[nodiscard]] float Evaluate(float slip) const;
    // d Evaluate / d slip at that slip, for the wheel's implicit integration.
    [[nodiscard]] float Slope(float slip) const;
};

[[nodiscard]] inline WheelFrictionCurve DefaultForwardFriction() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
[[nodiscard]] inline WheelFrictionCurve DefaultSidewaysFriction() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }

}  // namespace engine
