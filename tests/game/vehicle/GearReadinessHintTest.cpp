#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/game/vehicle/GearReadinessScene.h"

namespace game::test {
namespace {

class GearReadinessHints : public GearReadinessScene {
protected:
    [[nodiscard]] bool HintShowing() const { return car->shiftBool && car->notificationGear == car->currentGear; }
    // Runs until a hint is given; when, in seconds, or nothing within `limit`.
    std::optional<float> SecondsToHint(float limit) {
        for (float t = 0.0f; t < limit; t += kFrame) {
            Frame();
            if (HintShowing()) return t + kFrame;
        }
        return std::nullopt;
    }
};

struct HintCase {
    int level;
    int transmissionUpgrade;
    int gear;
    float ratio;
    std::optional<float> after;  // seconds to the hint, none when none comes
    const char* caption;
};

class HintRules : public GearReadinessHints, public ::testing::WithParamInterface<HintCase> {};

TEST_P(HintRules, AHintComesAfterTheConditionHeldLongEnough) {
    const HintCase c = GetParam();
    StartCar(0, c.level, c.transmissionUpgrade);
    EngageBeforeTheRace(c.gear);
    HoldRatio(c.gear, c.ratio);
    TheRace().state = GameState::Normal;
    const std::optional<float> at = SecondsToHint(6.0f);
    if (!c.after) {
        EXPECT_FALSE(at.has_value()) << "hint after " << *at << " s";
        EXPECT_EQ(hintCaption->text, "");
        return;
    }
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(*at, *c.after, 2 * kFrame);
    EXPECT_EQ(hintCaption->text, c.caption);
    EXPECT_EQ(TheProfile().Tutorial(), 0);
    EXPECT_EQ(car->shiftTimer, 0.0f);
    // The finger goes the way the knob has to go, to the next gear up or down.
    const int towards = std::string(c.caption) == "GEAR UP!" ? c.gear + 1 : c.gear - 1;
    Run(1.8f);
    EXPECT_TRUE(knob->tutorialParmak->ActiveSelf());
    EXPECT_TRUE(SamePlace(ShiftKnob::PositionOf(*knob->tutorialParmak), PositionOf(Gate(towards))));
}

INSTANTIATE_TEST_SUITE_P(Levels, HintRules,
                         ::testing::Values(
                             // Levels 1 to 4 teach both ways after a second: up from gears 1–4, down from gear 2 on.
                             HintCase{3, 0, 2, 0.9f, 1.0f, "GEAR UP!"}, HintCase{1, 0, 1, 0.9f, 1.0f, "GEAR UP!"},
                             HintCase{4, 0, 4, 0.8f, 1.0f, "GEAR UP!"}, HintCase{3, 0, 5, 0.9f, std::nullopt, ""},
                             HintCase{3, 0, 3, 0.1f, 1.0f, "GEAR DOWN!"}, HintCase{2, 1, 6, 0.2f, 1.0f, "GEAR DOWN!"},
                             HintCase{3, 0, 1, 0.1f, std::nullopt, ""}, HintCase{3, 0, 2, 0.5f, std::nullopt, ""},
                             // From level 5 only upwards, after the tuned delay, never in the top gear.
                             HintCase{7, 1, 5, 0.9f, 3.0f, "GEAR UP!"}, HintCase{7, 1, 1, 0.9f, 3.0f, "GEAR UP!"},
                             HintCase{5, 0, 4, 0.8f, 3.0f, "GEAR UP!"}, HintCase{7, 1, 6, 0.9f, std::nullopt, ""},
                             HintCase{7, 1, 3, 0.1f, std::nullopt, ""}, HintCase{5, 0, 3, 0.7f, std::nullopt, ""}));

TEST_F(GearReadinessHints, AGearGetsOneHintUntilTheNeedleLeavesTheCondition) {
    StartCar(0, 3);
    EngageBeforeTheRace(2);
    HoldRatio(2, 0.9f);
    TheRace().state = GameState::Normal;
    ASSERT_TRUE(SecondsToHint(1.5f).has_value());
    hintCaption->text.clear();

    // 3 s on the hint counts as gone, but gear 2 has had its hint.
    Run(3.1f);
    EXPECT_FALSE(car->shiftBool);
    EXPECT_EQ(car->notificationGear, 2);
    Run(2.0f);
    EXPECT_EQ(hintCaption->text, "") << "no second hint";

    // The needle drops out of the condition: the hint state clears; the finger may stay, as the
    // stall hints keep the tutorial open.
    HoldRatio(2, 0.5f);
    Frame();
    EXPECT_EQ(car->notificationGear, 0);
    EXPECT_EQ(car->shiftTimer, 0.0f);
    EXPECT_EQ(TheProfile().Tutorial(), 0);
    // Back up in the condition: a new hint after another second.
    HoldRatio(2, 0.9f);
    const std::optional<float> again = SecondsToHint(1.5f);
    ASSERT_TRUE(again.has_value());
    EXPECT_NEAR(*again, 1.0f, 2 * kFrame);
}

TEST_F(GearReadinessHints, WithoutStallHintsLeavingTheConditionClosesTheTutorialAndFadesTheFinger) {
    StartCar(0, 3);
    car->gearSupportStoppedIsActiveLocal = false;
    EngageBeforeTheRace(2);
    HoldRatio(2, 0.9f);
    TheRace().state = GameState::Normal;
    ASSERT_TRUE(SecondsToHint(1.5f).has_value());
    Run(0.5f);
    ASSERT_TRUE(knob->tutorialParmak->ActiveSelf());
    HoldRatio(2, 0.5f);
    Frame();
    EXPECT_EQ(TheProfile().Tutorial(), 1);
    Run(0.21f);
    EXPECT_FLOAT_EQ(knob->tutorialParmak->GetComponent<engine::Image>()->color.a, 0.0f);
}

TEST_F(GearReadinessHints, ANewGearGetsItsHintOnceTheLastHintHasHadItsTime) {
    StartCar(0, 7, 1);
    EngageBeforeTheRace(2);
    HoldRatio(2, 0.9f);
    TheRace().state = GameState::Normal;
    ASSERT_TRUE(SecondsToHint(3.5f).has_value());
    // Shifting up while the hint shows: gear 3 is above 0.75 too; the old hint counts as showing
    // for its delay and one more second, then gear 3 gets its own.
    TheRace().state = GameState::BeforeStart;
    EngageBeforeTheRace(3);
    HoldRatio(3, 0.9f);
    TheRace().state = GameState::Normal;
    const std::optional<float> next = SecondsToHint(5.0f);
    ASSERT_TRUE(next.has_value());
    EXPECT_NEAR(*next, 4.0f, 3 * kFrame);
}

TEST_F(GearReadinessHints, TheGeneralHintCanBeSwitchedOff) {
    StartCar(0, 6);
    car->gearSupportGeneralIsActiveLocal = false;
    EngageBeforeTheRace(2);
    HoldRatio(2, 0.9f);
    TheRace().state = GameState::Normal;
    EXPECT_FALSE(SecondsToHint(5.0f).has_value());
}

TEST_F(GearReadinessHints, NeutralFreezesTheCount) {
    StartCar(0, 3);
    EngageBeforeTheRace(2);
    HoldRatio(2, 0.9f);
    TheRace().state = GameState::Normal;
    Run(0.5f);
    const float counted = car->shiftTimer;
    EXPECT_GT(counted, 0.4f);
    car->SelectGear(0);
    Run(2.0f);
    EXPECT_EQ(car->shiftTimer, counted);
    EXPECT_FALSE(car->shiftBool);
}

}  // namespace
}  // namespace game::test
