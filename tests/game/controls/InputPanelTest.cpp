#include "game/controls/InputPanel.h"

#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ShiftFixture.h"
#include "game/race/RaceEvents.h"

namespace game::test {
namespace {

using ::testing::IsEmpty;

struct SwipeCase {
    float angle;
    int gear;
    int topGear;
    int expected;
};

class SwipeTable : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(SwipeTable, OnlyTheDiagonalToTheOtherRowShifts) {
    const SwipeCase c = GetParam();
    EXPECT_EQ(InputPanel::GearAfterSwipe(c.angle, c.gear, c.topGear), c.expected)
        << "angle " << c.angle << " in gear " << c.gear << " of " << c.topGear;
}

INSTANTIATE_TEST_SUITE_P(
    Directions, SwipeTable,
    ::testing::Values(
        // Gear 1 sits on the upper row: only down-right leaves it.
        SwipeCase{-45.0f, 1, 5, 2}, SwipeCase{45.0f, 1, 5, 1}, SwipeCase{-135.0f, 1, 5, 1}, SwipeCase{135.0f, 1, 5, 1},
        // Gear 2 on the lower row: up-right to 3, up-left back to 1, the downward ones nothing.
        SwipeCase{45.0f, 2, 5, 3}, SwipeCase{135.0f, 2, 5, 1}, SwipeCase{-45.0f, 2, 5, 2}, SwipeCase{-135.0f, 2, 5, 2},
        // An odd gear from 3 on goes down-left to the one before.
        SwipeCase{-135.0f, 3, 5, 2}, SwipeCase{-135.0f, 5, 5, 4},
        // Never above the top gear.
        SwipeCase{45.0f, 6, 6, 6}, SwipeCase{-45.0f, 5, 5, 5}, SwipeCase{-45.0f, 7, 8, 8}, SwipeCase{45.0f, 8, 8, 8},
        // Within 22.5° of an axis nothing happens.
        SwipeCase{0.0f, 1, 5, 1}, SwipeCase{90.0f, 2, 5, 2}, SwipeCase{-90.0f, 1, 5, 1}, SwipeCase{180.0f, 2, 5, 2},
        SwipeCase{-180.0f, 3, 5, 3}, SwipeCase{22.0f, 2, 5, 2}, SwipeCase{-20.0f, 1, 5, 1},
        // Range ends: which side of each boundary belongs to the diagonal.
        SwipeCase{22.5f, 2, 5, 2}, SwipeCase{67.5f, 2, 5, 3}, SwipeCase{112.5f, 2, 5, 2}, SwipeCase{157.5f, 2, 5, 1},
        SwipeCase{-157.5f, 3, 5, 2}, SwipeCase{-112.5f, 3, 5, 3}, SwipeCase{-67.5f, 1, 5, 2},
        SwipeCase{-22.5f, 1, 5, 1},
        // Neutral, where a stall leaves the knob: either forward diagonal engages gear 1, nothing else moves.
        SwipeCase{45.0f, 0, 5, 1}, SwipeCase{-45.0f, 0, 5, 1}, SwipeCase{135.0f, 0, 5, 0}, SwipeCase{-135.0f, 0, 5, 0},
        SwipeCase{0.0f, 0, 5, 0}, SwipeCase{90.0f, 0, 5, 0}));

class SwipePanelTest : public ShiftFixture {
protected:
    engine::GameObject* swipe = nullptr;
    InputPanel* inputPanel = nullptr;

    void SetUp() override {
        UseMode(2);
        swipe = readouts->inputPanelM.Get();
        ASSERT_NE(swipe, nullptr);
        swipe->SetActive(true);
        inputPanel = swipe->GetComponent<InputPanel>();
        Frame();
    }

