/*
 * Maps a time fraction to a value fraction by picking a curve function from a table indexed by the
 * Ease value. The curves are bare formulas that expect t between 0 and 1; EvaluateEase answers for
 * the ends and everything beyond them itself. A compile-time check ties the table to the enum, so
 * a new ease needs a row at the same position as its enumerator.
 */
#include "engine/tween/Ease.h"

#include <cassert>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Overshoot of the Back curves: about 10 % past the end.
constexpr float kBack = 1.70158f;
// About 2.595. The larger factor makes up for each half of the curve being drawn at half height.
constexpr float kBackInOut = kBack * 1.525f;
// A factor on the angle, not a length of time: applied to 10t it gives one full wave per 0.3 of t.
// The factor below, applied to 20t, gives one per 0.225.
constexpr float kElasticPeriod = 2.0f * kPi / 3.0f;
constexpr float kElasticInOutPeriod = 2.0f * kPi / 4.5f;

// Plain repeated multiplication, so a negative base works, and n = 0 gives 1.
float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

template <int N>
float InPower(float t) {
    return Pow(t, N);
}
template <int N>
float OutPower(float t) {
    // InPower turned half a circle about the centre: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    return 1.0f - Pow(1.0f - t, N);
}
template <int N>
float InOutPower(float t) {
    // The factor 2^(N-1) makes the halves meet at 0.5: for N = 3 the left one reaches 4 * 0.125 =
    // 0.5 and the right one starts at 1 - 1 / 2.
    return t < 0.5f ? Pow(2.0f, N - 1) * Pow(t, N) : 1.0f - Pow(-2.0f * t + 2.0f, N) / 2.0f;
}

float Linear(float t) { return t; }
float InSine(float t) { return 1.0f - std::cos(t * kPi / 2.0f); }
float OutSine(float t) { return std::sin(t * kPi / 2.0f); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1.0f) / 2.0f; }

// At t = 0 the formula gives 2^-10, about 0.001, not 0.
float InExpo(float t) { return std::exp2(10.0f * t - 10.0f); }
float OutExpo(float t) { return 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
}

// The square root needs t within [0, 1]; past 1 its argument turns negative and the result is NaN.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                    : (std::sqrt(1.0f - Pow(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
}

float InElastic(float t) { return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElasticPeriod); }
float OutElastic(float t) { return std::exp2(-10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElasticPeriod) + 1.0f; }
float InOutElastic(float t) {
    // Shared by both halves. At t = 0.5 the angle is -pi/2 and the sine -1, so both branches give
    // 0.5 and the curve has no jump.
    const float s = std::sin((20.0f * t - 11.125f) * kElasticInOutPeriod);
    return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * s) / 2.0f : std::exp2(-20.0f * t + 10.0f) * s / 2.0f + 1.0f;
}

// Negative until t is about 0.63, which is kBack / (kBack + 1); that is the pull backwards before
// the move.
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float OutBack(float t) {
    // u runs from -1 to 0, which makes this 1 - InBack(1 - t).
    const float u = t - 1.0f;
    return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    return t < 0.5f ? (Pow(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                    : (Pow(2.0f * t - 2.0f, 2) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
}

// Four parabolas of equal steepness. Since n equals d squared, the first reaches 1 at t = 1 / d.
// Each later one is shifted to its own low point and lifted so that it meets its neighbour at 1:
// at t = 2 / d the second gives 0.25 + 0.75 and the third 0.0625 + 0.9375.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    // Each half stretches its part of t to the full 0..1 range and halves the result; both give
    // 0.5 in the middle.
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
}

struct EaseEntry {
    Ease ease;
    std::string_view name;
    float (*curve)(float);
};

// Indexed by the enum; the ease column lets the constructor below check the order.
constexpr EaseEntry kEases[kEaseCount] = {
    {Ease::Linear, "Linear", Linear},
    {Ease::InSine, "InSine", InSine},
    {Ease::OutSine, "OutSine", OutSine},
    {Ease::InOutSine, "InOutSine", InOutSine},
    {Ease::InQuad, "InQuad", InPower<2>},
    {Ease::OutQuad, "OutQuad", OutPower<2>},
    {Ease::InOutQuad, "InOutQuad", InOutPower<2>},
    {Ease::InCubic, "InCubic", InPower<3>},
    {Ease::OutCubic, "OutCubic", OutPower<3>},
    {Ease::InOutCubic, "InOutCubic", InOutPower<3>},
    {Ease::InQuart, "InQuart", InPower<4>},
    {Ease::OutQuart, "OutQuart", OutPower<4>},
    {Ease::InOutQuart, "InOutQuart", InOutPower<4>},
    {Ease::InQuint, "InQuint", InPower<5>},
    {Ease::OutQuint, "OutQuint", OutPower<5>},
    {Ease::InOutQuint, "InOutQuint", InOutPower<5>},
    {Ease::InExpo, "InExpo", InExpo},
    {Ease::OutExpo, "OutExpo", OutExpo},
    {Ease::InOutExpo, "InOutExpo", InOutExpo},
    {Ease::InCirc, "InCirc", InCirc},
    {Ease::OutCirc, "OutCirc", OutCirc},
    {Ease::InOutCirc, "InOutCirc", InOutCirc},
    {Ease::InElastic, "InElastic", InElastic},
    {Ease::OutElastic, "OutElastic", OutElastic},
    {Ease::InOutElastic, "InOutElastic", InOutElastic},
    {Ease::InBack, "InBack", InBack},
    {Ease::OutBack, "OutBack", OutBack},
    {Ease::InOutBack, "InOutBack", InOutBack},
    {Ease::InBounce, "InBounce", InBounce},
    {Ease::OutBounce, "OutBounce", OutBounce},
    {Ease::InOutBounce, "InOutBounce", InOutBounce},
};

// Also catches a missing last row: the array would fill it with zeros, which reads as Linear and
// not as its index.
constexpr bool TableInEnumOrder() {
    for (int i = 0; i < kEaseCount; ++i) {
        if (static_cast<int>(kEases[i].ease) != i) return false;
    }
    return true;
}
static_assert(TableInEnumOrder(), "kEases must list the curves in the order of enum Ease");

const EaseEntry& Entry(Ease ease) {
    const int index = static_cast<int>(ease);
    // With NDEBUG defined the check is gone, so a caller that casts an integer to Ease must check
    // its range first.
    assert(index >= 0 && index < kEaseCount && "not an Ease value");
    return kEases[index];
}

}  // namespace

// The first test is written as a negation so that NaN, which fails every comparison, returns 0 and
// never reaches a curve.
float EvaluateEase(Ease ease, float t) {
    // The ends are pinned rather than computed: Expo and Elastic only approach them, and a tween's
    // last frame must land on its end value exactly.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Entry(ease).curve(t);
}

std::string_view EaseName(Ease ease) { return Entry(ease).name; }

}  // namespace engine
