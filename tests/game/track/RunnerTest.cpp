#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/track/Runner.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(RunnerTest, ReachesOneUnitPerFrameAfterAboutASecondThenHoldsIt) {
    engine::World world;
    engine::GameObject* prop = world.CreateObject("Prop");
    auto* runner = prop->AddComponent<Runner>();

    // 0.01 + t ≥ 1 once t ≥ 0.99 s: frame 60 at 60 frames per second.
    world.RunFrames(59, kFrame);
    EXPECT_LT(runner->speed, 1.0f);
    world.RunFrames(1, kFrame);
    EXPECT_GE(runner->speed, 1.0f);
    const float top = runner->speed;
    EXPECT_NEAR(top, 1.01f, 1e-4f);

    const float z = prop->transform().Position().z;
    world.RunFrames(10, kFrame);
    EXPECT_FLOAT_EQ(runner->speed, top) << "no more speed once it reaches 1";
    EXPECT_NEAR(prop->transform().Position().z - z, 10.0f * top, 1e-3f);
    EXPECT_FLOAT_EQ(prop->transform().Position().x, 0.0f);
    EXPECT_FLOAT_EQ(prop->transform().Position().y, 0.0f);
}

TEST(RunnerTest, MovesAPerFrameDistanceWhateverTheFrameTime) {
    // Speed is a distance per frame: a slow frame moves no farther than a fast one.
    for (const float frame : {1.0f / 30.0f, 1.0f / 120.0f}) {
        SCOPED_TRACE(frame);
        engine::World world;
        engine::GameObject* prop = world.CreateObject("Prop");
        auto* runner = prop->AddComponent<Runner>();
        runner->speed = 2.0f;
        world.RunFrames(5, frame);
        EXPECT_NEAR(prop->transform().Position().z, 10.0f, 1e-4f);
    }
}

}  // namespace
}  // namespace game
