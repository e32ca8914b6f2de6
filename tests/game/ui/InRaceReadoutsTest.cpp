/*
 * Exercises what the player sees while driving: the shift pattern that fits the car, the gear
 * hint, the overheating warning and the dark rims of the captions. Tests start a scene, act on the
 * readouts or tap the screen, then sample text, colour and scale. The animation checks count whole
 * frames from the call that started the animation, so their expected values depend on the steps
 * run before them.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "game/ui/OverheatWarning.h"
#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

class InRaceReadoutsTest : public HudFixture {};

TEST_F(InRaceReadoutsTest, SelectedGearFollowsTheDriveModeAndTheGearbox) {
    HUD& hud = StartScene(2);
    // The order carries meaning: slots 0 to 3 serve drive modes 0 and 1, slots 4 to 7 serve modes
    // 2 and 3, and within each half the slot follows the transmission upgrade.
    const std::array<engine::Ref<engine::GameObject>*, 8> panels = {
        &hud.Readouts()->gearArea,   &hud.Readouts()->gearArea6,  &hud.Readouts()->gearArea7,
        &hud.Readouts()->gearArea8,  &hud.Readouts()->gearAreaM,  &hud.Readouts()->gearArea6M,
        &hud.Readouts()->gearArea7M, &hud.Readouts()->gearArea8M,
    };
    for (size_t i = 0; i < panels.size(); ++i) *panels[i] = Panel(hud, "Pattern" + std::to_string(i));

    struct Case {
        int driveMode;
        int upgrade;
        size_t panel;
    };
    // Mode 3 with upgrade 1 gives 4 + 1 = slot 5. Upgrades 4 and -1 count as 0, so mode 1 lands on
    // slot 0 and mode 3 on slot 4.
    const Case cases[] = {
        {0, 0, 0},
        {1, 1, 1},
        {0, 2, 2},
        {1, 3, 3},
        {2, 0, 4},
        {3, 1, 5},
        {2, 2, 6},
        {3, 3, 7},
        // Anything outside 1..3 is the five-gear box.
        {1, 4, 0},
        {3, -1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.driveMode) + " upgrade " + std::to_string(c.upgrade));
        // The profile changes after the start and no frame follows, so selectedGear has to read it
        // at the call and cannot rely on a choice made earlier.
        TheProfile().SetDriveMode(c.driveMode);
        TheProfile().SetTransmissionUpgrade(c.upgrade);
        EXPECT_EQ(hud.Readouts()->selectedGear(), panels[c.panel]->Get());
    }
}

TEST_F(InRaceReadoutsTest, TheTapShowsOnlyThePatternThatFits) {
    // The mode comes from the tuning because the start would overwrite one stored in the profile.
    // This switch gives mode 3, and with upgrade 2 the fitting pattern is gearArea7M.
    TheSession().tuning.Set("driveModeM_tapDrive", "true");
    TheProfile().SetTransmissionUpgrade(2);
    HUD& hud = StartScene(2);
    TapToPlay(hud);
    const std::array<engine::Ref<engine::GameObject>*, 8> panels = {
        &hud.Readouts()->gearArea,   &hud.Readouts()->gearArea6,  &hud.Readouts()->gearArea7,
        &hud.Readouts()->gearArea8,  &hud.Readouts()->gearAreaM,  &hud.Readouts()->gearArea6M,
        &hud.Readouts()->gearArea7M, &hud.Readouts()->gearArea8M,
    };
    for (const auto* panel : panels) {
        ASSERT_TRUE(*panel);
        EXPECT_EQ(Shown(*panel), panel == &hud.Readouts()->gearArea7M) << (*panel)->Name();
    }
}

TEST_F(InRaceReadoutsTest, GearHintPulsesThreeTimesThenFades) {
    HUD& hud = StartScene(2);
    engine::Text& hint = *hud.Readouts()->gearUpAndDownText;
    hud.Readouts()->GearTextAnimater(true);
    EXPECT_EQ(hint.text, "GEAR UP!");
    EXPECT_EQ(hint.color, engine::Color::white);
    // Each swing lasts 0.3 s: down to 0.8, back to 1.0 at 0.6 s, and down to 0.8 again at 0.9 s.
    RunSeconds(0.3f);
    EXPECT_NEAR(hint.transform().LocalScale().x, 0.8f, 1e-3f);
    RunSeconds(0.3f);
    EXPECT_NEAR(hint.transform().LocalScale().x, 1.0f, 1e-3f);
    RunSeconds(0.3f);
    EXPECT_NEAR(hint.transform().LocalScale().x, 0.8f, 1e-3f) << "three swings end small";
    EXPECT_FLOAT_EQ(hint.color.a, 1.0f);
    // Now 1.15 s after the call: the fade that followed the third swing is over, and the scale has
    // stayed where that swing left it.
    RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(hint.color.a, 0.0f);
    EXPECT_NEAR(hint.transform().LocalScale().x, 0.8f, 1e-3f);

    hud.Readouts()->GearTextAnimater(false);
    EXPECT_EQ(hint.text, "GEAR DOWN!");
}

TEST_F(InRaceReadoutsTest, SecondHintRestartsFromFullSizeAndOpacity) {
    // Cut short while pulsing, and while fading.
    for (const float cutAt : {0.45f, 1.0f}) {
        SCOPED_TRACE(cutAt);
        HUD& hud = StartScene(2);
        engine::Text& hint = *hud.Readouts()->gearUpAndDownText;
        hud.Readouts()->GearTextAnimater(true);
        // 0.45 s falls in the middle of the second swing, and 1.0 s falls after the third, during
        // the fade.
        RunSeconds(cutAt);
        hud.Readouts()->GearTextAnimater(false);
        EXPECT_EQ(hint.text, "GEAR DOWN!");
        // No frame has run since the second call, so the reset to full size and opacity must
        // happen inside the call itself.
        EXPECT_EQ(hint.transform().LocalScale(), glm::vec3(1.0f));
        EXPECT_EQ(hint.color, engine::Color::white);

        // Nothing of the first hint is left to fade the second one early.
        RunSeconds(0.85f);
        // The second hint's own fade starts only at 0.9 s. After a cut at 0.45 s, a surviving
        // first fade would start 0.45 s later and have dimmed the text by now.
        EXPECT_FLOAT_EQ(hint.color.a, 1.0f);
        RunSeconds(0.3f);
        EXPECT_FLOAT_EQ(hint.color.a, 0.0f);
        EXPECT_NEAR(hint.transform().LocalScale().x, 0.8f, 1e-3f);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

// Beside the small flame, the screen pulses red and a caption over the tachometer says why,
// until the engine is calm again.
TEST_F(InRaceReadoutsTest, AHotEngineMakesTheScreenPulseRedWithACaptionUntilItCools) {
    HUD& hud = StartScene(2);
    RaceReadouts& readouts = *hud.Readouts();
    ASSERT_TRUE(readouts.overheatWarning);
    OverheatWarning& hot = *readouts.overheatWarning;
    ASSERT_TRUE(hot.tint && hot.caption);
    EXPECT_FALSE(hot.tint->gameObject().ActiveInHierarchy());

    readouts.ShowEngineFire();
    readouts.ShowRaceLayout();
    // The starting values sit at the far ends of the alpha range, so the first sample can replace
    // both.
    float lowest = 1.0f;
    float highest = 0.0f;
    // One sample could catch the pulse at any point, so a full second is watched: it must dip
    // below 0.05 and also rise above 0.2.
    for (int i = 0; i < 60; ++i) {
        Frame();
        lowest = std::min(lowest, hot.tint->color.a);
        highest = std::max(highest, hot.tint->color.a);
    }
    EXPECT_TRUE(hot.tint->gameObject().ActiveInHierarchy());
    EXPECT_TRUE(hot.caption->gameObject().ActiveInHierarchy());
    EXPECT_EQ(hot.caption->text, "OVERHEATING!");
    EXPECT_GT(hot.tint->color.r, 0.9f);
    EXPECT_LT(hot.tint->color.g, 0.5f);
    EXPECT_LT(lowest, 0.05f) << "it pulses rather than glows";
    EXPECT_GT(highest, 0.2f);
    EXPECT_FALSE(hot.tint->raycastTarget) << "the tint would swallow the shift taps";

    // A single frame after this call must be enough to remove both tint and caption.
    readouts.FadeOutEngineFire();
    Frame();
    EXPECT_FALSE(hot.tint->gameObject().ActiveInHierarchy());
    EXPECT_FALSE(hot.caption->gameObject().ActiveInHierarchy());
}

// The stall caption is white by rule; its dark rim keeps it readable over the white grandstand.
TEST_F(InRaceReadoutsTest, RaceCaptionsOverTheViewHaveADarkRim) {
    HUD& hud = StartScene(2);
    for (const engine::Text* caption : {hud.Readouts()->engineStopText.Get(), hud.Readouts()->gearUpAndDownText.Get(),
                                        hud.Readouts()->overheatWarning->caption.Get()}) {
        ASSERT_NE(caption, nullptr);
        SCOPED_TRACE(caption->gameObject().Name());
        EXPECT_GT(caption->outlineWidth, 0.0f);
        // The three channels together must stay under 0.5, which only a dark colour does: 0.1 in
        // each gives 0.3. The alpha check rules out a dark rim too faint to help.
        EXPECT_LT(caption->outlineColor.r + caption->outlineColor.g + caption->outlineColor.b, 0.5f);
        EXPECT_GT(caption->outlineColor.a, 0.5f);
    }
}

}  // namespace
}  // namespace game::test
