#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/vehicle/Timer.h"
#include "tests/game/vehicle/OverheatScene.h"

namespace game::test {
namespace {

constexpr float kTolerance = 2.5f * (1.0f / 60.0f);

struct TimingCase {
    const char* name;
    int coolerUpgrade;
    float flamesAfterWarning;
    float blastAfterWarning;
};

class OverheatTiming : public OverheatScene, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(OverheatTiming, FlamesThenBlastFollowTheWarningByTheCountdown) {
    const TimingCase& c = GetParam();
    TheProfile().SetCoolerUpgrade(c.coolerUpgrade);
    RaceHot(3, 3, 0.9f);

    const float warnedAt = SecondsUntil([&] { return Warnings() > 0; });
    EXPECT_NEAR(warnedAt, 1.0f, kTolerance);
    ASSERT_EQ(Warnings(), 1u);
    EXPECT_EQ(Events("user_engineFire")[0].params.Ints().at("gear"), 3);
    EXPECT_EQ(buzzes.back(), 700);
    EXPECT_TRUE(fireAnim->gameObject().ActiveSelf());
    EXPECT_TRUE(car->overheatCountdownActive);

    const float flames = SecondsUntil([&] { return Flames(); });
    EXPECT_NEAR(flames, c.flamesAfterWarning, kTolerance);
    EXPECT_FALSE(car->Exploded());
    const float blast = flames + SecondsUntil([&] { return car->Exploded(); });
    EXPECT_NEAR(blast, c.blastAfterWarning, kTolerance);

    EXPECT_EQ(TheRace().state, GameState::Failed);
    EXPECT_EQ(TheProfile().LevelStatus(), 0);
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_FALSE(car->theEngineIsRunning);
    EXPECT_FALSE(car->enableEngineSound);
    EXPECT_EQ(car->engineSoundFactor, 0.0f);
    // The flag stays set after the blast: the wheels lock and the camera follows the wreck.
    EXPECT_TRUE(car->overheatCountdownActive);
    EXPECT_EQ(OnCar("NukeExplosionFire"), 1);
    // Frozen behind the panel, whose countdown now runs.
    ASSERT_TRUE(car->timer);
    EXPECT_TRUE(car->timer->Running());
    EXPECT_FLOAT_EQ(car->timer->totalSecondsPublic, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(Cooler, OverheatTiming,
                         ::testing::Values(TimingCase{"NoCooler", 0, 2.0f, 3.0f},
                                           TimingCase{"CoolerFour", 4, 3.0f, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverheatScene, BelowTheBombLevelTheWarningShowsButNothingCountsDown) {
    RaceHot(1, 3, 0.9f);
    Run(6.0f);
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_FALSE(car->overheatCountdownActive);
    EXPECT_FALSE(Flames());
    EXPECT_FALSE(car->Exploded());
}

TEST_F(OverheatScene, WithTheSwitchOffThereIsNoCountdownAndNoTimer) {
    Tune("engineBombActive", "false");
    RaceHot(3, 3, 0.9f);
    Run(6.0f);
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_FALSE(car->timer);
    EXPECT_FALSE(car->Exploded());
}

TEST_F(OverheatScene, TheTopGearSitsAtTheRedLineWithoutAWarning) {
    RaceHot(3, 5, 1.0f);
    Run(6.0f);
    EXPECT_EQ(Warnings(), 0u);
    EXPECT_FALSE(car->overheatCountdownActive);
    EXPECT_FALSE(car->Exploded());
}

TEST_F(OverheatScene, TheWarningComesOncePerHotStretch) {
    RaceHot(3, 3, 0.9f);
    Tune("engineBombActive", "false");
    Run(3.0f);
    EXPECT_EQ(Warnings(), 1u);
    HoldRatio(3, 0.5f);
    Run(1.0f);
    // The calm stretch fades the picture out and hides it.
    EXPECT_FALSE(fireAnim->gameObject().ActiveSelf());
    HoldRatio(3, 0.9f);
    Run(1.5f);
    EXPECT_EQ(Warnings(), 2u);
}

TEST_F(OverheatScene, AShiftDuringTheCountdownEndsItAndTheFlamesStay) {
    RaceHot(3, 3, 0.9f);
    SecondsUntil([&] { return Flames(); });
    ASSERT_TRUE(Flames());
    knob->MoveThere(Gate(4));
    HoldRatio(4, 0.3f);
    Run(3.0f);
    EXPECT_FALSE(car->overheatCountdownActive);
    EXPECT_FALSE(car->Exploded());
    EXPECT_EQ(TheRace().state, GameState::Normal);
    EXPECT_TRUE(Flames());
}

TEST_F(OverheatScene, BackingOffOrNeutralEndsTheCountdown) {
    for (const float calmRatio : {0.5f, -1.0f}) {
        SCOPED_TRACE(calmRatio);
        RaceHot(3, 3, 0.9f);
        SecondsUntil([&] { return car->overheatCountdownActive; });
        ASSERT_TRUE(car->overheatCountdownActive);
        if (calmRatio < 0.0f) {
            car->SelectGear(0);
        } else {
            HoldRatio(3, calmRatio);
        }
        Run(4.0f);
        EXPECT_FALSE(car->overheatCountdownActive);
        EXPECT_FALSE(car->Exploded());
        car->StopAllRoutines();
        car->gameObject().SetActive(false);
    }
}

TEST_F(OverheatScene, NitroBeforeTheWarningStartsNoCountdown) {
    RaceHot(3, 3, 0.9f);
    car->SetNitro(true);
    Run(6.0f);
    EXPECT_EQ(Warnings(), 1u);
    EXPECT_FALSE(car->overheatCountdownActive);
    EXPECT_FALSE(car->Exploded());
}

TEST_F(OverheatScene, NitroDuringTheCountdownLeavesTheFlamesButSavesTheEngine) {
    RaceHot(3, 3, 0.9f);
    SecondsUntil([&] { return car->overheatCountdownActive; });
    Run(0.5f);
    car->SetNitro(true);
    Run(4.0f);
    EXPECT_TRUE(Flames());
    EXPECT_FALSE(car->Exploded());
    EXPECT_EQ(TheRace().state, GameState::Normal);
    // The countdown is over, so nothing reads the car as exploded.
    EXPECT_FALSE(car->overheatCountdownActive);
}

// The finish and a stall stop every routine of the car: a countdown that ends so must not
// leave the flag behind, or an ordinary loss at the line would lock the wheels, freeze the
// opponents and swing the camera to the wreck.
TEST_F(OverheatScene, AnOrdinaryLossAfterAnAbortedCountdownIsNoExplosion) {
    RaceHot(3, 3, 0.9f);
    SecondsUntil([&] { return Flames(); });
    ASSERT_TRUE(car->overheatCountdownActive);
    car->StopAllRoutines();  // what the finish rule does first
    TheRace().state = GameState::Failed;
    EXPECT_FALSE(car->overheatCountdownActive);
    Run(2.0f);
    EXPECT_FALSE(car->Exploded());
    EXPECT_FALSE(car->timer->Running());
}

TEST_F(OverheatScene, ASecondWarningDoesNotStartASecondCountdown) {
    RaceHot(3, 3, 0.9f);
    SecondsUntil([&] { return car->overheatCountdownActive; });
    // The only way another warning comes during a countdown: started again by hand.
    car->StartRoutine(car->BombEngineTimer());
    const float blast = SecondsUntil([&] { return car->Exploded(); });
    EXPECT_NEAR(blast, 3.0f, kTolerance);
    EXPECT_EQ(OnCar("FlameStreamLong"), 1);
}

}  // namespace
}  // namespace game::test
