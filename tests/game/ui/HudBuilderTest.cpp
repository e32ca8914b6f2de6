/*
 * Builds the heads-up display in a headless world and checks what a fresh build leaves: which
 * references are filled, what starts hidden or clear, and where widgets land on screen. The first
 * two tests call Build alone and run no frame, so they see the state before the display's start.
 * The other two go through StartScene, which also adds the shift panels and runs one frame. Build
 * registers its screens with the race context, where the tests find the nitro and explosion
 * screens.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/ui/RectTransform.h"
#include "game/track/StartLights.h"
#include "game/track/TLight.h"
#include "game/ui/ExplodePanel.h"
#include "game/ui/NitroScreen.h"
#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

class HudBuilderTest : public HudFixture {};

TEST_F(HudBuilderTest, TheNitroAndExplosionScreensAreFilledAndStartHidden) {
    HUD& hud = HudBuilder::Build(*world);
    const NitroScreen* nitro = TheRace().nitro.Get();
    const ExplodePanel* explode = TheRace().explodePanel.Get();
    // Stops the test here if either screen is missing, since the array below dereferences both.
    ASSERT_TRUE(nitro && explode);
    const engine::Ref<engine::GameObject> hidden[] = {hud.Readouts()->nitroPanel, nitro->gameplayNitroButton,
                                                      hud.PreRace()->rocketStartButton, explode->explodePanel,
                                                      explode->explodeTryAgainButton};
    for (const auto& o : hidden) {
        ASSERT_TRUE(o);
        // ActiveSelf asks about the object's own switch. ActiveInHierarchy would also be false
        // under a hidden parent, and the widget would then pop up along with that parent.
        EXPECT_FALSE(o->ActiveSelf()) << o->Name();
    }
    EXPECT_TRUE(nitro->nitroIbre && explode->explodeContinueButton && explode->explodeTimeProgress &&
                explode->explodeTimeProgressText);
    // The warning picture waits, hidden and clear, for the engine to run hot.
    const engine::Image* fire = hud.Readouts()->fireAnim.Get();
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->gameObject().ActiveSelf());
    EXPECT_EQ(fire->color.a, 0.0f);
    // The try-again's text is its first child and fades in from clear.
    ASSERT_GT(explode->explodeTryAgainButton->transform().ChildCount(), 0);
    // ExplodePanelTest reads the label along this same path, so another child placed ahead of it
    // would break that helper as well.
    const auto* label =
        explode->explodeTryAgainButton->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->color.a, 0.0f);
}

TEST_F(HudBuilderTest, FillsEveryReadoutTheCarAndTheRaceFlowUse) {
    HUD& hud = HudBuilder::Build(*world);
    // The display returned and the one registered with the race must be the same object, or code
    // reaching it by the two routes would see different state.
    EXPECT_EQ(TheRace().hud.Get(), &hud);
    EXPECT_TRUE(hud.Readouts()->kmhText && hud.Readouts()->playerProBar && hud.Readouts()->playerRpmBar &&
                hud.Readouts()->gearUpAndDownText && hud.Readouts()->engineStopText && hud.Readouts()->fireAnim);
    EXPECT_TRUE(hud.Readouts()->speedoMeterArea && hud.Readouts()->upperPanel && hud.Readouts()->retryButton &&
                hud.Readouts()->gearPanelHolder);
    EXPECT_TRUE(hud.PreRace()->t_Level && hud.cashText && hud.PreRace()->ttpPanel && hud.PreRace()->settingsButton &&
                hud.PreRace()->shopButton && hud.PreRace()->bottomUpgradePanel && hud.PreRace()->structurePanel &&
                hud.PreRace()->structureSlider && hud.PreRace()->structureLayout);
    ASSERT_TRUE(hud.Readouts()->trafficLight);
    EXPECT_NE(hud.Readouts()->trafficLight->GetComponent<TLight>(), nullptr);
    const auto* lights = hud.Readouts()->trafficLight->GetComponent<StartLights>();
    ASSERT_NE(lights, nullptr);
    for (const auto& lamp : lights->lamps) EXPECT_TRUE(lamp);
    // The shop button's first child is its badge, hidden until a new car is ready.
    ASSERT_GT(hud.PreRace()->shopButton->transform().ChildCount(), 0);
    EXPECT_FALSE(hud.PreRace()->shopButton->transform().GetChild(0)->gameObject().ActiveSelf());
    // The needle rests on the left, where the car's zero ratio puts it.
    EXPECT_NEAR(engine::ToEulerDegrees(hud.Readouts()->playerRpmBar->transform().LocalRotation()).z, 90.0f, 1e-3f);
    // The hint caption is invisible until the car asks for it.
    EXPECT_FLOAT_EQ(hud.Readouts()->gearUpAndDownText->color.a, 0.0f);
}

TEST_F(HudBuilderTest, TapToPlayPointHitsTheTapArea) {
    HUD& hud = StartScene(2);
    const auto point = hud.PreRace()->TapToPlayScreenPoint();
    ASSERT_TRUE(point.has_value());
    engine::GameObject* hit = ui->Raycast(*point);
    ASSERT_NE(hit, nullptr);
    // Raycast returns a single object, which may be a child lying over the panel, so a descendant
    // counts as a hit too.
    EXPECT_TRUE(hit == hud.PreRace()->ttpPanel.Get() ||
                hit->transform().IsChildOf(hud.PreRace()->ttpPanel->transform()))
        << hit->Name();
}

TEST_F(HudBuilderTest, EveryWidgetFitsOnPortraitScreens) {
    // Height over width runs from 1.333 (768x1024) to 2.222 (1080x2400), so the set includes a
    // tablet and also screens above 2.2, where the canvas keeps its own reference resolution.
    const glm::ivec2 screens[] = {{540, 1170}, {768, 1024}, {1080, 1920}, {1170, 2532}, {1080, 2400}, {720, 1600}};
    for (const glm::ivec2 screen : screens) {
        SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
        // The size must be set before StartScene, because the display picks its reference
        // resolution when it is created.
        input->SetScreenSize(screen.x, screen.y);
        HUD& hud = StartScene(7);
        (void)ui->Raycast(glm::vec2(0.0f));  // a layout pass places the strip's knobs
        // The lights and the race layout too, though hidden now.
        int checked = 0;
        for (const auto& object : world->Objects()) {
            // Objects waiting to be destroyed are passed over, as is whatever lies outside this
            // display's own tree.
            if (object->IsDestroyPending() || !object->transform().IsChildOf(hud.transform())) continue;
            const auto* rect = object->GetComponent<engine::RectTransform>();
            if (!rect) continue;
            ++checked;
            const auto corners = rect->GetWorldCorners();
            // One pixel of slack absorbs rounding: on a screen 540 wide, x may run from -1 to 541.
            const float slack = 1.0f;
            for (const glm::vec3& c : corners) {
                EXPECT_GE(c.x, -slack) << object->Name();
                EXPECT_LE(c.x, static_cast<float>(screen.x) + slack) << object->Name();
                EXPECT_GE(c.y, -slack) << object->Name();
                EXPECT_LE(c.y, static_cast<float>(screen.y) + slack) << object->Name();
            }
        }
        // Without this, a walk that found no rectangles would pass without testing a corner.
        EXPECT_GT(checked, 0);
        // The display is removed, and a frame run, before the next size, so that two displays do
        // not share the world.
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace game::test
