/*
 * Checks what the pre-race screen shows when a scene starts with given profile values, settings
 * and level. The tests store their values first and then call StartScene, whose optional callback
 * adds the panels, images or fields a test needs to the HUD before the screen is examined. Tests
 * that loop over cases destroy the HUD and run a frame between them, so each scene is built from
 * the values of its own case.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

class PreRaceScreenTest : public HudFixture {};

TEST_F(PreRaceScreenTest, ShowsThePreRaceScreenAndHidesTheRaceLayout) {
    HUD& hud = StartScene(3, [&](HUD& h) { h.Readouts()->gearArea = Panel(h, "GearArea"); });
    for (const auto* shown : {&hud.PreRace()->ttpPanel, &hud.PreRace()->settingsButton, &hud.PreRace()->structurePanel})
        EXPECT_TRUE(Shown(*shown));
    for (const auto* hidden :
         {&hud.Readouts()->speedoMeterArea, &hud.Readouts()->upperPanel, &hud.Readouts()->trafficLight,
          &hud.Readouts()->retryButton, &hud.Readouts()->gearArea}) {
        EXPECT_FALSE(Shown(*hidden));
    }
    // Reads the object's own switch, so a hidden parent alone would not satisfy this check.
    EXPECT_FALSE(hud.Readouts()->engineStopText->gameObject().ActiveSelf());
}

TEST_F(PreRaceScreenTest, UpgradesAndShopAppearFromLevelTwoAndTheBadgeOnlyForANewCar) {
    struct Case {
        int level;
        int newCarReady;
        bool panels;
        bool badge;
    };
    // Level 1 has a new car waiting and still shows no badge, because the shop is not open yet.
    // The two cases at level 2 differ only in the flag, so they tie the badge to it.
    const Case cases[] = {{1, 1, false, false}, {2, 0, true, false}, {2, 1, true, true}, {9, 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        TheProfile().SetNewCarReady(c.newCarReady);
        HUD& hud = StartScene(c.level);
        EXPECT_EQ(Shown(hud.PreRace()->bottomUpgradePanel), c.panels);
        EXPECT_EQ(Shown(hud.PreRace()->shopButton), c.panels);
        // The badge is the shop button's first child. Its own switch is read, so at level 1 it
        // must be off itself and not merely hidden along with the button.
        EXPECT_EQ(hud.PreRace()->shopButton->transform().GetChild(0)->gameObject().ActiveSelf(), c.badge);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(PreRaceScreenTest, CaptionsShowTheCoinsAndTheLevel) {
    TheProfile().SetTotalCoin(1234);
    HUD& hud = StartScene(17);
    EXPECT_EQ(hud.cashText->text, "1234");
    EXPECT_EQ(hud.PreRace()->t_Level->text, "LEVEL 17");
}

TEST_F(PreRaceScreenTest, NamePromptOpensOnItsLevelForAPlayerStillCalledYou) {
    struct Case {
        int level;
        const char* name;  // nullptr: never stored, which reads as "You"
        const char* active;
        bool shown;
    };
    // Only the exact word counts: "you" in small letters is taken as a chosen name. The last two
    // cases each change one condition, the level or the setting, and either is enough to keep the
    // prompt away.
    const Case cases[] = {
        {3, nullptr, "true", true}, {3, "You", "true", true},  {3, "Ada", "true", false},
        {3, "you", "true", false},  {2, "You", "true", false}, {3, "You", "false", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + (c.name ? c.name : "(none)") + " " + c.active);
        // An empty store drops the name left by the case before; otherwise a case with nullptr
        // would not test a name that was never stored.
        store = engine::MemoryStore();
        if (c.name) TheProfile().SetUsername(c.name);
        TheSession().tuning.Set("enterNamePanelActive", c.active);
        HUD& hud = StartScene(c.level, [&](HUD& h) {
            h.PreRace()->enterNamePanel = Panel(h, "EnterNamePanel");
            // Starts switched on, so the cases that expect no prompt pass only if the screen
            // switches it off.
            h.PreRace()->enterNamePanel->SetActive(true);
        });
        EXPECT_EQ(Shown(hud.PreRace()->enterNamePanel), c.shown);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(PreRaceScreenTest, LaunchNitroButtonOnlyFromItsActivationLevel) {
    struct Case {
        const char* activation;  // nullptr: the remote default, 0 = never
        int level;
        bool shown;
    };
    // The activation level itself counts: with 5 the button is missing at 4 and there at 5 and 6.
    // Without a value even level 50 does not bring it.
    const Case cases[] = {{nullptr, 1, false}, {nullptr, 50, false}, {"5", 4, false}, {"5", 5, true}, {"5", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.activation ? c.activation : "default") + " at " + std::to_string(c.level));
        // Removes the previous case's activation level, so a nullptr case gets the default
        // wherever it stands in the table.
        TheSession().tuning.Clear();
        if (c.activation) TheSession().tuning.Set("rocketLaunchActivateLevel", c.activation);
        HUD& hud = StartScene(c.level, [&](HUD& h) {
            h.PreRace()->rocketStartButton = Panel(h, "RocketStartButton");
            // Starts switched off, so the button can be visible only if the screen turns it on.
            h.PreRace()->rocketStartButton->SetActive(false);
        });
        EXPECT_EQ(Shown(hud.PreRace()->rocketStartButton), c.shown);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(PreRaceScreenTest, TogglesShowTheStoredVibrationAndSound) {
    // The two values differ on purpose: a screen that swapped the toggles would show the wrong
    // picture on both.
    TheProfile().SetVibration(0);
    TheProfile().SetSoundLevel(1);
    HUD& hud = StartScene(2, [&](HUD& h) {
        h.PreRace()->b_Vib = Panel(h, "Vib")->AddComponent<engine::Image>();
        h.PreRace()->b_Sound = Panel(h, "Sound")->AddComponent<engine::Image>();
    });
    // If both sprites were the same, the two checks below would pass whichever one was shown.
    ASSERT_NE(hud.PreRace()->onoffSprites[0], hud.PreRace()->onoffSprites[1]);
    // The stored value is the index of the sprite: vibration 0 shows sprite 0 and sound 1 shows
    // sprite 1.
    EXPECT_TRUE(hud.PreRace()->onoffSprites[0].IsShownBy(*hud.PreRace()->b_Vib));
    EXPECT_TRUE(hud.PreRace()->onoffSprites[1].IsShownBy(*hud.PreRace()->b_Sound));
}

TEST_F(PreRaceScreenTest, NameFieldTakesOnlyNumbersInACheatBuild) {
    for (const bool cheat : {true, false}) {
        SCOPED_TRACE(cheat);
        engine::InputField* field = nullptr;
        HUD& hud = StartScene(2, [&](HUD& h) {
            engine::GameObject* fieldObject = Panel(h, "EnterNameInput");
            field = fieldObject->AddComponent<engine::InputField>();
            // The field starts with the opposite of the expected type, so the screen has to set it
            // in both builds; a field left alone fails either way.
            field->contentType =
                cheat ? engine::InputField::ContentType::Standard : engine::InputField::ContentType::IntegerNumber;
            engine::GameObject* textObject = world->CreateObject("Text", &fieldObject->transform());
            // The screen is given the text below the field, not the field itself, so it has to
            // find its way from the text to the input field on the parent.
            h.PreRace()->enterNameField = textObject->AddComponent<engine::Text>();
            h.PreRace()->isCheatBuild = cheat;
        });
        EXPECT_EQ(field->contentType,
                  cheat ? engine::InputField::ContentType::IntegerNumber : engine::InputField::ContentType::Standard);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace game::test
