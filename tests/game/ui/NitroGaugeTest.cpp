#include "game/ui/NitroGauge.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr float kRealFrame = 1.0f / 60.0f;

TEST(NitroGauge, WithoutTapsItSettlesOnTheFloorAndPushesAtHalfStrength) {
    NitroGauge gauge;
    for (int i = 0; i < 600; ++i) gauge.Update(kRealFrame);
    EXPECT_NEAR(gauge.oran, NitroGauge::kFloor, 1e-5f);
    EXPECT_NEAR(gauge.NeedleDegrees(), 90.0f - 180.0f * 0.06f, 1e-3f);
    EXPECT_FLOAT_EQ(gauge.Push(), 5000.0f);
}

TEST(NitroGauge, FastTappingNeverPassesTheCeilingAndCountsEveryTap) {
    NitroGauge gauge;
    for (int i = 0; i < 600; ++i) {
        gauge.Tap();
        gauge.Tap();
        gauge.Update(kRealFrame);
        ASSERT_LE(gauge.oran, NitroGauge::kCeiling);
    }
    EXPECT_EQ(gauge.lastNitroTapCount, 1200);
    EXPECT_NEAR(gauge.oran, NitroGauge::kCeiling, 1e-4f);
    EXPECT_NEAR(gauge.Push(), 8100.0f, 1.0f);
}

TEST(NitroGauge, UpdateSmoothsHalfWayAndDrainsInRealTime) {
    NitroGauge gauge;
    gauge.oran = gauge.ilkOran = 0.5f;
    gauge.Tap();  // 0.7, drained to 0.7 - 0.5 * 0.1 = 0.65, smoothed half-way from 0.5
    gauge.Update(0.1f);
    EXPECT_NEAR(gauge.oran, 0.575f, 1e-5f);
    EXPECT_FLOAT_EQ(gauge.ilkOran, gauge.oran);
    // The drain is half the range per real second, and the smoothing halves every step of it:
    // left alone, a full gauge falls a quarter of its range per real second, whatever the
    // frame rate.
    for (const int framesPerSecond : {30, 60, 144}) {
        NitroGauge full;
        full.oran = full.ilkOran = NitroGauge::kCeiling;
        for (int i = 0; i < framesPerSecond; ++i) full.Update(1.0f / static_cast<float>(framesPerSecond));
        EXPECT_NEAR(full.oran, NitroGauge::kCeiling - 0.25f, 1e-4f) << framesPerSecond;
    }
}

TEST(NitroGauge, PushClampsAnUnclampedTapIntoItsRange) {
    NitroGauge gauge;
    for (int i = 0; i < 8; ++i) gauge.Tap();  // 1.6, with no update since
    EXPECT_FLOAT_EQ(gauge.Push(), 10000.0f);
    EXPECT_FLOAT_EQ(gauge.oran, 1.0f);
}

}  // namespace
}  // namespace game
