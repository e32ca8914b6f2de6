/*
 * Checks that PassTimes turns nanoseconds added per pass into average milliseconds per counted
 * frame.
 */
#include "engine/render/PassTimes.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PassTimesTest, AveragesOverCountedFramesAndListsOnlyTimedPasses) {
    PassTimes times;
    // With no frames counted the average is 0, not a division by zero.
    EXPECT_DOUBLE_EQ(times.AverageMs(RenderPass::Opaque), 0.0);
    EXPECT_EQ(times.Line(), "gpu ms over 0 frames:");

    // Three frames; the blur ran in one of them only.
    for (int frame = 0; frame < 3; ++frame) {
        times.Add(RenderPass::Opaque, 2'000'000);
        times.Add(RenderPass::Present, 500'000);
        if (frame == 1) times.Add(RenderPass::MotionBlur, 3'000'000);
        times.FrameCounted();
    }
    EXPECT_EQ(times.Frames(), 3);
    EXPECT_DOUBLE_EQ(times.AverageMs(RenderPass::Opaque), 2.0);
    // 3 ms in one frame of three: frames without the pass still count.
    EXPECT_DOUBLE_EQ(times.AverageMs(RenderPass::MotionBlur), 1.0);
    EXPECT_DOUBLE_EQ(times.AverageMs(RenderPass::Shadow), 0.0);
    // Blur comes before present although present was added first.
    EXPECT_EQ(times.Line(), "gpu ms over 3 frames: opaque 2.00 blur 1.00 present 0.50");
}

}  // namespace
}  // namespace engine
