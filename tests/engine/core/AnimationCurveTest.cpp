/*
 * Pins down how a curve eases between its keys, what it returns outside them and how it stores
 * them. Expected values are worked out by hand from the cubic with zero slope at each key, so a
 * change of interpolation fails here.
 */
#include <gtest/gtest.h>

#include "engine/core/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurveTest, HermiteWithFlatTangentsBetweenKeys) {
    const AnimationCurve curve{{0, 0}, {10, 1}, {20, -3}};
    struct Case {
        float time;
        float value;
    };
    // s = (t - t0) / (t1 - t0); value = A + (B - A)(3s^2 - 2s^3).
    const Case cases[] = {
        {0, 0},  {2.5f, 0.15625f},          {5, 0.5f},   {7.5f, 0.84375f},
        {10, 1}, {12.5f, 1 - 4 * 0.15625f}, {15, -1.0f}, {20, -3},
    };
    // At 2.5, s is 0.25 and the weight is 0.1875 - 0.03125 = 0.15625. At 12.5 the same weight
    // scales the drop of 4 from 1, giving 0.375.
    for (const Case& c : cases) EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "t=" << c.time;
}

TEST(AnimationCurveTest, FlatAtEveryKeySoNoOvershoot) {
    const AnimationCurve curve{{0, 1.8f}, {10, 2.0f}, {35, 0.2f}};
    // Zero slope on both sides of the peak: just either side of it the value is still ~2.
    EXPECT_NEAR(curve.Evaluate(9.99f), 2.0f, 1e-5f);
    // A straight line would already have dropped by 0.00072 here, far beyond the tolerance.
    EXPECT_NEAR(curve.Evaluate(10.01f), 2.0f, 1e-5f);
    // Steps of 0.25 are exact in binary, so the sweep lands on both end keys.
    for (float t = 0; t <= 35; t += 0.25f) {
        EXPECT_LE(curve.Evaluate(t), 2.0f + 1e-6f);
        EXPECT_GE(curve.Evaluate(t), 0.2f - 1e-6f);
    }
}

TEST(AnimationCurveTest, HoldsEndValuesOutsideTheKeys) {
    const AnimationCurve curve{{15, 0}, {60, 1}, {110, 0.5f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(-100), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(10), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(110), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1e6f), 0.5f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrderAndSameTimeReplaces) {
    AnimationCurve curve;
    EXPECT_FLOAT_EQ(curve.Evaluate(3), 0.0f);  // empty
    curve.AddKey(10, 1);
    EXPECT_FLOAT_EQ(curve.Evaluate(-5), 1.0f);  // one key: constant
    EXPECT_FLOAT_EQ(curve.Evaluate(50), 1.0f);
    curve.AddKey(0, 0);
    curve.AddKey(5, 9);
    // Replaces the 9 at time 5. Were it kept, the midpoint check at 2.5 would give 4.5 instead of
    // 0.25.
    curve.AddKey(5, 0.5f);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[0], (Keyframe{0, 0}));
    EXPECT_EQ(curve.Keys()[1], (Keyframe{5, 0.5f}));
    EXPECT_EQ(curve.Keys()[2], (Keyframe{10, 1}));
    EXPECT_NEAR(curve.Evaluate(2.5f), 0.25f, 1e-6f);
}

}  // namespace
}  // namespace engine
