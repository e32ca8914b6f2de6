/*
 * Drives a race through an engine blast and checks the panel that follows: its countdown, the
 * try-again button, and the continue that depends on an ad's answer. Blow loads the scene, puts
 * the race in its running state, explodes the engine and returns once the panel shows, so tests
 * begin with a fresh countdown. They then wait for the try-again or call the button handlers, and
 * read the outcome from the race state, the load count and the recorded events. Two derived
 * fixtures choose the ad answer in their constructors, which run before SetUp.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vehicle/Timer.h"
#include "tests/game/ui/ScriptedAds.h"

namespace game::test {
namespace {

// A race on the strip whose engine has just blown: the panel opens once the camera's kick is over.
class ExplodePanelTest : public FinishSceneWithAds {
protected:
    // The switch goes into the tuning before a test calls Load, so the scene is built with it
    // already set.
    void SetUp() override {
        FinishSceneWithAds::SetUp();
        TheSession().tuning.Set("engineBombActive", "true");
    }

    // `countdown`: the panel's length in seconds when not the tuned one (the tuning holds it
    // to 1..60 s, but the panel must cope with any length).
    void Blow(int driveMode = 3, std::optional<float> countdown = std::nullopt) {
        Load();
        // After the display's start, which rewrites the mode from the tuning.
        TheProfile().SetDriveMode(driveMode);
        // Set after Load, which brings in the car, and before the blast, which leads to the
        // countdown that uses it.
        if (countdown) car().explodedTimerSecondLocal = *countdown;
        TheRace().state = GameState::Normal;
        // Third gear is neither of the gears a continue ends in, 0 or 1, so ExplodeContinue can
        // tell a changed gear from an untouched one.
        car().EngageGear(3);
        car().ExplodeEngine();
        // The panel opens about a second after the blast, so two seconds leave room. A failed
        // ASSERT leaves only this helper; the calling test still runs on.
        ASSERT_TRUE(RunUntil([this] { return Shown(explode().explodePanel); }, 2.0f));
    }
    std::string Seconds() { return explode().explodeTimeProgressText->text; }
    float Fill() { return explode().explodeTimeProgress->fillAmount; }
    bool TryAgainShown() { return Shown(explode().explodeTryAgainButton); }
    // Reads the label through the button's first child, so it needs that child to exist and to
    // carry a Text.
    float TryAgainTextAlpha() {
        return explode()
            .explodeTryAgainButton->transform()
            .GetChild(0)
            ->gameObject()
            .GetComponent<engine::Text>()
            ->color.a;
    }
};

TEST_F(ExplodePanelTest, TheBlastFailsTheRaceAndOpensThePanelASecondLater) {
    TheProfile().SetDriveMode(3);
    Load();
    TheRace().state = GameState::Normal;
    // Taken before the blast as the resting value: the kick must exceed it by more than 9 after
    // 0.5 s and be gone 3.15 s after the blast (0.5 + 0.55 + 2.1).
    const float fov = camera().fieldOfView;
    car().ExplodeEngine();
    EXPECT_EQ(TheRace().state, GameState::Failed);
    EXPECT_FALSE(Shown(explode().explodePanel));
    RunSeconds(0.5f);
    EXPECT_GT(camera().fieldOfView, fov + 9.0f);
    RunSeconds(0.55f);
    EXPECT_TRUE(Shown(explode().explodePanel));
    EXPECT_TRUE(car().carBody->IsKinematic());
    RunSeconds(2.1f);
    EXPECT_NEAR(camera().fieldOfView, fov, 0.01f);
}

TEST_F(ExplodePanelTest, CountdownRunsFourToZeroThenTheTryAgainFadesIn) {
    Blow();
    EXPECT_EQ(Seconds(), "4");
    EXPECT_FLOAT_EQ(Fill(), 1.0f);
    // Only changes are recorded, so the many frames showing one digit become one entry, and a
    // skipped or repeated digit would alter the list.
    std::vector<std::string> shown{Seconds()};
    while (!TryAgainShown() && shown.size() < 1000) {
        Frame();
        if (Seconds() != shown.back()) shown.push_back(Seconds());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0"}));
    ASSERT_TRUE(TryAgainShown());
    EXPECT_FALSE(car().timer->Running());
    // The button appears with its text still nearly clear. After 0.6 s the fade rests at 0.82,
    // short of full opacity.
    EXPECT_LT(TryAgainTextAlpha(), 0.1f);
    RunSeconds(0.6f);
    EXPECT_NEAR(TryAgainTextAlpha(), 0.82f, 1e-3f);
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
}

TEST_F(ExplodePanelTest, TheTryAgainComesEvenWhenALongFrameRunsPastTheLastFifthOfASecond) {
    // With 0.3 s frames the time left goes from 0.55 to 0.25 and then below zero, so no frame ends
    // inside the last 0.2 s. Ticking the world directly lets the test choose that step.
    Blow(3, 0.55f);
    for (int i = 0; i < 4 && !TryAgainShown(); ++i) world->Tick(0.3f);
    EXPECT_TRUE(TryAgainShown());
}

TEST_F(ExplodePanelTest, TheTryAgainComesAtOnceWhenTheCountdownHasNoLength) {
    // Zero is a given length and not an absent one: the optional holds a value, so it replaces the
    // tuned length.
    Blow(3, 0.0f);
    Frame();
    EXPECT_TRUE(TryAgainShown());
}

TEST_F(ExplodePanelTest, TryAgainGivesTheRaceUpAndReloadsAfterAPause) {
    Blow();
    ASSERT_TRUE(RunUntil([this] { return TryAgainShown(); }, 6.0f));
    const int loads = Loads();
    explode().ExplodePanelTryAgainButtonHandleEvent();
    EXPECT_EQ(TheProfile().LevelStatus(), 0);
    EXPECT_EQ(EventsNamed("user_exploded_noThanks"), 1);
    EXPECT_EQ(EventsNamed("LevelFailed"), 1);
    // The checks at 0.35 s and 0.45 s bracket the 0.4 s pause between the press and the reload.
    RunSeconds(0.35f);
    EXPECT_EQ(Loads(), loads);
    RunSeconds(0.1f);
    EXPECT_EQ(Loads(), loads + 1);
}

// The reload comes 0.4 s after the press; a second press (or the continue) in that time is late.
TEST_F(ExplodePanelTest, TryAgainTakesOnePressAndThenNoContinue) {
    Blow();
    ASSERT_TRUE(RunUntil([this] { return TryAgainShown(); }, 6.0f));
    const int loads = Loads();
    // One point serves both taps, so the second press lands exactly where the first did, whatever
    // the first changed on screen.
    const glm::vec2 tryAgain = explode().ExplodeTryAgainScreenPoint().value();
    Tap(tryAgain);
    Tap(tryAgain);
    // Calling the handler directly bypasses the button's visibility, so the panel's own logic has
    // to turn the late continue down.
    explode().ExplodePanelRewardedButtonHandleEvent();
    Frame();
    EXPECT_EQ(EventsNamed("user_exploded_noThanks"), 1);
    EXPECT_EQ(EventsNamed("LevelFailed"), 1);
    EXPECT_EQ(EventsNamed("user_continue_ads_speed_up"), 0);
    EXPECT_EQ(TheRace().state, GameState::Failed);
    // A full second is well past the pause; a reload scheduled by the second press would have
    // shown up as loads + 2.
    RunSeconds(1.0f);
    EXPECT_EQ(Loads(), loads + 1);
}

class ExplodeRefused : public ExplodePanelTest, public ::testing::WithParamInterface<LocalAdAnswer> {
protected:
    // GoogleTest has the parameter ready before it constructs the fixture, so the answer is in
    // place ahead of SetUp.
    ExplodeRefused() { adAnswer = GetParam(); }
};

TEST_P(ExplodeRefused, ASkippedOrFailedContinueReloadsAtOnce) {
    Blow();
    const int loads = Loads();
    explode().ExplodePanelRewardedButtonHandleEvent();
    // The answer comes on the next frame, and the reload at the end of it.
    Frame(2);
    // Two frames are far less than the 0.4 s a try-again press waits, so this reload comes without
    // that pause.
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(EventsNamed("user_exploded_skippedReward"), 1);
    EXPECT_EQ(EventsNamed("user_continue_ads_speed_up"), 0);
}

INSTANTIATE_TEST_SUITE_P(Answers, ExplodeRefused, ::testing::Values(LocalAdAnswer::Skip, LocalAdAnswer::Fail));

class ExplodeWithoutVideos : public ExplodePanelTest {
protected:
    ExplodeWithoutVideos() { adAnswer = LocalAdAnswer::None; }
};

TEST_F(ExplodeWithoutVideos, TheContinueLeavesThePanelOpen) {
    Blow();
    explode().ExplodePanelRewardedButtonHandleEvent();
    // Much longer than the two frames a refused ad needs, so a delayed reaction would show here
    // too.
    RunSeconds(0.5f);
    EXPECT_TRUE(Shown(explode().explodePanel));
    EXPECT_EQ(TheRace().state, GameState::Failed);
    EXPECT_EQ(EventsNamed("user_exploded_skippedReward"), 0);
}

// The state a continue must leave in each drive mode: modes 0 and 1 return to gear 0 with the
// start check pending, while 2 and 3 go on in gear 1 without it.
struct ContinueCase {
    int driveMode;
    int gear;
    bool startCheck;
};

class ExplodeContinue : public ExplodePanelTest, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(ExplodeContinue, TheRaceGoesOnFromWhereTheCarStands) {
    const ContinueCase& c = GetParam();
    Blow(c.driveMode);
    const glm::vec3 where = car().transform().Position();
    explode().ExplodePanelRewardedButtonHandleEvent();
    Frame();
    EXPECT_EQ(EventsNamed("user_continue_ads_speed_up"), 1);
    EXPECT_EQ(TheRace().state, GameState::Normal);
    EXPECT_FALSE(Shown(explode().explodePanel));
    EXPECT_TRUE(Shown(TheRace().readouts->retryButton));
    EXPECT_EQ(car().currentGear, c.gear);
    EXPECT_EQ(car().startCheckPending, c.startCheck);
    EXPECT_FALSE(car().overheatCountdownActive);
    EXPECT_FALSE(car().Exploded());
    EXPECT_TRUE(car().theEngineIsRunning);
    EXPECT_TRUE(car().enableEngineSound);
    EXPECT_FALSE(car().carBody->IsKinematic());
    EXPECT_EQ(car().carBody->CollisionDetection(), engine::CollisionDetectionMode::Discrete);
    // The car must not be sent back to the start; the tolerance covers the frame simulated since
    // the continue.
    EXPECT_NEAR(glm::length(car().transform().Position() - where), 0.0f, 0.05f);
    // The timer left running from the panel does not bother the race (which, in gear, may
    // reach the line meanwhile).
    RunSeconds(5.0f);
    EXPECT_NE(TheRace().state, GameState::Failed);
    EXPECT_FALSE(Shown(explode().explodePanel));
    EXPECT_FALSE(TryAgainShown());
}

// Instances are named after their mode, such as Mode2. GoogleTest needs unique names, so a mode
// may appear only once in this list.
INSTANTIATE_TEST_SUITE_P(DriveModes, ExplodeContinue,
                         ::testing::Values(ContinueCase{0, 0, true}, ContinueCase{1, 0, true},
                                           ContinueCase{2, 1, false}, ContinueCase{3, 1, false}),
                         [](const auto& info) { return "Mode" + std::to_string(info.param.driveMode); });

TEST_F(ExplodePanelTest, ASecondBlastAfterAContinueCountsDownInFull) {
    TheSession().tuning.Set("explodedPanelTimerSecond", "3");
    Blow();
    explode().ExplodePanelRewardedButtonHandleEvent();
    // The first timer is still running, with about 2 s left. If it merely carried on, about 1 s
    // would remain when the panel reopens, and the text could not read 3.
    RunSeconds(1.0f);
    ASSERT_EQ(TheRace().state, GameState::Normal);
    ASSERT_TRUE(car().timer->Running());
    car().ExplodeEngine();
    ASSERT_TRUE(RunUntil([this] { return Shown(explode().explodePanel); }, 2.0f));
    EXPECT_EQ(Seconds(), "3");
    Frame();
    EXPECT_GT(car().timer->SecondsLeft(), 2.9f);
    EXPECT_FALSE(TryAgainShown());
}

TEST_F(ExplodePanelTest, TheInRaceNitroOfferHidesAndComesBackFromItsLevel) {
    for (const bool reached : {false, true}) {
        // With the level at 9 the offer must stay hidden after the continue; with 1 it must
        // return. The key is set before Blow, so each turn loads its scene with the new value.
        TheSession().tuning.Set("nitroActivateLevel", reached ? "1" : "9");
        Blow();
        EXPECT_FALSE(Shown(nitro().gameplayNitroButton));
        explode().ExplodePanelRewardedButtonHandleEvent();
        Frame();
        EXPECT_EQ(Shown(nitro().gameplayNitroButton), reached);
    }
}

}  // namespace
}  // namespace game::test
