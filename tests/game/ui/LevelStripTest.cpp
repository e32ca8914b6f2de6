/*
 * Checks the strip of knobs on the pre-race screen, which shows where the level stands within its
 * cycle of levels up to the boss. The number of knobs comes from the tuned spacing, so level and
 * tuning are set before StartScene builds and starts the display. Knobs() reduces each knob to its
 * picture, its width and whether it pulses, and the tests compare those. The remaining tests
 * follow the pulse frame by frame, measure the knobs after a layout pass, and try spacings too
 * small or too large to use.
 */
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

class LevelStripTest : public HudFixture {
protected:
    // A plain copy of what a knob shows, with no reference back to the display.
    struct Knob {
        int picture;  // index into knobSprites, -1 when none matches
        float width;
        bool pulses;
    };

    std::vector<Knob> Knobs(const HUD& hud) const {
        std::vector<Knob> out;
        for (const auto& knob : hud.PreRace()->StripKnobs()) {
            const auto* image = knob->GetComponent<engine::Image>();
            // Asks each sprite in turn whether the image shows it. If none does, the -1 that stays
            // matches no expected picture, so the comparison fails.
            int picture = -1;
            for (int i = 0; i < static_cast<int>(hud.PreRace()->knobSprites.size()); ++i) {
                if (hud.PreRace()->knobSprites[static_cast<size_t>(i)].IsShownBy(*image)) picture = i;
            }
            // The pulse tweens the knob's transform, so that is the target to ask about.
            out.push_back({picture, knob->GetComponent<engine::RectTransform>()->sizeDelta.x,
                           engine::Tweens::IsTweening(&knob->transform())});
        }
        return out;
    }
};

