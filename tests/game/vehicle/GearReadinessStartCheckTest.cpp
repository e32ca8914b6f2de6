/*
 * Tests the delayed check that PlayerStartCheck begins on a car still in neutral, in drive modes 0
 * and 1. A shared helper brings the car to the start of the race, then the tests let the wait run
 * out, engage first gear during it, or close the tutorial during it, and look at the finger and
 * the pending flag.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/game/vehicle/GearReadinessScene.h"

namespace game::test {
namespace {

class GearReadinessStartCheck : public GearReadinessScene, public ::testing::WithParamInterface<int> {
protected:
    // What the tap to play leaves behind: the tutorial open, the race about to start.
    void GreenLight() {
        StartCar(GetParam(), 5);
        TheProfile().SetTutorial(0);
        TheRace().state = GameState::Normal;
        car->PlayerStartCheck();
    }
    engine::GameObject* Finger() const { return knob->tutorialParmak.Get(); }
};

TEST_P(GearReadinessStartCheck, AfterHalfASecondInNeutralTheFingerPointsAtFirstGear) {
    GreenLight();
    EXPECT_TRUE(car->startCheckPending);
    // The two runs bracket the half second: still hidden at 0.45 s, showing by 0.55 s.
    Run(0.45f);
    EXPECT_FALSE(Finger()->ActiveSelf());
    Run(0.1f);
    EXPECT_TRUE(Finger()->ActiveSelf());
    EXPECT_FALSE(car->startCheckPending);
    // Drag mode starts on the neutral gate and travels; easy tap waits on gate 1.
    Run(2.0f);
    EXPECT_TRUE(SamePlace(ShiftKnob::PositionOf(*Finger()), PositionOf(Gate(1))));
}

TEST_P(GearReadinessStartCheck, EngagingFirstInTimeStopsTheCheck) {
    GreenLight();
    Run(0.2f);
    // Mode 0 has to drag the knob over the gates on the way; mode 1 taps the gate and needs a
    // moment to engage.
    if (GetParam() == 0) {
        PressKnob();
        for (const SmallCircle* g : knob->DragPathTo(Gate(1))) DragOver(g);
        ReleasePointer();
    } else {
        Tap(Gate(1));
        Run(0.1f);
    }
    ASSERT_EQ(car->currentGear, 1);
    EXPECT_EQ(world.Routines().CountOwnedBy(*car), 0) << "the check was stopped";
    EXPECT_TRUE(car->startCheckPending) << "left set; nothing reads it again";
    Run(1.0f);
    EXPECT_FALSE(Finger()->ActiveSelf());
}

TEST_P(GearReadinessStartCheck, TheCheckLeavesAClosedTutorialAlone) {
    GreenLight();
    // Closed only after the check has begun, so the tutorial state must be read when the wait
    // ends.
    TheProfile().SetTutorial(1);
    Run(1.0f);
    EXPECT_FALSE(Finger()->ActiveSelf());
    EXPECT_FALSE(car->startCheckPending);
}

INSTANTIATE_TEST_SUITE_P(DragAndEasyTap, GearReadinessStartCheck, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Drag" : "EasyTap"; });

}  // namespace
}  // namespace game::test
