#include "engine/ui/Text.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/ui/UiFonts.h"

namespace engine::test {
namespace {

UiRect Bounds(const TextLayout::Result& r) {
    UiRect b{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const auto& g : r.glyphs) {
        for (const glm::vec2& c : g.corners) {
            b.min = glm::min(b.min, c);
            b.max = glm::max(b.max, c);
        }
    }
    return b;
}

const UiRect kBox{{0, 0}, {600, 200}};

// One atlas for the whole file: building it is the slow part.
UiFonts& Fonts() {
    static UiFonts fonts;
    return fonts;
}

TEST(TextLayout, AlignmentPlacesTheBlockInTheRectangle) {
    Text text("GEAR UP!");
    text.fontSize = 40;
    TextLayout::Result r;

    text.alignment = TextAnchor::MiddleCenter;
    text.Layout(Fonts(), kBox, 1.0f, r);
    ASSERT_EQ(r.glyphs.size(), 7u) << "the space has no picture";
    UiRect b = Bounds(r);
    EXPECT_NEAR(b.Center().x, 300.0f, 3.0f);
    EXPECT_NEAR(b.Center().y, 100.0f, 8.0f);

    text.alignment = TextAnchor::UpperLeft;
    text.Layout(Fonts(), kBox, 1.0f, r);
    b = Bounds(r);
    EXPECT_NEAR(b.min.x, 0.0f, 4.0f);
    EXPECT_LE(b.max.y, 200.0f);
    EXPECT_GT(b.max.y, 200.0f - 40.0f);

    text.alignment = TextAnchor::LowerRight;
    text.Layout(Fonts(), kBox, 1.0f, r);
    b = Bounds(r);
    EXPECT_NEAR(b.max.x, 600.0f, 4.0f);
    EXPECT_GE(b.min.y, 0.0f - 1e-3f);
    EXPECT_LT(b.min.y, 40.0f);
}

TEST(TextLayout, WordWrapBreaksAtSpacesOnlyWhenAsked) {
    Text text("aaaa bbbb cccc");
    text.fontSize = 40;
    const UiRect narrow{{0, 0}, {120, 400}};
    TextLayout::Result r;
    text.Layout(Fonts(), narrow, 1.0f, r);
    EXPECT_EQ(r.lines, 1);
    EXPECT_GT(r.size.x, 120.0f);

    text.wordWrap = true;
    text.Layout(Fonts(), narrow, 1.0f, r);
    EXPECT_EQ(r.lines, 3);
    EXPECT_LE(r.size.x, 120.0f);
    EXPECT_NEAR(r.size.y, 3 * 40.0f, 1e-3f);

    text.text = "one\n\ntwo";
    text.wordWrap = false;
    text.Layout(Fonts(), narrow, 1.0f, r);
    EXPECT_EQ(r.lines, 3) << "an empty line between two breaks still counts";
}

TEST(TextLayout, BestFitShrinksLongTextAndKeepsShortTextAtTheMaximum) {
    Text text("short");
    text.fontSize = 40;
    text.bestFit = true;
    text.minSize = 10;
    text.maxSize = 60;
    TextLayout::Result r;
    text.Layout(Fonts(), kBox, 1.0f, r);
    EXPECT_NEAR(r.size.y, 60.0f, 1e-3f);

    text.text = "a much longer caption that cannot fit at sixty";
    text.Layout(Fonts(), kBox, 1.0f, r);
    EXPECT_LE(r.size.x, kBox.Width());
    EXPECT_LT(r.size.y, 60.0f);
    EXPECT_GE(r.size.y, 10.0f);
}

TEST(TextLayout, RichRunsKeepTheirColoursAndSizesOnOneBaseline) {
    Text text("<color=#ff0000>1</color><size=80>8</size>");
    text.fontSize = 40;
    TextLayout::Result r;
    text.Layout(Fonts(), kBox, 1.0f, r);
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_EQ(r.glyphs[0].color, Color::FromHex(0xff0000));
    EXPECT_EQ(r.glyphs[1].color, Color::white);
    const float h0 = r.glyphs[0].corners[1].y - r.glyphs[0].corners[0].y;
    const float h1 = r.glyphs[1].corners[1].y - r.glyphs[1].corners[0].y;
    EXPECT_NEAR(h1 / h0, 2.0f, 0.15f);
    // Digits sit on the baseline: their bottoms meet.
    EXPECT_NEAR(r.glyphs[0].corners[0].y, r.glyphs[1].corners[0].y, 2.0f);
    EXPECT_NEAR(r.size.y, 80.0f, 1e-3f);

    text.richText = false;
    text.Layout(Fonts(), kBox, 1.0f, r);
    EXPECT_GT(r.glyphs.size(), 20u) << "markup shown as written";
}

TEST(TextLayout, SizesOnScreenPickTheNearestLargerAtlasFont) {
    UiFonts& fonts = Fonts();
    ASSERT_TRUE(fonts.EnsureBuilt());
    if (fonts.UsesBuiltInFont()) GTEST_SKIP() << "no font files on this machine";
    EXPECT_EQ(fonts.Pick(false, 10)->FontSize, UiFonts::kSizes[0]);
    EXPECT_EQ(fonts.Pick(false, 25)->FontSize, UiFonts::kSizes[1]);
    EXPECT_EQ(fonts.Pick(true, 96)->FontSize, UiFonts::kSizes[2]);
    EXPECT_EQ(fonts.Pick(true, 400)->FontSize, UiFonts::kSizes[2]);
    EXPECT_NE(fonts.Pick(true, 30), fonts.Pick(false, 30));
    EXPECT_TRUE(fonts.HasIcons());
    EXPECT_NE(fonts.Pick(true, 30)->FindGlyphNoFallback(0xf1b9), nullptr) << "car icon merged";
}

// The renderer's backend asks for the atlas pixels (building it) before the UI draws its first
// frame; the UI must then take that atlas as it is, texture id included.
TEST(UiFontsAtlas, AnAtlasBuiltByTheRendererKeepsItsTextureId) {
    UiFonts fonts;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    fonts.Atlas().GetTexDataAsRGBA32(&pixels, &width, &height);
    ASSERT_NE(pixels, nullptr);
    fonts.Atlas().SetTexID(reinterpret_cast<ImTextureID>(0x77));
    ASSERT_TRUE(fonts.EnsureBuilt());
    EXPECT_EQ(fonts.Atlas().TexID, reinterpret_cast<ImTextureID>(0x77));
    EXPECT_EQ(fonts.Atlas().TexPixelsRGBA32, reinterpret_cast<unsigned int*>(pixels));
}

}  // namespace
}  // namespace engine::test
