/*
 * Moves an object carrying a TrailRenderer through a ticking World and checks when points are
 * laid, when they expire and what ribbon they become. Each simulated frame moves the object before
 * the tick, so the trail works from the new position. Tests then read the point list, or request
 * ribbon vertices at the current engine time.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A tyre moving along +z at `speed` metres per second, one frame at a time.
class TrailRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        tyre_ = world_.CreateObject("Tyre");
        trail_ = tyre_->AddComponent<TrailRenderer>();
        trail_->minVertexDistance = 0.5f;
        trail_->time = 1.0f;
    }
    void Drive(float speed, int frames) {
        for (int i = 0; i < frames; ++i) {
            tyre_->transform().Translate({0.0f, 0.0f, speed * kFrame});
            world_.Tick(kFrame);
        }
    }
    World world_;
    GameObject* tyre_ = nullptr;
    TrailRenderer* trail_ = nullptr;
};

TEST_F(TrailRendererTest, LaysAPointEachMinimumDistance) {
    Drive(30.0f, 60);  // 30 m at 0.5 m per frame
    // The first point, then one per frame of 0.5 m, minus those older than a second.
    EXPECT_GE(trail_->PositionCount(), 58);
    // Step and spacing are both 0.5 m and the lifetime is 60 frames, so the bounds leave room for
    // rounding at either edge.
    EXPECT_LE(trail_->PositionCount(), 61);
    const auto& points = trail_->Points();
    for (size_t i = 1; i < points.size(); ++i) {
        EXPECT_GE(glm::distance(points[i].position, points[i - 1].position), 0.5f - 1e-4f);
        EXPECT_GE(points[i].time, points[i - 1].time);
    }
}

TEST_F(TrailRendererTest, SlowMovementDoesNotAddPoints) {
    // The first point lies at 0.1 m and four frames end at 0.4 m; five more end at 0.9 m, enough
    // for a second point but not a third.
    Drive(6.0f, 4);  // 0.1 m per frame
    EXPECT_EQ(trail_->PositionCount(), 1);
    Drive(6.0f, 5);
    EXPECT_EQ(trail_->PositionCount(), 2);
}

TEST_F(TrailRendererTest, PointsFadeOutAfterTheTrailTime) {
    Drive(30.0f, 30);
    trail_->emitting = false;
    const int laid = trail_->PositionCount();
    // After these 0.75 s the oldest points are about 1.25 s old and gone, the newest still within
    // their second.
    Drive(30.0f, 45);
    EXPECT_LT(trail_->PositionCount(), laid);
    EXPECT_GT(trail_->PositionCount(), 0);
    Drive(30.0f, 30);
    EXPECT_EQ(trail_->PositionCount(), 0);
}

TEST_F(TrailRendererTest, NothingIsLaidWhileNotEmitting) {
    trail_->emitting = false;
    Drive(30.0f, 20);
    EXPECT_EQ(trail_->PositionCount(), 0);
    trail_->emitting = true;
    Drive(30.0f, 3);
    EXPECT_EQ(trail_->PositionCount(), 3);
}

TEST_F(TrailRendererTest, FlatRibbonLiesAcrossTheTyreWithItsWidth) {
    trail_->alignment = TrailRenderer::Alignment::Flat;
    trail_->startWidth = 0.3f;
    trail_->endWidth = 0.3f;
    Drive(30.0f, 5);
    trail_->emitting = false;
    std::vector<ColoredVertex> ribbon;
    trail_->AppendRibbon({0.0f, 5.0f, -10.0f}, Time::time(), ribbon);
    // Each gap between neighbouring points becomes two triangles, so five points give 4 * 6 = 24
    // vertices.
    ASSERT_EQ(ribbon.size(), static_cast<size_t>((trail_->PositionCount() - 1) * 6));
    for (const ColoredVertex& v : ribbon) {
        // Travel is along z, so the width spreads along x, half of 0.3 m to each side.
        EXPECT_NEAR(std::abs(v.position.x), 0.15f, 1e-4f);
        EXPECT_NEAR(v.position.y, 0.0f, 1e-4f);
    }
}

TEST_F(TrailRendererTest, OlderPartsTakeTheEndColour) {
    trail_->startColor = {0.0f, 0.0f, 0.0f, 0.8f};
    trail_->endColor = {0.0f, 0.0f, 0.0f, 0.0f};
    Drive(30.0f, 30);
    std::vector<ColoredVertex> ribbon;
    trail_->AppendRibbon({0.0f, 5.0f, -10.0f}, Time::time(), ribbon);
    ASSERT_FALSE(ribbon.empty());
    // The oldest edge starts the ribbon, the newest ends it.
    EXPECT_LT(ribbon.front().color.a, ribbon.back().color.a);
    // The newest point's age is near zero, so its colour is almost exactly startColor.
    EXPECT_NEAR(ribbon.back().color.a, 0.8f, 0.02f);
}

}  // namespace
}  // namespace engine
