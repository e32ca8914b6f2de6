/*
 * Tests the easing curves in three layers. Every curve is checked for exact endpoints and
 * clamping, a table of hand-computed values pins the formulas at chosen times, and the In, Out and
 * InOut variants are compared with each other along the curve. The table catches a wrong shape
 * that is still symmetric, while the comparisons catch errors between the table's sample points.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-5f;

class EaseEndpoints : public ::testing::TestWithParam<int> {};

// Equality is exact here, without the tolerance. A bare exponential such as 2^(10t - 10) gives
// about 0.001 at t = 0, so it fails unless the ends are handled separately.
TEST_P(EaseEndpoints, StartAtZeroAndEndAtOneExactly) {
    const Ease ease = static_cast<Ease>(GetParam());
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
    // Time outside the tween is clamped, never extrapolated.
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
}

// Range excludes its upper end, so the casts cover 0 to kEaseCount - 1; the enum values must run
// without gaps from zero.
INSTANTIATE_TEST_SUITE_P(AllCurves, EaseEndpoints, ::testing::Range(0, kEaseCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits or underscores.
                             return std::string(EaseName(static_cast<Ease>(info.param)));
                         });

// Most InOut rows use t = 0.25, because symmetry already forces 0.5 at the middle. There the first
// half is a half-size In curve: InOutQuad gives 0.25 / 2 = 0.125.
struct Midpoint {
    Ease ease;
    float t;
    float expected;
};

// Worked out by hand from the curves' formulas.
const Midpoint kMidpoints[] = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.2928932f},      // 1 - cos(pi/4)
    {Ease::OutSine, 0.5f, 0.7071068f},     // sin(pi/4)
    {Ease::InOutSine, 0.25f, 0.1464466f},  // (1 - cos(pi/4)) / 2
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},  // 2^-5
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},  // 2^-5 / 2
    {Ease::InCirc, 0.5f, 0.1339746f},     // 1 - sqrt(3)/2
    {Ease::OutCirc, 0.5f, 0.8660254f},
    {Ease::InOutCirc, 0.25f, 0.0669873f},
    {Ease::InElastic, 0.5f, -0.015625f},  // -2^-5 sin(-5.75 * 2pi/3) = -2^-5 / 2
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.5f, 0.5f},
    {Ease::InBack, 0.5f, -0.0876975f},  // 2.70158/8 - 1.70158/4
    {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.5f, 0.5f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::OutBounce, 0.5f, 0.765625f},      // 7.5625 (0.5 - 1.5/2.75)^2 + 0.75
    {Ease::OutBounce, 0.2f, 0.3025f},        // 7.5625 * 0.04, on the first arc
    {Ease::InOutBounce, 0.25f, 0.1171875f},  // (1 - OutBounce(0.5)) / 2
};

TEST(Ease, MidpointsMatchTheFormulas) {
    for (const Midpoint& m : kMidpoints) {
        EXPECT_NEAR(EvaluateEase(m.ease, m.t), m.expected, kTolerance) << EaseName(m.ease) << " at " << m.t;
    }
}

struct Family {
    Ease in;
    Ease out;
    Ease inOut;
};

// Linear has no variants and is left out.
const Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},    {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic}, {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint}, {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},    {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

// Out is In played backwards and upside down, and InOut is point-symmetric about the middle:
// a sign or constant slipped into one formula breaks one of these everywhere along the curve.
TEST(Ease, OutMirrorsInAndInOutIsSymmetric) {
    for (const Family& f : kFamilies) {
        // Samples run from 0.05 to 0.95; the exact endpoints have their own test.
        for (int i = 1; i < 20; ++i) {
            const float t = static_cast<float>(i) / 20.0f;
            // At t = 0.5, OutBounce must give 1 - 0.234375 = 0.765625, which agrees with the
            // table.
            EXPECT_NEAR(EvaluateEase(f.out, t), 1.0f - EvaluateEase(f.in, 1.0f - t), kTolerance)
                << EaseName(f.out) << " at " << t;
            // For InOutQuad at t = 0.25, the value at 0.75 must be 1 - 0.125 = 0.875. At t = 0.5
            // the curve is compared with one minus itself, which forces the middle to 0.5.
            EXPECT_NEAR(EvaluateEase(f.inOut, 1.0f - t), 1.0f - EvaluateEase(f.inOut, t), kTolerance)
                << EaseName(f.inOut) << " at " << t;
        }
    }
}

}  // namespace
}  // namespace engine
