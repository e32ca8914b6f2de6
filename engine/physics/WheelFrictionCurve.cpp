#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The rise is 1.5t − 0.5t³ (t = slip / extremumSlip): steep at zero slip, so a rolling tyre
// holds the car firmly, and flat at the extremum so the peak is smooth. The fall to the
// asymptote is a smoothstep.
constexpr float kMinSlip = 1e-4f;

float Magnitude(const WheelFrictionCurve& c, float s) {
    const float es = std::max(c.extremumSlip, kMinSlip);
    if (s <= es) {
        const float t = s / es;
        return c.extremumValue * (1.5f * t - 0.5f * t * t * t);
    }
    const float span = c.asymptoteSlip - es;
    if (s >= c.asymptoteSlip || span <= kMinSlip) return c.asymptoteValue;
    const float t = (s - es) / span;
    return c.extremumValue + (c.asymptoteValue - c.extremumValue) * t * t * (3.0f - 2.0f * t);
}

float MagnitudeSlope(const WheelFrictionCurve& c, float s) {
    const float es = std::max(c.extremumSlip, kMinSlip);
    if (s <= es) {
        const float t = s / es;
        return c.extremumValue * 1.5f * (1.0f - t * t) / es;
    }
    const float span = c.asymptoteSlip - es;
    if (s >= c.asymptoteSlip || span <= kMinSlip) return 0.0f;
    const float t = (s - es) / span;
    return (c.asymptoteValue - c.extremumValue) * 6.0f * t * (1.0f - t) / span;
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    const float m = stiffness * Magnitude(*this, std::fabs(slip));
    return slip < 0.0f ? -m : m;
}

float WheelFrictionCurve::Slope(float slip) const { return stiffness * MagnitudeSlope(*this, std::fabs(slip)); }

}  // namespace engine
