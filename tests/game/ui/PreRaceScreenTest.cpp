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
    HUD& hud = StartScene(3, [&](HUD& h) { h.gearArea = Panel(h, "GearArea"); });
    for (const auto* shown : {&hud.ttpPanel, &hud.settingsButton, &hud.structurePanel}) EXPECT_TRUE(Shown(*shown));
    for (const auto* hidden : {&hud.speedoMeterArea, &hud.upperPanel, &hud.trafficLight, &hud.retryButton, &hud.gearArea}) {
        EXPECT_FALSE(Shown(*hidden));
    }
    EXPECT_FALSE(hud.engineStopText->gameObject().ActiveSelf());
}

TEST_F(PreRaceScreenTest, UpgradesAndShopAppearFromLevelTwoAndTheBadgeOnlyForANewCar) {
    struct Case {
        int level;
        int newCarReady;
        bool panels;
        bool badge;
    };
    const Case cases[] = {{1, 1, false, false}, {2, 0, true, false}, {2, 1, true, true}, {9, 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        GameManager::SetNewCarReady(c.newCarReady);
        HUD& hud = StartScene(c.level);
        EXPECT_EQ(Shown(hud.bottomUpgradePanel), c.panels);
        EXPECT_EQ(Shown(hud.shopButton), c.panels);
        EXPECT_EQ(hud.shopButton->transform().GetChild(0)->gameObject().ActiveSelf(), c.badge);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(PreRaceScreenTest, CaptionsShowTheCoinsAndTheLevel) {
    GameManager::SetTotalCoin(1234);
    HUD& hud = StartScene(17);
    EXPECT_EQ(hud.cashText->text, "1234");
    EXPECT_EQ(hud.t_Level->text, "LEVEL 17");
}

TEST_F(PreRaceScreenTest, NamePromptOpensOnItsLevelForAPlayerStillCalledYou) {
    struct Case {
        int level;
        const char* name;  // nullptr: never stored, which reads as "You"
        const char* active;
        bool shown;
    };
    const Case cases[] = {
        {3, nullptr, "true", true}, {3, "You", "true", true}, {3, "Ada", "true", false},
        {3, "you", "true", false},  {2, "You", "true", false}, {3, "You", "false", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + (c.name ? c.name : "(none)") + " " + c.active);
        store = engine::MemoryStore();
        if (c.name) GameManager::SetUsername(c.name);
        RemoteConfig::GetInstance().Set("enterNamePanelActive", c.active);
        HUD& hud = StartScene(c.level, [&](HUD& h) {
            h.enterNamePanel = Panel(h, "EnterNamePanel");
            h.enterNamePanel->SetActive(true);
        });
        EXPECT_EQ(Shown(hud.enterNamePanel), c.shown);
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
    const Case cases[] = {{nullptr, 1, false}, {nullptr, 50, false}, {"5", 4, false}, {"5", 5, true}, {"5", 6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.activation ? c.activation : "default") + " at " + std::to_string(c.level));
        RemoteConfig::GetInstance().Clear();
        if (c.activation) RemoteConfig::GetInstance().Set("rocketLaunchActivateLevel", c.activation);
        HUD& hud = StartScene(c.level, [&](HUD& h) {
            h.rocketStartButton = Panel(h, "RocketStartButton");
            h.rocketStartButton->SetActive(false);
        });
        EXPECT_EQ(Shown(hud.rocketStartButton), c.shown);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(PreRaceScreenTest, TogglesShowTheStoredVibrationAndSound) {
    GameManager::SetVibration(0);
    GameManager::SetSoundLevel(1);
    HUD& hud = StartScene(2, [&](HUD& h) {
        h.b_Vib = Panel(h, "Vib")->AddComponent<engine::Image>();
        h.b_Sound = Panel(h, "Sound")->AddComponent<engine::Image>();
    });
    ASSERT_NE(hud.onoffSprites[0], hud.onoffSprites[1]);
    EXPECT_TRUE(hud.onoffSprites[0].IsShownBy(*hud.b_Vib));
    EXPECT_TRUE(hud.onoffSprites[1].IsShownBy(*hud.b_Sound));
}

TEST_F(PreRaceScreenTest, NameFieldTakesOnlyNumbersInACheatBuild) {
    for (const bool cheat : {true, false}) {
        SCOPED_TRACE(cheat);
        engine::InputField* field = nullptr;
        HUD& hud = StartScene(2, [&](HUD& h) {
            engine::GameObject* fieldObject = Panel(h, "EnterNameInput");
            field = fieldObject->AddComponent<engine::InputField>();
            field->contentType = cheat ? engine::InputField::ContentType::Standard : engine::InputField::ContentType::IntegerNumber;
            engine::GameObject* textObject = world->CreateObject("Text", &fieldObject->transform());
            h.enterNameField = textObject->AddComponent<engine::Text>();
            h.isCheatBuild = cheat;
        });
        EXPECT_EQ(field->contentType,
                  cheat ? engine::InputField::ContentType::IntegerNumber : engine::InputField::ContentType::Standard);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace game::test
