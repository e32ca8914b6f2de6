/*
 * Checks the table of scenery themes and the sums that lead into it: from level and boss spacing
 * to a theme, and from a theme and a pick to a road texture. The expected values are written out,
 * so reordering themes or textures shows up here first.
 */
#include "game/track/SceneryThemes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/track/SkyBoxColor.h"

namespace game {
namespace {

// Whole-number division, then the remainder by eight: level 100 at spacing 5 gives 99 / 5 = 19,
// and 19 - 16 = 3. Level 5 is still theme 0, as a boss closes its stage. A spacing of zero or less
// must never reach the division.
TEST(SceneryThemes, StageMovesOnAfterEveryBossLevel) {
    struct Case {
        int level;
        int density;
        int theme;
    };
    const Case cases[] = {
        {1, 5, 0},  {5, 5, 0},  {6, 5, 1},   {10, 5, 1}, {11, 5, 2},  {36, 5, 7},
        {40, 5, 7}, {41, 5, 0}, {45, 5, 0},  {46, 5, 1}, {100, 5, 3},  // round the eight themes
        {1, 3, 0},  {4, 3, 1},  {9, 1, 0},   {8, 1, 7},                // other spacings
        {1, 0, 0},  {17, 0, 0}, {17, -2, 0},                           // no bosses: always the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SceneryThemes::ThemeIndex(c.level, c.density), c.theme)
            << "level " << c.level << " spacing " << c.density;
    }
}

TEST(SceneryThemes, ThemesFollowTheSkyBoxColourOrder) {
    ASSERT_EQ(SceneryThemes::Count(), 8);
    struct Case {
        SkyBoxColor colour;
        const char* name;
        int firstRoadTexture;
    };
    // The textures do not follow the theme order: the third theme owns 0 and 1, the first 2 and 3.
    // The index therefore has to come from the theme and not from its position.
    const Case cases[] = {
        {SkyBoxColor::Yesil, "Yesil", 2},
        {SkyBoxColor::Mavi, "Mavi", 4},
        {SkyBoxColor::TanRengi, "TanRengi", 0},
        {SkyBoxColor::Sarimtrak, "Sarimtrak", 6},
        {SkyBoxColor::Mor, "Mor", 8},
        {SkyBoxColor::YesilMor, "YesilMor", 10},
        {SkyBoxColor::YesilPembe, "YesilPembe", 12},
        {SkyBoxColor::KanKirmizi, "KanKirmizi", 14},
    };
    for (const Case& c : cases) {
        const SceneryTheme& theme = SceneryThemes::Get(static_cast<int>(c.colour));
        EXPECT_EQ(theme.name, c.name);
        EXPECT_EQ(theme.firstRoadTexture, c.firstRoadTexture) << c.name;
    }
}

TEST(SceneryThemes, EachStageOwnsTwoRoadTexturesNoOtherStageUses) {
    std::set<int> used;
    for (int t = 0; t < SceneryThemes::Count(); ++t) {
        for (int pick = 0; pick < SceneryThemes::kRoadTexturesPerTheme; ++pick) {
            const int index = SceneryThemes::RoadTextureIndex(t, pick);
            EXPECT_GE(index, 0);
            EXPECT_LT(index, static_cast<int>(SceneryThemes::RoadTextures().size())) << "theme " << t;
            // `second` is false when the index was already in the set, which is how a texture
            // shared by two stages, or by both picks of one, is caught.
            EXPECT_TRUE(used.insert(index).second) << "road texture " << index << " shared";
        }
    }
    EXPECT_EQ(SceneryThemes::RoadTextureIndex(2, 0), 0);
    EXPECT_EQ(SceneryThemes::RoadTextureIndex(2, 1), 1);
    EXPECT_EQ(SceneryThemes::RoadTextureIndex(7, 0), 14);
    EXPECT_EQ(SceneryThemes::RoadTextureIndex(7, 1), 15);
}

TEST(SceneryThemes, EveryRoadTextureMarksFourLanes) {
    for (const engine::AsphaltStyle& style : SceneryThemes::RoadTextures()) {
        EXPECT_EQ(style.lanes, 4);
        EXPECT_TRUE(style.edgeLines);
        // Paint must stand out from the tarmac it is on.
        const float paint = style.paint.r + style.paint.g + style.paint.b;
        const float base = style.base.r + style.base.g + style.base.b;
        // Sums of three channels, so 1.2 asks for an average lead of 0.4 in each.
        EXPECT_GT(paint - base, 1.2f);
    }
}

}  // namespace
}  // namespace game
