#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/WheelFrictionCurve.h"

namespace engine {
namespace {

// The curve's shape, on round numbers of its own rather than on whatever the defaults are.
constexpr WheelFrictionCurve kCurve{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};

struct CurvePoint {
    float slip;
    float value;
};

class ForwardCurveTest : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(ForwardCurveTest, PassesThroughItsKeyPoints) {
    EXPECT_NEAR(kCurve.Evaluate(GetParam().slip), GetParam().value, 1e-5f) << "slip " << GetParam().slip;
}

INSTANTIATE_TEST_SUITE_P(KeyPoints, ForwardCurveTest,
                         ::testing::Values(CurvePoint{0.0f, 0.0f}, CurvePoint{0.4f, 1.0f},     // extremum
                                           CurvePoint{0.6f, 0.75f},                            // half-way down
                                           CurvePoint{0.8f, 0.5f}, CurvePoint{5.0f, 0.5f},     // asymptote
                                           CurvePoint{-0.4f, -1.0f}, CurvePoint{-5.0f, -0.5f}  // backwards: mirrored
                                           ));

TEST(WheelFrictionCurve, StiffnessScalesTheWholeCurve) {
    WheelFrictionCurve stiff = DefaultSidewaysFriction();
    stiff.stiffness = 2.0f;
    for (const float slip : {0.05f, 0.2f, 0.35f, 0.5f, 3.0f}) {
        EXPECT_NEAR(stiff.Evaluate(slip), 2.0f * DefaultSidewaysFriction().Evaluate(slip), 1e-5f) << slip;
        EXPECT_NEAR(stiff.Slope(slip), 2.0f * DefaultSidewaysFriction().Slope(slip), 1e-4f) << slip;
    }
}

TEST(WheelFrictionCurve, SlopeIsTheDerivativeEverywhere) {
    // The wheel integrates implicitly with this slope; a wrong one shows as a stiff tyre
    // that rings or a soft one that lets the car creep.
    for (const WheelFrictionCurve& curve : {kCurve, DefaultForwardFriction(), DefaultSidewaysFriction()}) {
        for (float slip = -1.2f; slip <= 1.2f; slip += 0.05f) {
            // Small against the sharpest peak's curvature, which a wider difference straddles.
            const float h = 1e-4f;
            const float numeric = (curve.Evaluate(slip + h) - curve.Evaluate(slip - h)) / (2.0f * h);
            EXPECT_NEAR(curve.Slope(slip), numeric, 0.02f * (1.0f + std::fabs(numeric))) << "slip " << slip;
        }
    }
}

TEST(WheelFrictionCurve, RisesSteeplyAndIsContinuousAtItsJoints) {
    const WheelFrictionCurve c = kCurve;
    EXPECT_NEAR(c.Slope(0.0f), 1.5f / 0.4f, 1e-4f);
    EXPECT_NEAR(c.Slope(0.4f), 0.0f, 1e-4f);
    for (const float joint : {c.extremumSlip, c.asymptoteSlip}) {
        EXPECT_NEAR(c.Evaluate(joint - 1e-4f), c.Evaluate(joint + 1e-4f), 1e-3f) << joint;
    }
    float previous = 0.0f;
    for (float slip = 0.01f; slip <= 0.4f; slip += 0.01f) {
        EXPECT_GT(c.Evaluate(slip), previous) << slip;
        previous = c.Evaluate(slip);
    }
}

}  // namespace
}  // namespace engine
