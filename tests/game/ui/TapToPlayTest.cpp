/*
 * Starts a level's HUD, taps to play and checks what the tap sets going: the start event, the
 * panels shown and hidden, the traffic light, the race state, the shift tutorial's finger and the
 * camera offset. Profile and tuning values are written before StartScene, so the scene starts with
 * them. The tests that loop over cases share one world and one race state, so each round destroys
 * its HUD and runs a frame before the next begins.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/controls/ShiftKnob.h"
#include "game/track/CameraController.h"
#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

class TapToPlayTest : public HudFixture {
protected:
    // A named player: at level 3 the name prompt would otherwise stand over the tap area.
    void SetUp() override {
        // The base fixture is set up first, so the name is written to a profile that is ready for
        // the test.
        HudFixture::SetUp();
        TheProfile().SetUsername("Ada");
    }
    // Writes all three switches as text each time, so a case cannot inherit one from the case
    // before it. HUD::DriveModeFor turns the same three flags into the mode number shown in the
    // traces.
    void SetDriveSwitches(bool easyTap, bool swipe, bool mTap) {
        TheSession().tuning.Set("driveModeEasy_tapDrive", easyTap ? "true" : "false");
        TheSession().tuning.Set("driveModeM_swipeDrive", swipe ? "true" : "false");
        TheSession().tuning.Set("driveModeM_tapDrive", mTap ? "true" : "false");
    }
};

TEST_F(TapToPlayTest, TapSendsLevelStartedOnceAndShowsTheRaceLayout) {
    // Both values start at 1 so that the tap's reset to 0 can be seen at the end.
    TheProfile().SetTutorial(1);
    TheProfile().SetTryAgainBoost(1);
    // The callback hands the HUD a panel for its gear area, which gives the visibility check below
    // an object to look at.
    HUD& hud = StartScene(3, [&](HUD& h) { h.Readouts()->gearArea = Panel(h, "GearArea"); });
    EXPECT_EQ(EventsNamed("LevelStarted"), 0);

    TapToPlay(hud);
    // Counts all events, not just the named one, so any extra event sent by the tap fails here
    // too.
    ASSERT_EQ(events.Events().size(), 1u);
    EXPECT_EQ(events.Events()[0].name, "LevelStarted");
    EXPECT_EQ(events.Events()[0].level, 3);
    for (const auto* shown : {&hud.Readouts()->upperPanel, &hud.Readouts()->speedoMeterArea, &hud.Readouts()->gearArea})
        EXPECT_TRUE(Shown(*shown));
    for (const auto* hidden : {&hud.PreRace()->ttpPanel, &hud.PreRace()->settingsButton, &hud.PreRace()->structurePanel,
                               &hud.PreRace()->bottomUpgradePanel}) {
        EXPECT_FALSE(Shown(*hidden));
    }
    EXPECT_EQ(TheProfile().Tutorial(), 0);
    EXPECT_EQ(TheProfile().TryAgainBoost(), 0);

    // The area is gone: tapping where it was, or the space bar, starts nothing more.
    Tap({270.0f, 400.0f});
    input->KeyDown(engine::Key::Space);
    Frame();
    EXPECT_EQ(EventsNamed("LevelStarted"), 1);
    EXPECT_FALSE(hud.PreRace()->TapToPlayScreenPoint().has_value());
}

// Level 2 is used because it starts with the lights; level 1 would leave the traffic light hidden.
TEST_F(TapToPlayTest, SpaceBarTapsToPlay) {
    HUD& hud = StartScene(2);
    input->KeyDown(engine::Key::Space);
    Frame();
    EXPECT_EQ(EventsNamed("LevelStarted"), 1);
    EXPECT_FALSE(Shown(hud.PreRace()->ttpPanel));
    EXPECT_TRUE(Shown(hud.Readouts()->trafficLight));
}

TEST_F(TapToPlayTest, ButtonsOnThePreRaceScreenDoNotStartTheRace) {
    HUD& hud = StartScene(2);
    for (const auto* button : {&hud.PreRace()->settingsButton, &hud.PreRace()->shopButton}) {
        // Corners 0 and 2 lie opposite each other, so their average is the button's centre. The
        // tap is made there whether or not the button reports itself pressable.
        const auto corners = (*button)->GetComponent<engine::RectTransform>()->GetWorldCorners();
        Tap((glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f);
    }
    EXPECT_EQ(EventsNamed("LevelStarted"), 0);
    EXPECT_TRUE(Shown(hud.PreRace()->ttpPanel));
}

TEST_F(TapToPlayTest, LevelAndDriveModeChooseHowTheRaceStarts) {
    struct Case {
        int level;
        bool easyTap, swipe, mTap;
        bool lights;
        // The state straight after the tap. With lights it is still BeforeStart, because they have
        // yet to run.
        GameState afterTap;
        // The state 2.5 s later, by when the lights have turned green. On level 1 in the modes
        // that wait for the lever it is still BeforeStart, since nobody moves the lever here.
        GameState afterLights;
    };
    constexpr auto kBefore = GameState::BeforeStart;
    constexpr auto kNormal = GameState::Normal;
    const Case cases[] = {
        // Level 1: no lights; modes 0 and 1 wait for the lever, 2 and 3 go at once.
        {1, false, false, false, false, kBefore, kBefore},
        {1, true, false, false, false, kBefore, kBefore},
        {1, false, true, false, false, kNormal, kNormal},
        {1, false, false, true, false, kNormal, kNormal},
        // From level 2 the lights start every race.
        {2, true, false, false, true, kBefore, kNormal},
        {2, false, true, false, true, kBefore, kNormal},
        {4, false, false, true, true, kBefore, kNormal},
        {5, true, false, false, true, kBefore, kNormal},
        {12, false, false, false, true, kBefore, kNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " mode " +
                     std::to_string(HUD::DriveModeFor(c.easyTap, c.swipe, c.mTap)));
        SetDriveSwitches(c.easyTap, c.swipe, c.mTap);
        // The race state outlives the HUD: a case that ended in Normal would otherwise hand that
        // to the next one and make its BeforeStart check fail.
        TheRace().state = GameState::BeforeStart;
        HUD& hud = StartScene(c.level);
        TapToPlay(hud);
        EXPECT_EQ(Shown(hud.Readouts()->trafficLight), c.lights);
        EXPECT_EQ(TheRace().state, c.afterTap);
        RunSeconds(2.5f);
        EXPECT_EQ(TheRace().state, c.afterLights);
        // Checked in the rounds without lights as well, where they must not turn up late.
        EXPECT_FALSE(Shown(hud.Readouts()->trafficLight)) << "the lights hide themselves at green";
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

// In the table the finger shows up to level 4 and is gone from level 5. Setting mTap hides it even
// on levels 1 and 4, as that mode does not use the neutral layout.
TEST_F(TapToPlayTest, TheShiftTutorialsFingerPointsAtFirstGearOnTheFirstLevelsOfTheNeutralLayout) {
    struct Case {
        int level;
        bool easyTap, mTap;
        bool finger;
    };
    const Case cases[] = {
        {1, true, false, true},  {1, false, false, true}, {1, false, true, false}, {3, true, false, true},
        {4, false, false, true}, {4, false, true, false}, {5, true, false, false}, {9, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " mode " +
                     std::to_string(HUD::DriveModeFor(c.easyTap, false, c.mTap)));
        SetDriveSwitches(c.easyTap, false, c.mTap);
        TheProfile().SetTutorial(1);  // the tap clears it, so the finger may show
        HUD& hud = StartScene(c.level);
        TapToPlay(hud);
        ASSERT_NE(TheRace().knob.Get(), nullptr);
        // The knob is reached through the shared race state, so this makes sure it sits in the
        // gear layout of the present HUD and is not one left over from an earlier round.
        ASSERT_TRUE(
            TheRace().knob.Get()->gameObject().transform().IsChildOf(hud.Readouts()->selectedGear()->transform()));
        EXPECT_EQ(TheRace().knob.Get()->tutorialParmak->ActiveSelf(), c.finger);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

// Easy tap is on in both cases, so the first one also shows that the swipe switch wins when both
// are set. The panel stays hidden until the tap in either case.
TEST_F(TapToPlayTest, SwipePanelShowsOnlyInSwipeMode) {
    const std::pair<bool, bool> cases[] = {{true, true}, {false, false}};
    for (const auto& [swipe, shown] : cases) {
        SCOPED_TRACE(swipe);
        SetDriveSwitches(true, swipe, false);
        HUD& hud = StartScene(2);
        ASSERT_TRUE(hud.Readouts()->inputPanelM);
        EXPECT_FALSE(Shown(hud.Readouts()->inputPanelM));
        TapToPlay(hud);
        EXPECT_EQ(Shown(hud.Readouts()->inputPanelM), shown);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(TapToPlayTest, FollowCameraTakesTheRaceOffsetOfTheTuningChoice) {
    TheSession().tuning.Set("cameraOffset", "3");
    // The camera is in the world before the scene starts, so the tap has one to give the offset
    // to.
    auto* camera = world->CreateObject("Main Camera")->AddComponent<CameraController>();
    HUD& hud = StartScene(2);
    TapToPlay(hud);
    // An exact comparison works here because 4.5 and -13 have exact float values.
    EXPECT_EQ(camera->offset, glm::vec3(4.5f, 4.5f, -13.0f));
}

}  // namespace
}  // namespace game::test