    // A finger path in pixel steps, starting above the lever where only the swipe panel is.
    void Swipe(std::initializer_list<glm::vec2> steps, glm::vec2 from = {300.0f, 1600.0f}) {
        ASSERT_EQ(ui.Raycast(from), swipe);
        input.PointerMove(from);
        input.PointerDown(from);
        Frame();
        glm::vec2 at = from;
        for (const glm::vec2& s : steps) {
            at += s;
            input.PointerMove(at);
            Frame();
        }
        input.PointerUp(at);
        Frame();
    }
};

TEST_F(SwipePanelTest, ADownRightSwipeInFirstEngagesSecondAndMovesTheKnobWithoutAReport) {
    Swipe({{15, -15}, {15, -15}, {15, -15}, {15, -15}});
    EXPECT_EQ(car->currentGear, 2);
    EXPECT_EQ(knob->currentSmallCircle.Get(), Gate(2));
    EXPECT_EQ(Label(), "2");
    EXPECT_EQ(buzzes.size(), 1u);
    Run(0.2f);
    EXPECT_TRUE(SamePlace(KnobPosition(), PositionOf(Gate(2))));
    EXPECT_THAT(GearChanges(), IsEmpty()) << "the gear was already written when the knob looked";
    EXPECT_EQ(inputPanel->startingPoint, glm::vec3(0.0f)) << "a release forgets the swipe";
}

TEST_F(SwipePanelTest, ShortOrStraightSwipesChangeNothing) {
    // About 0.2 units at depth 12: under a segment.
    Swipe({{10, -10}, {10, -10}});
    EXPECT_EQ(car->currentGear, 1);
    Swipe({{0, -30}, {0, -30}, {0, -30}});
    Swipe({{30, 0}, {30, 0}, {30, 0}});
    EXPECT_EQ(car->currentGear, 1);
    EXPECT_THAT(buzzes, IsEmpty());
}

TEST_F(SwipePanelTest, AZigzagFingerStepsThroughSeveralGearsInOneDrag) {
    Swipe({{20, -20}, {20, -20}, {20, 20}, {20, 20}, {20, -20}, {20, -20}});
    EXPECT_EQ(car->currentGear, 4);
    EXPECT_NEAR(inputPanel->swipeAngle, -45.0f, 1.0f);
}

TEST_F(SwipePanelTest, APointerCreepingAPixelAFrameCountsAsStill) {
    glm::vec2 at{300, 1600};
    input.PointerMove(at);
    input.PointerDown(at);
    Frame();
    // 40 px right: under a segment, and straight anyway.
    at += glm::vec2(40, 0);
    input.PointerMove(at);
    Frame();
    // Then one pixel a frame downwards: far enough for a down-right segment, but never moving.
    for (int i = 0; i < 20; ++i) {
        at += glm::vec2(0, -1);
        input.PointerMove(at);
        Frame();
    }
    EXPECT_EQ(car->currentGear, 1);
    // One real movement and the segment so far counts.
    at += glm::vec2(0, -2);
    input.PointerMove(at);
    Frame();
    EXPECT_EQ(car->currentGear, 2);
    input.PointerUp(at);
    Frame();
}

// A stall throws the knob back to its rest gate; the next forward swipe is the way out of neutral.
TEST_F(SwipePanelTest, AfterAStallASwipeEngagesFirstAgainAndTheClimbGoesOn) {
    // Standing still in third the engine dies; a moment later the stall throws the knob back.
    car->SelectGear(3);
    car->ShowGearPanel();
    ASSERT_TRUE(car->stallUnderWay);
    Run(0.3f);
    ASSERT_EQ(car->currentGear, 0);
    ASSERT_EQ(knob->currentSmallCircle.Get(), knob->startingSmallCircle.Get());

    Swipe({{15, 15}, {15, 15}, {15, 15}, {15, 15}});
    EXPECT_EQ(car->currentGear, 1);
    EXPECT_EQ(knob->currentSmallCircle.Get(), Gate(1));
    EXPECT_EQ(Label(), "1");
    EXPECT_FALSE(car->stallUnderWay) << "engaging a gear ends the stall";
    Swipe({{15, -15}, {15, -15}, {15, -15}, {15, -15}});
    EXPECT_EQ(car->currentGear, 2);
}

TEST_F(SwipePanelTest, DraggingTheKnobStillWorksOverTheSwipePanel) {
    PressKnob();
    DragOver(Gate(2));
    EXPECT_EQ(car->currentGear, 2);
    ReleasePointer();
    EXPECT_EQ(GearChanges().size(), 1u);
}

}  // namespace
}  // namespace game::test
