#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/game/vehicle/GearReadinessScene.h"
#include "tests/game/vehicle/OverheatCountdown.h"

namespace game::test {
namespace {

using ::testing::IsEmpty;

class GearReadinessStall : public GearReadinessScene {
protected:
    std::vector<AnalyticsEvent> Stalls() const { return Events("user_engineStop"); }
};

struct StallCase {
    int gear;
    float kmh;
    bool stalls;
};

class StallSpeeds : public GearReadinessStall, public ::testing::WithParamInterface<StallCase> {};

// The stock car: third gear's band starts high enough that 37 km/h is below −0.65 of it, and
// first and second gear would need a speed under zero.
TEST_P(StallSpeeds, StallsOnlyFarBelowTheBand) {
    const StallCase c = GetParam();
    StartCar(0, 3);
    EngageBeforeTheRace(c.gear);
    car->KMh = c.kmh;
    if (c.kmh == 37.0f || c.kmh == 38.0f) {
        EXPECT_NEAR(car->EngineSpeedRatio(), c.stalls ? -0.66f : -0.64f, 0.006f);
    }
    TheRace().state = GameState::Normal;
    Run(1.0f);
    EXPECT_EQ(Stalls().size(), c.stalls ? 1u : 0u);
    EXPECT_EQ(car->currentGear, c.stalls ? 0 : c.gear);
}

INSTANTIATE_TEST_SUITE_P(StockCar, StallSpeeds,
                         ::testing::Values(StallCase{3, 37.0f, true}, StallCase{3, 38.0f, false},
                                           StallCase{3, 10.0f, true}, StallCase{1, 0.0f, false},
                                           StallCase{2, 0.0f, false}));

TEST_F(GearReadinessStall, AStallReportsOnceAfterAMomentThrowsTheLeverToNeutralAndPointsAtFirst) {
    StartCar(0, 3);
    EngageBeforeTheRace(3);
    sink.Clear();
    car->KMh = 36.6f;
    TheRace().state = GameState::Normal;
    Frame();
    EXPECT_TRUE(car->stallUnderWay);
    EXPECT_EQ(car->currentGear, 3) << "the lever is thrown a moment later";
    // The caption starts its float at once: from (0, 570), white, one frame of it gone.
    ASSERT_TRUE(stallCaption->gameObject().ActiveSelf());
    const glm::vec2 at = stallCaption->GetComponent<engine::RectTransform>()->anchoredPosition;
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_GT(at.y, 570.0f);
    EXPECT_LT(at.y, 575.0f);
    EXPECT_EQ(stallCaption->color.r, 1.0f);
    EXPECT_GT(stallCaption->color.a, 0.95f);

    Run(0.12f);
    EXPECT_THAT(Stalls(), IsEmpty());
    Run(0.05f);
    ASSERT_EQ(Stalls().size(), 1u);
    const AnalyticsEvent stall = Stalls()[0];
    EXPECT_EQ(stall.level, 3);
    EXPECT_EQ(stall.params.Ints().at("gear"), 3);
    EXPECT_EQ(stall.params.Strings().at("currentSpeed"), "36 KMh");
    EXPECT_TRUE(stall.params.Doubles().empty());

    EXPECT_EQ(car->currentGear, 0);
    EXPECT_EQ(Label(), "N");
    EXPECT_EQ(knob->currentSmallCircle.Get(), knob->startingSmallCircle.Get());
    EXPECT_EQ(knob->lastGear, 0);
    EXPECT_THAT(GearChanges(), IsEmpty()) << "neutral after a stall is no shift of the player's";
    EXPECT_EQ(TheProfile().Tutorial(), 0);
    EXPECT_TRUE(knob->tutorialParmak->ActiveSelf()) << "the finger points at gear 1";
    EXPECT_TRUE(car->stallUnderWay) << "until a gear is engaged again";

    Run(1.5f);
    EXPECT_EQ(Stalls().size(), 1u);
    EXPECT_FALSE(stallCaption->gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(stallCaption->GetComponent<engine::RectTransform>()->anchoredPosition.y, 670.0f);
    EXPECT_FLOAT_EQ(stallCaption->color.a, 0.0f);

    // The next engagement ends the stall, and the hint with it.
    HoldRatio(1, 0.5f);
    DragTo(Gate(1));
    EXPECT_FALSE(car->stallUnderWay);
}

TEST_F(GearReadinessStall, AStallEndsWhatTheCarWasWaitingFor) {
    StartCar(0, 5);
    EngageBeforeTheRace(3);
    bool countdownRanOut = false;
    testing::StartOverheatCountdown(*car);
    car->StartRoutine([](bool& out) -> engine::Routine {
        co_await engine::WaitForSeconds(0.5f);
        out = true;
    }(countdownRanOut));
    car->KMh = 20.0f;
    TheRace().state = GameState::Normal;
    Run(1.0f);
    EXPECT_FALSE(countdownRanOut);
    EXPECT_FALSE(car->overheatCountdownActive);
    EXPECT_EQ(Stalls().size(), 1u);
}

TEST_F(GearReadinessStall, WithoutAKnobTheStallIsReportedAndTheGearStays) {
    StartCar(0, 3);
    EngageBeforeTheRace(3);
    TheRace().knob = nullptr;
    car->KMh = 30.0f;
    TheRace().state = GameState::Normal;
    Run(0.5f);
    EXPECT_EQ(Stalls().size(), 1u);
    EXPECT_EQ(car->currentGear, 3);
}

// The zigzag layouts have no neutral gate, and their rest gate is first gear: a stall must not
// throw the lever there, which would be a shift the player never made.
TEST_F(GearReadinessStall, InTheZigzagAStallLeavesNoGearAndTheFingerPointsAtAGateThatWorks) {
    for (const int mode : {2, 3}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        if (panel) panel->SetActive(false);
        StartCar(mode, 3);
        EngageBeforeTheRace(3);
        sink.Clear();
        buzzes.clear();
        car->KMh = 30.0f;
        TheRace().state = GameState::Normal;
        Run(0.3f);
        EXPECT_EQ(Stalls().size(), 1u);
        EXPECT_EQ(car->currentGear, 0) << "no gear engaged";
        EXPECT_FALSE(car->theEngineIsRunning);
        EXPECT_EQ(Label(), "N");
        EXPECT_THAT(GearChanges(), IsEmpty()) << "the player made no shift";
        EXPECT_EQ(knob->currentSmallCircle.Get(), Gate(3)) << "no gate means neutral, so the knob stays";
        EXPECT_TRUE(car->stallUnderWay);
        EXPECT_THAT(buzzes, ::testing::ElementsAre(ShiftKnob::kNeutralVibrationMs));

        // The finger settles on first gear's gate, which is not the knob's.
        Run(1.0f);
        ASSERT_TRUE(knob->tutorialParmak->ActiveSelf());
        const glm::vec2 finger = ShiftKnob::PositionOf(*knob->tutorialParmak);
        EXPECT_TRUE(SamePlace(finger, PositionOf(Gate(1))));

        // And it works from there: a tap on it (tap mode) or a drag onto it (swipe mode).
        HoldRatio(1, 0.2f);
        if (mode == 3) {
            Tap(Gate(1));
        } else {
            PressKnob();
            DragOver(Gate(1));
            ReleasePointer();
        }
        Run(0.3f);
        EXPECT_EQ(car->currentGear, 1);
        EXPECT_FALSE(car->stallUnderWay) << "first gear engaged, so the stall is over";
        ASSERT_FALSE(GearChanges().empty());
        EXPECT_EQ(GearChanges().back().params.Doubles().at("newGear"), 1.0);
    }
}

}  // namespace
}  // namespace game::test
