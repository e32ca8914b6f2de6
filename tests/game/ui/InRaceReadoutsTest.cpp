#include <string>

#include <gtest/gtest.h>

#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

class InRaceReadoutsTest : public HudFixture {};

TEST_F(InRaceReadoutsTest, SelectedGearFollowsTheDriveModeAndTheGearbox) {
    HUD& hud = StartScene(2);
    const std::array<engine::Ref<engine::GameObject>*, 8> panels = {
        &hud.gearArea, &hud.gearArea6, &hud.gearArea7, &hud.gearArea8,
        &hud.gearAreaM, &hud.gearArea6M, &hud.gearArea7M, &hud.gearArea8M,
    };
    for (size_t i = 0; i < panels.size(); ++i) *panels[i] = Panel(hud, "Pattern" + std::to_string(i));

    struct Case {
        int driveMode;
        int upgrade;
        size_t panel;
    };
    const Case cases[] = {
        {0, 0, 0}, {1, 1, 1}, {0, 2, 2}, {1, 3, 3}, {2, 0, 4}, {3, 1, 5}, {2, 2, 6}, {3, 3, 7},
        // Anything outside 1..3 is the five-gear box.
        {1, 4, 0}, {3, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.driveMode) + " upgrade " + std::to_string(c.upgrade));
        GameManager::SetDriveMode(c.driveMode);
        GameManager::SetTransmissionUpgrade(c.upgrade);
        EXPECT_EQ(hud.selectedGear(), panels[c.panel]->Get());
    }
}

TEST_F(InRaceReadoutsTest, TheTapShowsOnlyThePatternThatFits) {
    RemoteConfig::GetInstance().Set("driveModeM_tapDrive", "true");
    GameManager::SetTransmissionUpgrade(2);
    HUD& hud = StartScene(2);
    TapToPlay(hud);
    const std::array<engine::Ref<engine::GameObject>*, 8> panels = {
        &hud.gearArea, &hud.gearArea6, &hud.gearArea7, &hud.gearArea8,
        &hud.gearAreaM, &hud.gearArea6M, &hud.gearArea7M, &hud.gearArea8M,
    };
    for (const auto* panel : panels) {
        ASSERT_TRUE(*panel);
        EXPECT_EQ(Shown(*panel), panel == &hud.gearArea7M) << (*panel)->Name();
    }
}

TEST_F(InRaceReadoutsTest, GearHintPulsesThreeTimesThenFades) {
    HUD& hud = StartScene(2);
    engine::Text& hint = *hud.gearUpAndDownText;
    hud.GearTextAnimater(true);
    EXPECT_EQ(hint.text, "GEAR UP!");
    EXPECT_EQ(hint.color, engine::Color::white);
    RunSeconds(0.3f);
    EXPECT_NEAR(hint.transform().LocalScale().x, 0.8f, 1e-3f);
    RunSeconds(0.3f);
    EXPECT_NEAR(hint.transform().LocalScale().x, 1.0f, 1e-3f);
    RunSeconds(0.3f);
    EXPECT_NEAR(hint.transform().LocalScale().x, 0.8f, 1e-3f) << "three swings end small";
    EXPECT_FLOAT_EQ(hint.color.a, 1.0f);
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(hint.color.a, 0.0f);
    EXPECT_NEAR(hint.transform().LocalScale().x, 0.8f, 1e-3f);

    hud.GearTextAnimater(false);
    EXPECT_EQ(hint.text, "GEAR DOWN!");
}

TEST_F(InRaceReadoutsTest, SecondHintRestartsFromFullSizeAndOpacity) {
    // Cut short while pulsing, and while fading.
    for (const float cutAt : {0.45f, 1.0f}) {
        SCOPED_TRACE(cutAt);
        HUD& hud = StartScene(2);
        engine::Text& hint = *hud.gearUpAndDownText;
        hud.GearTextAnimater(true);
        RunSeconds(cutAt);
        hud.GearTextAnimater(false);
        EXPECT_EQ(hint.text, "GEAR DOWN!");
        EXPECT_EQ(hint.transform().LocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(hint.color, engine::Color::white);

        // Nothing of the first hint is left to fade the second one early.
        RunSeconds(0.85f);
        EXPECT_FLOAT_EQ(hint.color.a, 1.0f);
        RunSeconds(0.3f);
        EXPECT_FLOAT_EQ(hint.color.a, 0.0f);
        EXPECT_NEAR(hint.transform().LocalScale().x, 0.8f, 1e-3f);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace game::test
