#include "engine/ui/Text.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/ui/IconGlyphs.h"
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
    EXPECT_NE(fonts.IconGlyph(0xf1b9, 30), nullptr) << "the car icon";
}

// Once built, the icons are renumbered in their own fonts and the atlas lets the font data go:
// the text fonts' glyph tables end at the last text code point, an icon is found by its Font
// Awesome code point at every size, and a code point outside the table finds nothing.
TEST(UiFontsAtlas, IconsHaveTheirOwnSmallTablesAndTheFontDataIsLetGo) {
    UiFonts& fonts = Fonts();
    ASSERT_TRUE(fonts.EnsureBuilt());
    if (fonts.UsesBuiltInFont() || !fonts.HasIcons()) GTEST_SKIP() << "no font files on this machine";
    EXPECT_TRUE(fonts.Atlas().ConfigData.empty());
    EXPECT_TRUE(fonts.Atlas().IsBuilt());
    for (const float size : {10.0f, 30.0f, 70.0f, 300.0f}) {
        const ImFontGlyph* car = fonts.IconGlyph(0xf1b9, size);
        const ImFontGlyph* cup = fonts.IconGlyph(0xf091, size);
        ASSERT_NE(car, nullptr) << size;
        ASSERT_NE(cup, nullptr) << size;
        EXPECT_NE(car->U0, cup->U0) << "two icons, two pictures";
        EXPECT_GT(car->Y1 - car->Y0, 0.6f * UiFonts::kSizes[0]) << size;
        for (const bool bold : {false, true}) {
            const ImFont* text = fonts.Pick(bold, size);
            EXPECT_LT(text->IndexLookup.Size, 0x3000) << "no icon near U+F000 in a text font";
            EXPECT_EQ(text->FindGlyphNoFallback(0xf1b9), nullptr);
        }
    }
    EXPECT_EQ(fonts.IconGlyph(0xf000, 30), nullptr) << "not an icon of the game";
    EXPECT_EQ(fonts.IconGlyph('A', 30), nullptr);
}

// Each icon code point of the game draws its own picture at every size: none is taken over
// by another (the offline-earning clock once drew the shuffle arrows).
TEST(UiFontsAtlas, EveryIconDrawsItsOwnPicture) {
    UiFonts& fonts = Fonts();
    ASSERT_TRUE(fonts.EnsureBuilt());
    if (fonts.UsesBuiltInFont() || !fonts.HasIcons()) GTEST_SKIP() << "no font files on this machine";
    for (const float size : UiFonts::kSizes) {
        std::map<std::pair<float, float>, unsigned> byPicture;
        for (const IconGlyphs::Entry& icon : IconGlyphs::All()) {
            const ImFontGlyph* glyph = fonts.IconGlyph(icon.codepoint, size);
            ASSERT_NE(glyph, nullptr) << icon.name << " at " << size;
            const auto [it, added] = byPicture.emplace(std::make_pair(glyph->U0, glyph->V0), icon.codepoint);
            if (!added) {
                EXPECT_EQ(it->second, icon.codepoint) << icon.name << " draws another icon at " << size;
            }
        }
    }
}

// A renderer uploads the pixels and frees them. When none holds the atlas any more, the next
// one needs them again: they are rasterised anew from the font files, to the same picture.
TEST(UiFontsAtlas, PixelsFreedByAnUploadAreMadeAgainForTheNextRenderer) {
    UiFonts fonts;
    ASSERT_TRUE(fonts.EnsureBuilt());
    ImFontAtlas& atlas = fonts.Atlas();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
    ASSERT_NE(pixels, nullptr);
    const std::vector<unsigned char> uploaded(pixels, pixels + static_cast<size_t>(width) * height);
    // What the renderer does after its upload.
    atlas.SetTexID(reinterpret_cast<ImTextureID>(0x77));
    atlas.ClearTexData();
    ASSERT_TRUE(fonts.EnsureBuilt());
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr) << "held by a renderer: nothing is made again";
    // The renderer goes.
    atlas.SetTexID(nullptr);
    ASSERT_TRUE(fonts.EnsureBuilt());
    ASSERT_NE(atlas.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas.TexWidth, width);
    EXPECT_EQ(atlas.TexHeight, height);
    EXPECT_TRUE(std::equal(uploaded.begin(), uploaded.end(), atlas.TexPixelsAlpha8)) << "the same picture";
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
