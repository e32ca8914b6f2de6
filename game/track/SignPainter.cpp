/*
 * Draws short texts from a built-in block font into bitmaps and wraps the finished pictures as
 * textures. Board, LaneBand and CheckeredBanner each fill a background, work out a whole-number
 * letter scale from the picture size, and hand the text to PaintCentred, which finds the corner
 * and calls Paint. Paint turns every inked font pixel into a square through FillRect, which clips
 * to the bitmap, so text that does not fit is cropped. No state is kept between calls; each
 * picture is built in a local bitmap that is moved into its texture at the end.
 */
#include "game/track/SignPainter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace game {
namespace {

// One letter of the font. Paint reads kGlyphWidth characters from each of the kGlyphHeight rows
// without checking, so every row needs its full five characters and none may be left out, since a
// missing row would be a null pointer.
struct Glyph {
    char character;
    std::array<const char*, SignPainter::kGlyphHeight> rows;  // top row first, '#' = ink
};

// Only the digits, a small x and m, and some capitals exist. Matching is by exact character, so a
// capital M is not found although m is; add a glyph here before using a new letter on a sign.
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'x', {".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"}},
    {'m', {".....", ".....", "##.#.", "#.#.#", "#.#.#", "#.#.#", "#.#.#"}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
};

// A plain scan is enough for so short a table. Null means the font lacks the character, which
// Paint turns into a gap.
const Glyph* Find(char c) {
    for (const Glyph& g : kGlyphs) {
        if (g.character == c) return &g;
    }
    return nullptr;
}

// The far edges are worked out from the unclipped corner, so a rectangle starting off the picture
// loses its hidden part instead of sliding inwards: x0 = -3 with w = 5 fills columns 0 and 1. A
// width or height of zero or less paints nothing.
void FillRect(engine::Bitmap& image, int x0, int y0, int w, int h, engine::Color32 c) {
    const int x1 = std::min(x0 + w, image.Width());
    const int y1 = std::min(y0 + h, image.Height());
    for (int y = std::max(y0, 0); y < y1; ++y) {
        for (int x = std::max(x0, 0); x < x1; ++x) image.Set(x, y, c);
    }
}

}  // namespace

// Each letter takes 5 font pixels plus 1 of spacing, less the spacing after the last, so "100m" at
// scale 2 is (4 * 6 - 1) * 2 = 46 pixels. Empty text returns early because the formula would give
// a negative width.
int SignPainter::TextWidth(std::string_view text, int scale) {
    if (text.empty()) return 0;
    return (static_cast<int>(text.size()) * (kGlyphWidth + 1) - 1) * scale;
}

void SignPainter::Paint(engine::Bitmap& image, std::string_view text, glm::ivec2 topLeft, int scale,
                        const engine::Color& ink) {
    const engine::Color32 c = engine::Color32::From(ink);
    int x = topLeft.x;
    for (const char ch : text) {
        if (const Glyph* glyph = Find(ch)) {
            for (int row = 0; row < kGlyphHeight; ++row) {
                for (int col = 0; col < kGlyphWidth; ++col) {
                    if (glyph->rows[static_cast<size_t>(row)][col] == '#') {
                        FillRect(image, x + col * scale, topLeft.y + row * scale, scale, scale, c);
                    }
                }
            }
        }
        // The step is taken for unknown characters too, which keeps the drawn width equal to what
        // TextWidth counted and so keeps centring right.
        x += (kGlyphWidth + 1) * scale;
    }
}

void SignPainter::PaintCentred(engine::Bitmap& image, std::string_view text, glm::ivec2 centre, int height,
                               const engine::Color& ink) {
    // Rounds down to whole font pixels: a height of 50 gives scale 7 and letters 49 pixels tall.
    // Below 7 pixels the scale stays at 1, so the letters are then taller than asked. Callers that
    // pass scale * kGlyphHeight get exactly their scale back.
    const int scale = std::max(height / kGlyphHeight, 1);
    const glm::ivec2 size{TextWidth(text, scale), kGlyphHeight * scale};
    Paint(image, text, centre - size / 2, scale, ink);
}

// Takes the bitmap by value so callers can move theirs in. Clamping keeps filtering at the border
// from blending in the opposite edge.
std::shared_ptr<engine::Texture> SignPainter::ToTexture(engine::Bitmap image) {
    return std::make_shared<engine::Texture>(std::move(image), engine::TextureWrap::Clamp,
                                             engine::TextureFilter::Trilinear);
}

