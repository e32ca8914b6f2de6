/*
 * Checks how frame time becomes fixed steps and clock readings under different frame rates and
 * time scales. A StepCounter counts its callbacks while RunFrames advances a World, and the tests
 * compare the counts and the static Time values with the arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace engine {
namespace {

class StepCounter : public Component {
public:
    void FixedUpdate() override {
        ++fixedSteps;
        // Read inside the step, where deltaTime() gives the fixed step length and not the frame's.
        fixedDelta = Time::deltaTime();
    }
    void Update() override { ++frames; }
    int fixedSteps = 0;
    int frames = 0;
    float fixedDelta = 0;
};

struct FixedCase {
    float frameSeconds;
    int frames;
    float timeScale;
    int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedStepTest, AccumulatesScaledTime) {
    const FixedCase c = GetParam();
    World world;
    auto* counter = world.CreateObject("c")->AddComponent<StepCounter>();
    Time::SetTimeScale(c.timeScale);
    world.RunFrames(c.frames, c.frameSeconds);
    EXPECT_EQ(counter->fixedSteps, c.expectedSteps);
    EXPECT_EQ(counter->frames, c.frames);
}

// Steps are frames × frameSeconds × timeScale / 0.02: the half-speed row gives 10 × 0.02 × 0.5 =
// 0.1 s, so 5 steps. The 2 s stall would need 100 but is cut to 16.
INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         ::testing::Values(FixedCase{1 / 60.0f, 60, 1.0f, 50},  // 1 s at 60 fps
                                           FixedCase{1 / 30.0f, 30, 1.0f, 50},  // 1 s at 30 fps
                                           FixedCase{0.02f, 10, 0.5f, 5},       // half speed
                                           FixedCase{1 / 60.0f, 60, 0.0f, 0},   // frozen
                                           FixedCase{2.0f, 1, 1.0f, 16}));      // a stall: catch-up is bounded

TEST(TimeTest, ClocksUnderTimeScale) {
    World world;
    Time::SetTimeScale(0.25f);
    world.RunFrames(40, 0.025f);  // one real second
    EXPECT_NEAR(Time::time(), 0.25f, 1e-4);
    EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-4);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-4);
    EXPECT_NEAR(Time::deltaTime(), 0.025f * 0.25f, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 0.025f, 1e-6);
    EXPECT_EQ(Time::frameCount(), 40u);
}

TEST(TimeTest, DeltaInsideFixedStepIsTheFixedStep) {
    World world;
    Time::SetFixedDeltaTime(0.01f);
    auto* counter = world.CreateObject("c")->AddComponent<StepCounter>();
    // Six frames of 1/60 s make 0.1 s, which is ten steps of 0.01 s.
    world.RunFrames(6, 1 / 60.0f);
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.01f);
    EXPECT_EQ(counter->fixedSteps, 10);
}

}  // namespace
}  // namespace engine
