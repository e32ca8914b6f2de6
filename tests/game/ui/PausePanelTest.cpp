/*
 * Checks that a pause freezes the race and that going on gives back the state it interrupted. The
 * pause comes from a key or from the window losing its focus. Tests that need a moving car begin
 * with StartRolling, and Press sends keys through the input so that the panels answer as in play.
 * Position, clock, countdown and race state are compared across time spent under the pause. Escape
 * also serves the settings panel, so the order in which the two panels answer matters too.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "game/ui/PausePanel.h"
#include "game/ui/PreRaceScreen.h"
#include "game/ui/SettingsPanel.h"
#include "game/vehicle/Timer.h"
#include "tests/game/ui/ScriptedAds.h"

namespace game::test {
namespace {

// A race on the strip, tapped off and rolling in first gear.
class PausePanelTest : public FinishSceneWithAds {
protected:
    // Loads the scene anew on each call, so a loop can use it to begin every round with a fresh
    // race.
    void StartRolling() {
        Load();
        TheRace().preRace->TapToPlayHandleEvent();
        car().SelectGear(1);
        Launch(60.0f);
        Frame();
    }
    // The key is down for one frame and up for the next, so pressing the same key twice in a row
    // counts as two presses.
    void Press(engine::Key key) {
        input->KeyDown(key);
        Frame();
        input->KeyUp(key);
        Frame();
    }
    // Looked up on each call and not kept, so it follows TheRace() after another Load.
    PausePanel& pause() { return *TheRace().pause.Get(); }
    SettingsPanel& settings() { return *TheRace().settings.Get(); }
    float CarZ() { return car().carBody->Position().z; }
};

TEST_F(PausePanelTest, EscapeOrPStopsTheRaceWhereItStandsAndTheOtherGoesOn) {
    // Both orders are run, so each of the two keys is seen once pausing and once resuming.
    for (const auto& [pauseKey, resumeKey] :
         {std::pair{engine::Key::Escape, engine::Key::P}, std::pair{engine::Key::P, engine::Key::Escape}}) {
        StartRolling();
        Press(pauseKey);
        ASSERT_TRUE(pause().Paused());
        EXPECT_EQ(TheRace().state, GameState::Pause);
        EXPECT_TRUE(Shown(pause().pausePanel));
        EXPECT_FALSE(Shown(pause().pauseButton));

        // Taken once the pause holds, so the distance covered during the key press does not count.
        const float z = CarZ();
        const double raceTime = world->clock().time;
        RunSeconds(2.0f);
        EXPECT_FLOAT_EQ(CarZ(), z) << "the physics stands still";
        EXPECT_EQ(world->clock().time, raceTime) << "the race time stands still";
        Press(engine::Key::Up);
        EXPECT_EQ(car().currentGear, 1) << "no shift while paused";

        Press(resumeKey);
        EXPECT_FALSE(pause().Paused());
        EXPECT_EQ(TheRace().state, GameState::Normal);
        EXPECT_FALSE(Shown(pause().pausePanel));
        EXPECT_TRUE(Shown(pause().pauseButton));
        RunSeconds(0.5f);
        // Asks for more than one unit of travel, so a car that hardly moves after the pause would
        // fail.
        EXPECT_GT(CarZ(), z + 1.0f);
    }
}

// The desktop form of a phone game going to the background; coming back waits for the player.
TEST_F(PausePanelTest, LosingTheWindowsFocusPausesAndRegainingItDoesNotResume) {
    StartRolling();
    world->NotifyApplicationFocus(false);
    Frame();
    EXPECT_TRUE(pause().Paused());
    world->NotifyApplicationFocus(true);
    RunSeconds(1.0f);
    EXPECT_TRUE(pause().Paused());
    EXPECT_EQ(TheRace().state, GameState::Pause);
}

TEST_F(PausePanelTest, TheSettingsOpenOverThePauseAndEscapeClosesThemFirst) {
    StartRolling();
    Press(engine::Key::Escape);
    pause().SettingsButtonHandleEvent();
    EXPECT_TRUE(Shown(settings().settingsPanel));
    // The race keeps its drive mode and name until the next one.
    EXPECT_FALSE(settings().b_DriveMode->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(Shown(settings().enterNameButton));
    Press(engine::Key::P);
    EXPECT_TRUE(pause().Paused()) << "P is no key of the settings";
    Press(engine::Key::Escape);
    EXPECT_FALSE(Shown(settings().settingsPanel));
    EXPECT_TRUE(pause().Paused());
    // One Escape must not do both: the first closes the settings and leaves the pause, and only
    // this second one resumes.
    Press(engine::Key::Escape);
    EXPECT_FALSE(pause().Paused());
}

TEST_F(PausePanelTest, NoPauseBeforeTheTapOrAfterTheFinish) {
    Load();
    Press(engine::Key::P);
    EXPECT_FALSE(pause().Paused());
    EXPECT_FALSE(Shown(pause().pauseButton));
    Press(engine::Key::Escape);
    EXPECT_FALSE(pause().Paused());
    EXPECT_TRUE(Shown(settings().settingsPanel)) << "Escape before the race still opens the settings";

    // The finish is set by hand. Losing the focus pauses a running race, but it must leave a
    // finished one alone.
    TheRace().state = GameState::Victory;
    world->NotifyApplicationFocus(false);
    Frame();
    EXPECT_FALSE(pause().Paused());
}

// Between the tap and the green light the race is about to start: a pause holds it there.
TEST_F(PausePanelTest, APauseBeforeTheGreenLightGivesTheStartBack) {
    Load();
    TheRace().preRace->TapToPlayHandleEvent();
    ASSERT_EQ(TheRace().state, GameState::BeforeStart);
    Press(engine::Key::P);
    ASSERT_TRUE(pause().Paused());
    // A start sequence that kept running behind the pause would change the state during this time.
    RunSeconds(5.0f);
    EXPECT_EQ(TheRace().state, GameState::Pause);
    Press(engine::Key::P);
    // The state returned is the one that was interrupted. Going to Normal here would begin the
    // race without its start.
    EXPECT_EQ(TheRace().state, GameState::BeforeStart);
}

// The explosion's paid way back must not run out while the player is away.
TEST_F(PausePanelTest, TheExplosionsCountdownWaitsWhilePaused) {
    TheSession().tuning.Set("engineBombActive", "true");
    StartRolling();
    car().EngageGear(3);
    car().ExplodeEngine();
    // Waits for the panel itself, for at most 2 s, so the test does not depend on the exact length
    // of the explosion.
    ASSERT_TRUE(RunUntil([this] { return Shown(explode().explodePanel); }, 2.0f));
    RunSeconds(0.5f);
    Timer& countdown = *car().timer.Get();
    ASSERT_TRUE(countdown.Running());
    world->NotifyApplicationFocus(false);
    Frame();
    ASSERT_TRUE(pause().Paused());
    const float left = countdown.SecondsLeft();
    RunSeconds(10.0f);
    EXPECT_FLOAT_EQ(countdown.SecondsLeft(), left);
    EXPECT_FALSE(Shown(explode().explodeTryAgainButton));
    pause().Resume();
    // The race had already failed when the pause came, so resuming gives back Failed and not
    // Normal.
    EXPECT_EQ(TheRace().state, GameState::Failed);
    RunSeconds(0.5f);
    // Half a second has run; asking for only 0.4 leaves room for the frames at either end.
    EXPECT_LT(countdown.SecondsLeft(), left - 0.4f);
}

}  // namespace
}  // namespace game::test