// In a cycle of five the current knob is (level - 1) mod 5 and the slider stands at a quarter of
// that. Level 14 gives 13 mod 5 = 3, so knob 3 pulses and the slider reads 0.75.
TEST_F(LevelStripTest, KnobsOfACycleOfFiveShowWhereTheLevelStands) {
    struct Case {
        int level;
        float slider;
        std::vector<int> pictures;
        int pulsing;  // the one knob that pulses
    };
    // 0 current boss, 1 current, 2 passed, 3 boss ahead, 4 ahead.
    const Case cases[] = {
        {5, 1.0f, {2, 2, 2, 2, 0}, 4},
        {6, 0.0f, {1, 4, 4, 4, 3}, 0},
        {7, 0.25f, {2, 1, 4, 4, 3}, 1},
        {1, 0.0f, {1, 4, 4, 4, 3}, 0},
        {14, 0.75f, {2, 2, 2, 1, 3}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        HUD& hud = StartScene(c.level);
        EXPECT_FLOAT_EQ(hud.PreRace()->structureSlider->Value(), c.slider);
        const std::vector<Knob> knobs = Knobs(hud);
        ASSERT_EQ(knobs.size(), c.pictures.size());
        for (size_t i = 0; i < knobs.size(); ++i) {
            SCOPED_TRACE("knob " + std::to_string(i));
            EXPECT_EQ(knobs[i].picture, c.pictures[i]);
            EXPECT_EQ(knobs[i].pulses, static_cast<int>(i) == c.pulsing);
            // Pictures 0 and 3 are the two boss ones; their knobs are 160 wide and the others
            // narrower.
            const bool boss = c.pictures[i] == 0 || c.pictures[i] == 3;
            if (boss) EXPECT_FLOAT_EQ(knobs[i].width, 160.0f);
            else EXPECT_LT(knobs[i].width, 160.0f);
        }
        // Counts the layout's real children, which would show a knob that StripKnobs() does not
        // list.
        EXPECT_EQ(hud.PreRace()->structureLayout->transform().ChildCount(), 5);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(LevelStripTest, PulseShrinksToNinetyPercentAndComesBack) {
    HUD& hud = StartScene(7);
    // Level 7 is the second of its cycle, so its knob has index 1.
    const engine::Transform& current = hud.PreRace()->StripKnobs()[1]->transform();
    // The start frame stepped the pulse once: 33 frames make one 0.55 s swing.
    Frame(32);
    EXPECT_NEAR(current.LocalScale().x, 0.9f, 1e-3f);
    EXPECT_NEAR(current.LocalScale().z, 0.9f, 1e-3f);
    Frame(33);
    EXPECT_NEAR(current.LocalScale().x, 1.0f, 1e-3f);
    // Five more swings, an odd number, take the knob from full size to the small end again.
    Frame(5 * 33);
    EXPECT_NEAR(current.LocalScale().x, 0.9f, 1e-3f) << "the pulse loops without end";
}

// The layout's padding is minus half the first knob's width, which moves that knob's centre onto
// the strip's edge instead of its side.
TEST_F(LevelStripTest, KnobCentresSpanTheLayoutFromEdgeToEdge) {
    for (const int level : {5, 7}) {
        SCOPED_TRACE(level);
        HUD& hud = StartScene(level);
        (void)ui->Raycast(glm::vec2(0.0f));  // a layout pass places the knobs
        const engine::HorizontalLayoutGroup& layout = *hud.PreRace()->structureLayout;
        const float w0 = hud.PreRace()->StripKnobs().front()->GetComponent<engine::RectTransform>()->sizeDelta.x;
        // Padding is in whole units, so the half is cut: a width of 125 would give -62, not -62.5.
        EXPECT_EQ(layout.padding.left, -static_cast<int>(w0 / 2));
        EXPECT_EQ(layout.padding.right, layout.padding.left);

        const engine::UiRect strip = layout.GetComponent<engine::RectTransform>()->ComputeLayout().rect;
        auto centreX = [&](const engine::Ref<engine::GameObject>& knob) {
            const auto corners = knob->GetComponent<engine::RectTransform>()->GetWorldCorners();
            // Corners 0 and 2 lie diagonally opposite, so the mean of their x is the centre.
            return (corners[0].x + corners[2].x) * 0.5f;
        };
        const auto stripCorners = layout.GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Turns one layout unit into screen pixels. The checks below allow that much, which covers
        // the cut half unit.
        const float pixelsPerUnit = (stripCorners[2].x - stripCorners[0].x) / strip.Width();
        EXPECT_NEAR(centreX(hud.PreRace()->StripKnobs().front()), stripCorners[0].x, pixelsPerUnit);
        EXPECT_NEAR(centreX(hud.PreRace()->StripKnobs().back()), stripCorners[2].x, pixelsPerUnit);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

// A spacing of 1 makes no knobs at all, yet the panel around the strip still shows.
TEST_F(LevelStripTest, SpacingBelowTwoLeavesTheStripEmpty) {
    TheSession().tuning.Set("bossLevelDensity", "1");
    HUD& hud = StartScene(4);
    EXPECT_TRUE(hud.PreRace()->StripKnobs().empty());
    EXPECT_EQ(hud.PreRace()->structureLayout->transform().ChildCount(), 0);
    EXPECT_TRUE(Shown(hud.PreRace()->structurePanel));
}

// With a spacing of 3, level 3 is the last of its cycle: the third knob is the current boss and
// the slider is full.
TEST_F(LevelStripTest, OtherSpacingsMakeOneKnobPerLevelOfTheCycle) {
    TheSession().tuning.Set("bossLevelDensity", "3");
    HUD& hud = StartScene(3);
    const std::vector<Knob> knobs = Knobs(hud);
    ASSERT_EQ(knobs.size(), 3u);
    EXPECT_EQ(knobs[2].picture, 0);
    EXPECT_FLOAT_EQ(hud.PreRace()->structureSlider->Value(), 1.0f);
}

// The strip makes one knob per level of the cycle, so a huge spacing from the server once
// hung the pre-race screen allocating knobs; it is refused and the cycle of five is shown.
TEST_F(LevelStripTest, ASpacingTooLargeForTheScreenFallsBackToFive) {
    std::vector<std::string> warnings;
    // The sink captures the local list by reference, so the previous one is put back right after
    // the start, before an ASSERT could leave the test.
    const engine::Log::Sink previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { warnings.emplace_back(line); });
    // This is the largest 32-bit int, so it still parses as a number and has to be refused for its
    // size.
    TheSession().tuning.LoadJson(R"({"bossLevelDensity": 2147483647})", "tuning.json");
    HUD& hud = StartScene(7);
    engine::Log::SetSink(previous);
    EXPECT_EQ(Knobs(hud).size(), 5u);
    EXPECT_FLOAT_EQ(hud.PreRace()->structureSlider->Value(), 0.25f);
    // Exactly one warning, naming both the key and the refused value.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("bossLevelDensity"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("2147483647"), std::string::npos) << warnings[0];
}

TEST_F(LevelStripTest, TapToPlayStopsThePulse) {
    HUD& hud = StartScene(6);
    const engine::Transform& current = hud.PreRace()->StripKnobs()[0]->transform();
    // 0.3 s is partway through the first 0.55 s swing, so the knob is between its two sizes when
    // the tap comes. The tap must end the tween and leave the scale where it was.
    RunSeconds(0.3f);
    TapToPlay(hud);
    const glm::vec3 stopped = current.LocalScale();
    EXPECT_FALSE(engine::Tweens::IsTweening(&current));
    RunSeconds(0.5f);
    EXPECT_EQ(current.LocalScale(), stopped);
    EXPECT_FALSE(Shown(hud.PreRace()->structurePanel));
}

}  // namespace
}  // namespace game::test
