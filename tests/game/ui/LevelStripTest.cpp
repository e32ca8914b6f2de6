/*
 * Checks the row of knobs on the pre-race screen that shows where a level stands in its cycle of
 * levels up to the boss. The tests start a scene at a chosen level; those that compare whole rows
 * turn the live knob objects into plain values through Knobs, the others measure the objects
 * themselves. The cycle length comes from the session's bossLevelDensity setting, so a test that
 * needs another length sets it before StartScene. Tests that loop over levels destroy the HUD and
 * run a frame before the next scene starts.
 */
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "tests/game/ui/HudFixture.h"

namespace game::test {
namespace {

class LevelStripTest : public HudFixture {
protected:
    // A plain copy of what one knob looks like, so that the tables can state a whole row as
    // numbers.
    struct Knob {
        int picture;  // index into knobSprites, -1 when none matches
        float width;
        bool pulses;
    };

    // Asks each knob sprite whether the knob's image shows it and keeps the index that says yes.
    // The search does not stop at a match, so if two sprites matched, the later index would win.
    // The pulse is looked up by the knob's own transform, so a tween on another object would not
    // count.
    std::vector<Knob> Knobs(const HUD& hud) const {
        std::vector<Knob> out;
        for (const auto& knob : hud.PreRace()->StripKnobs()) {
            const auto* image = knob->GetComponent<engine::Image>();
            int picture = -1;
            for (int i = 0; i < static_cast<int>(hud.PreRace()->knobSprites.size()); ++i) {
                if (hud.PreRace()->knobSprites[static_cast<size_t>(i)].IsShownBy(*image)) picture = i;
            }
            out.push_back({picture, knob->GetComponent<engine::RectTransform>()->sizeDelta.x,
                           engine::Tweens::IsTweening(&knob->transform())});
        }
        return out;
    }
};

TEST_F(LevelStripTest, KnobsOfACycleOfFiveShowWhereTheLevelStands) {
    struct Case {
        int level;
        float slider;
        std::vector<int> pictures;
        int pulsing;  // the one knob that pulses
    };
    // 0 current boss, 1 current, 2 passed, 3 boss ahead, 4 ahead.
    const Case cases[] = {
        {5, 1.0f, {2, 2, 2, 2, 0}, 4}, {6, 0.0f, {1, 4, 4, 4, 3}, 0},   {7, 0.25f, {2, 1, 4, 4, 3}, 1},
        {1, 0.0f, {1, 4, 4, 4, 3}, 0}, {14, 0.75f, {2, 2, 2, 1, 3}, 3},
    };
    // With a cycle of five the place is (level - 1) % 5 and the slider is that place / 4. Level 14
    // gives place 3 and 0.75: knobs 0 to 2 are passed, knob 3 is current and the last one is the
    // boss still ahead.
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
            // Pictures 0 and 3 are the two boss pictures. A boss knob is 160 wide whether reached
            // or not, and the other knobs must be narrower.
            const bool boss = c.pictures[i] == 0 || c.pictures[i] == 3;
            if (boss)
                EXPECT_FLOAT_EQ(knobs[i].width, 160.0f);
            else
                EXPECT_LT(knobs[i].width, 160.0f);
        }
        // Counts the objects under the layout as well as the list, so a knob left there without
        // being in StripKnobs would be noticed.
        EXPECT_EQ(hud.PreRace()->structureLayout->transform().ChildCount(), 5);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(LevelStripTest, PulseShrinksToNinetyPercentAndComesBack) {
    HUD& hud = StartScene(7);
    // Level 7 stands at place (7 - 1) % 5 = 1, so the pulsing knob is the second.
    const engine::Transform& current = hud.PreRace()->StripKnobs()[1]->transform();
    // The start frame stepped the pulse once: 33 frames make one 0.55 s swing.
    Frame(32);
    EXPECT_NEAR(current.LocalScale().x, 0.9f, 1e-3f);
    EXPECT_NEAR(current.LocalScale().z, 0.9f, 1e-3f);
    Frame(33);
    EXPECT_NEAR(current.LocalScale().x, 1.0f, 1e-3f);
    // Two swings are done by now; five more make seven. An odd count ends on the small size, an
    // even one would end at full size.
    Frame(5 * 33);
    EXPECT_NEAR(current.LocalScale().x, 0.9f, 1e-3f) << "the pulse loops without end";
}

TEST_F(LevelStripTest, KnobCentresSpanTheLayoutFromEdgeToEdge) {
    // The two levels differ at the right end of the strip: the boss is the current level at 5 and
    // still ahead at 7.
    for (const int level : {5, 7}) {
        SCOPED_TRACE(level);
        HUD& hud = StartScene(level);
        (void)ui->Raycast(glm::vec2(0.0f));  // a layout pass places the knobs
        const engine::HorizontalLayoutGroup& layout = *hud.PreRace()->structureLayout;
        const float w0 = hud.PreRace()->StripKnobs().front()->GetComponent<engine::RectTransform>()->sizeDelta.x;
        // Negative padding of half a knob moves the first knob's centre, not its edge, onto the
        // edge of the strip. The half is cut to a whole number before the sign is applied: a width
        // of 101 would give -50.
        EXPECT_EQ(layout.padding.left, -static_cast<int>(w0 / 2));
        EXPECT_EQ(layout.padding.right, layout.padding.left);

        const engine::UiRect strip = layout.GetComponent<engine::RectTransform>()->ComputeLayout().rect;
        // Corners 0 and 2 lie diagonally opposite, so the mean of their x values is the middle of
        // the knob.
        auto centreX = [&](const engine::Ref<engine::GameObject>& knob) {
            const auto corners = knob->GetComponent<engine::RectTransform>()->GetWorldCorners();
            return (corners[0].x + corners[2].x) * 0.5f;
        };
        const auto stripCorners = layout.GetComponent<engine::RectTransform>()->GetWorldCorners();
        // The rect is in layout units and the corners are in world coordinates. Their ratio turns
        // a tolerance of one layout unit into the scale of the corners, which leaves room for the
        // fraction cut from the padding.
        const float pixelsPerUnit = (stripCorners[2].x - stripCorners[0].x) / strip.Width();
        EXPECT_NEAR(centreX(hud.PreRace()->StripKnobs().front()), stripCorners[0].x, pixelsPerUnit);
        EXPECT_NEAR(centreX(hud.PreRace()->StripKnobs().back()), stripCorners[2].x, pixelsPerUnit);
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(LevelStripTest, SpacingBelowTwoLeavesTheStripEmpty) {
    TheSession().tuning.Set("bossLevelDensity", "1");
    // With a spacing of 1 there are no knobs in the list or under the layout, yet the panel itself
    // stays visible.
    HUD& hud = StartScene(4);
    EXPECT_TRUE(hud.PreRace()->StripKnobs().empty());
    EXPECT_EQ(hud.PreRace()->structureLayout->transform().ChildCount(), 0);
    EXPECT_TRUE(Shown(hud.PreRace()->structurePanel));
}

TEST_F(LevelStripTest, OtherSpacingsMakeOneKnobPerLevelOfTheCycle) {
    TheSession().tuning.Set("bossLevelDensity", "3");
    // Level 3 closes a cycle of three, so the last knob is the current boss and the slider stands
    // at (3 - 1) / 2 = 1.
    HUD& hud = StartScene(3);
    const std::vector<Knob> knobs = Knobs(hud);
    ASSERT_EQ(knobs.size(), 3u);
    EXPECT_EQ(knobs[2].picture, 0);
    EXPECT_FLOAT_EQ(hud.PreRace()->structureSlider->Value(), 1.0f);
}

// One knob per level of a long cycle once hung the pre-race screen allocating knobs, and
// forty would overlap on the strip: a long cycle shows ten, from the level before the current
// one, ending on the boss once it is within reach.
TEST_F(LevelStripTest, ALongCycleShowsTenKnobsAroundTheCurrentLevel) {
    struct Case {
        const char* density;
        int level;
        float slider;
        std::vector<int> pictures;  // 0 current boss, 1 current, 2 passed, 3 boss ahead, 4 ahead
    };
    // Level 7 of 40 has the window start at 6, so the current knob is the second. At 36 a window
    // from 35 would run past the boss, so it ends on 40 and starts at 31, which puts 36 at knob 5
    // and the slider at 5/9. Level 41 has no earlier level in its own cycle and comes first.
    const Case cases[] = {
        {"40", 7, 1.0f / 9.0f, {2, 1, 4, 4, 4, 4, 4, 4, 4, 4}},
        {"40", 36, 5.0f / 9.0f, {2, 2, 2, 2, 2, 1, 4, 4, 4, 3}},
        {"40", 40, 1.0f, {2, 2, 2, 2, 2, 2, 2, 2, 2, 0}},
        {"40", 41, 0.0f, {1, 4, 4, 4, 4, 4, 4, 4, 4, 4}},  // the next cycle starts at its first level
        {"1000000", 3, 1.0f / 9.0f, {2, 1, 4, 4, 4, 4, 4, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("density ") + c.density + ", level " + std::to_string(c.level));
        TheSession().tuning.Set("bossLevelDensity", c.density);
        HUD& hud = StartScene(c.level);
        EXPECT_NEAR(hud.PreRace()->structureSlider->Value(), c.slider, 1e-6f);
        const std::vector<Knob> knobs = Knobs(hud);
        ASSERT_EQ(knobs.size(), c.pictures.size());
        for (size_t i = 0; i < knobs.size(); ++i) EXPECT_EQ(knobs[i].picture, c.pictures[i]) << "knob " << i;
        // The level numbers follow the cycle from the first knob shown.
        const auto* second = hud.PreRace()->StripKnobs()[1]->GetComponentInChildren<engine::Text>();
        ASSERT_NE(second, nullptr);
        // The slider times nine is the number of knobs before the current one. Level 36 at 5/9
        // gives 36 - 5 = 31 as the first level shown, so the second knob must read 32.
        const int firstShownLevel = c.level - static_cast<int>(std::lround(c.slider * 9.0f));
        EXPECT_EQ(second->text, std::to_string(firstShownLevel + 1));
        world->Destroy(&hud.gameObject());
        Frame();
    }
}

TEST_F(LevelStripTest, TapToPlayStopsThePulse) {
    HUD& hud = StartScene(6);
    const engine::Transform& current = hud.PreRace()->StripKnobs()[0]->transform();
    // 0.3 s falls inside the first 0.55 s swing, so the pulse is under way when the tap comes.
    RunSeconds(0.3f);
    TapToPlay(hud);
    // Read after the tap and compared exactly half a second later: the knob keeps the size it had
    // when the pulse stopped.
    const glm::vec3 stopped = current.LocalScale();
    EXPECT_FALSE(engine::Tweens::IsTweening(&current));
    RunSeconds(0.5f);
    EXPECT_EQ(current.LocalScale(), stopped);
    EXPECT_FALSE(Shown(hud.PreRace()->structurePanel));
}

}  // namespace
}  // namespace game::test
