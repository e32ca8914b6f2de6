#include "engine/render/RenderScale.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double kBudget = 1.0 / 60.0;

// Feeds `frames` frames that each take what drawing at the current scale would cost on a
// machine whose full-scale frame takes `fullFrame` seconds, `fixedPart` of it spent on work
// the scale does not touch (the user interface, the game's logic, showing the frame).
void Drive(RenderScale& scale, int frames, double fullFrame, double fixedPart = 0.0) {
    for (int i = 0; i < frames; ++i) {
        const double s = scale.Current();
        scale.SceneFrameTook(fullFrame * (fixedPart + (1.0 - fixedPart) * s * s));
    }
}

TEST(RenderScaleTest, SettlesOnTheLargestStepThatHoldsTheRate) {
    struct Case {
        const char* what;
        int windowWidth;
        double fullFrame;
        double fixedPart;
        float expected;
    };
    const Case cases[] = {
        {"fast enough at full scale", 1080, kBudget * 0.7, 0.0, 1.0f},
        {"just over the budget: one step", 1080, kBudget * 1.2, 0.0, 0.875f},
        {"twice the budget", 1080, kBudget * 2.0, 0.0, 0.625f},
        {"far too slow: the smallest step", 1080, kBudget * 6.0, 0.0, 0.5f},
        {"a narrow window never goes below its narrowest scene", 540, kBudget * 6.0, 0.0, 1.0f},
        {"a mid window stops where the scene would get too narrow", 720, kBudget * 6.0, 0.0, 0.75f},
        {"fixed costs: the prediction falls short, the next judgement falls again", 1080, kBudget * 2.0, 0.3, 0.5f},
    };
    for (const Case& c : cases) {
        RenderScale scale;
        scale.SetWindowWidth(c.windowWidth);
        Drive(scale, 600, c.fullFrame, c.fixedPart);
        EXPECT_FLOAT_EQ(scale.Current(), c.expected) << c.what;
        EXPECT_TRUE(scale.Automatic());
    }
}

TEST(RenderScaleTest, RisesWhenTheMachineGetsFasterButNeverFlickers) {
    RenderScale scale;
    scale.SetWindowWidth(1080);
    Drive(scale, 300, kBudget * 3.0);
    ASSERT_FLOAT_EQ(scale.Current(), 0.5f);
    // The load goes away: full scale now fits with room to spare, and the scale climbs back.
    Drive(scale, 3000, kBudget * 0.6);
    EXPECT_FLOAT_EQ(scale.Current(), 1.0f);

    // A cost right at the edge of the budget, with every frame's time scattered by a quarter
    // either way: the scale climbs from its start and may step down once, but must not then
    // step back and forth.
    RenderScale edge;
    edge.SetWindowWidth(1080);
    int turns = 0;
    float last = edge.Current();
    float direction = 0.0f;
    unsigned seed = 12345;
    for (int i = 0; i < 6000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double jitter = 0.75 + 0.5 * static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
        const double s = edge.Current();
        edge.SceneFrameTook(kBudget * 1.08 * s * s * jitter);
        if (edge.Current() != last) {
            const float now = edge.Current() > last ? 1.0f : -1.0f;
            if (direction != 0.0f && now != direction) ++turns;
            direction = now;
        }
        last = edge.Current();
    }
    EXPECT_LE(turns, 1) << "100 s of frames at the edge";
}

TEST(RenderScaleTest, SingleSlowFramesAndSceneLoadsMoveNothing) {
    RenderScale scale;
    scale.SetWindowWidth(1080);
    for (int i = 0; i < 600; ++i) {
        // A stalled compile now and then, and a scene load with its stalls every 200 frames.
        if (i % 200 == 0) scale.Restart();
        scale.SceneFrameTook(i % 200 < 8 || i % 50 == 0 ? 0.3 : kBudget * 0.5);
    }
    EXPECT_FLOAT_EQ(scale.Current(), 1.0f);
}

TEST(RenderScaleTest, AFixedScaleIgnoresTheFrameTimes) {
    RenderScale scale(0.7f);
    scale.SetWindowWidth(1080);
    Drive(scale, 600, kBudget * 6.0);
    EXPECT_FLOAT_EQ(scale.Current(), 0.7f);
    EXPECT_FALSE(scale.Automatic());
    // Out-of-range values are clamped rather than drawing nothing or more than the window.
    scale.Fix(3.0f);
    EXPECT_FLOAT_EQ(scale.Current(), 1.0f);
    scale.Fix(0.0f);
    EXPECT_TRUE(scale.Automatic());
    Drive(scale, 600, kBudget * 6.0);
    EXPECT_FLOAT_EQ(scale.Current(), 0.5f);
}

TEST(RenderScaleTest, AWideWindowStartsAtItsSmallestStepAndClimbsWhenCheap) {
    struct Case {
        int windowWidth;
        float start;
    };
    for (const Case c : {Case{1080, 0.5f}, Case{720, 0.75f}, Case{540, 1.0f}}) {
        RenderScale scale;
        scale.SetWindowWidth(c.windowWidth);
        EXPECT_FLOAT_EQ(scale.Current(), c.start) << c.windowWidth;
        // A fast machine is at full scale within a few seconds.
        Drive(scale, 180, kBudget * 0.3);
        EXPECT_FLOAT_EQ(scale.Current(), 1.0f) << c.windowWidth;
    }
    // Widening the window later does not drop a scale that has proved cheap.
    RenderScale scale;
    scale.SetWindowWidth(540);
    scale.SetWindowWidth(1080);
    EXPECT_FLOAT_EQ(scale.Current(), 1.0f);
}

TEST(RenderScaleTest, ShrinkingTheWindowPullsTheScaleUpToItsNarrowestScene) {
    RenderScale scale;
    scale.SetWindowWidth(1080);
    Drive(scale, 600, kBudget * 6.0);
    ASSERT_FLOAT_EQ(scale.Current(), 0.5f);
    scale.SetWindowWidth(640);
    EXPECT_FLOAT_EQ(scale.Current(), 0.875f) << "640 px at 0.875 is the last step of 540 px or more";
}

}  // namespace
}  // namespace engine