std::shared_ptr<engine::Texture> SignPainter::Board(std::string_view text, glm::ivec2 size,
                                                    const engine::Color& background, const engine::Color& ink,
                                                    const engine::Color& border) {
    // The whole picture starts in the border colour and the smaller background goes on top, so
    // what stays uncovered is the frame.
    engine::Bitmap image(size.x, size.y, engine::Color32::From(border));
    const int frame = std::max(size.y / 12, 1);
    FillRect(image, frame, frame, size.x - 2 * frame, size.y - 2 * frame, engine::Color32::From(background));
    // As large as fits both ways inside the frame with a margin.
    const int byHeight = (size.y - 6 * frame) / kGlyphHeight;
    // Six frames are taken off: one for the frame and two for the margin on each side. At 256 by
    // 96 the frame is 8, so "100m" could take scale 48 / 7 = 6 by height and 208 / 23 = 9 by
    // width, and 6 wins. The inner maximum avoids dividing by zero for empty text.
    const int byWidth = (size.x - 6 * frame) / std::max(TextWidth(text, 1), 1);
    const int scale = std::max(std::min(byHeight, byWidth), 1);
    PaintCentred(image, text, size / 2, scale * kGlyphHeight, ink);
    return ToTexture(std::move(image));
}

std::shared_ptr<engine::Texture> SignPainter::LaneBand(std::string_view text, glm::ivec2 size,
                                                       const engine::Color& band, const engine::Color& ink,
                                                       const float* laneCentres, int laneCount) {
    engine::Bitmap image(size.x, size.y, engine::Color32::From(band));
    // Thin light edges make the band read as paint on the tarmac.
    const int edge = std::max(size.y / 16, 1);
    FillRect(image, 0, 0, size.x, edge, engine::Color32::From(ink));
    FillRect(image, 0, size.y - edge, size.x, edge, engine::Color32::From(ink));
    // As tall as the band allows, but never wider than most of the gap between two lanes.
    float gap = 1.0f;
    // Only neighbours are compared, so the centres must run in order across the road. With a
    // single lane the gap stays at the full width.
    for (int lane = 1; lane < laneCount; ++lane)
        gap = std::min(gap, std::abs(laneCentres[lane] - laneCentres[lane - 1]));
    // Letters may fill three quarters of the smallest gap. With lanes 0.25 apart on 1024 pixels
    // that is 192 pixels, or scale 17 for a two-letter text 11 font pixels wide; a band 128 high
    // then limits it to 80 / 7 = 11.
    const int byWidth = static_cast<int>(gap * 0.75f * static_cast<float>(size.x)) / std::max(TextWidth(text, 1), 1);
    const int scale = std::max(std::min(size.y * 5 / 8 / kGlyphHeight, byWidth), 1);
    for (int lane = 0; lane < laneCount; ++lane) {
        const int x = static_cast<int>(laneCentres[lane] * static_cast<float>(size.x));
        PaintCentred(image, text, {x, size.y / 2}, scale * kGlyphHeight, ink);
    }
    return ToTexture(std::move(image));
}

// cellPixels must be at least 1, as it divides the pixel coordinates. The top left cell is white,
// and cells at the right and bottom are cut short when the size is not a multiple.
std::shared_ptr<engine::Texture> SignPainter::CheckeredBanner(std::string_view text, glm::ivec2 size, int cellPixels) {
    const engine::Color32 black = engine::Color32::From({0.06f, 0.06f, 0.07f, 1.0f});
    const engine::Color32 white = engine::Color32::From(engine::Color::white);
    engine::Bitmap image(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) image.Set(x, y, ((x / cellPixels + y / cellPixels) % 2 == 0) ? white : black);
    }
    const int plateHeight = size.y * 3 / 4;
    // Height alone sets the scale: 128 pixels give a plate of 96 and scale 72 / 7 = 10. The plate
    // then grows with the text, two font pixels spare at each end, so the banner must be wide
    // enough for its wording.
    const int scale = std::max(plateHeight * 3 / 4 / kGlyphHeight, 1);
    const int plateWidth = TextWidth(text, scale) + 4 * scale;
    FillRect(image, (size.x - plateWidth) / 2, (size.y - plateHeight) / 2, plateWidth, plateHeight, white);
    PaintCentred(image, text, size / 2, scale * kGlyphHeight, {0.06f, 0.06f, 0.07f, 1.0f});
    return ToTexture(std::move(image));
}

}  // namespace game
