/*
 * Turns a label's string into textured quads. Paint calls Layout, which takes the styled runs from
 * Runs, has TextLayout place them and, with best fit on, repeats that at different sizes. Runs and
 * Paint write mutable members from const methods, so one Text must not be used from two threads at
 * once without a lock.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiFonts.h"
#include "engine/ui/UiPainter.h"

namespace engine {

const std::vector<TextRun>& Text::Runs() const {
    const TextStyle style{color, bold, fontSize};
    // Every input of the parse must be compared here and stored below, or a change to it would
    // keep showing old runs. `parsed_` covers the first call, when default values could already
    // match.
    if (parsed_ && parsedText_ == text && parsedStyle_ == style && parsedRich_ == richText) return runs_;
    if (richText) {
        runs_ = RichText::Parse(text, style);
    } else {
        runs_.assign(1, TextRun{text, style});
    }
    parsedText_ = text;
    parsedStyle_ = style;
    parsedRich_ = richText;
    parsed_ = true;
    return runs_;
}

void Text::Layout(UiFonts& fonts, const UiRect& rect, float pixelScale, TextLayout::Result& out) const {
    fonts.EnsureBuilt();
    TextLayout::Settings settings{alignment, wordWrap, lineSpacing, 1.0f};
    const auto& runs = Runs();
    // The size check also protects the divisions by fontSize below.
    if (!bestFit || fontSize <= 0) {
        TextLayout::Build(runs, rect, settings, pixelScale, fonts, out);
        return;
    }
    // The largest whole size in [minSize, maxSize] that fits, by halving the interval.
    int lo = static_cast<int>(std::ceil(std::max(1.0f, minSize)));
    // Limits round inwards, so 10.5 to 40.7 searches 11 to 40. Taking at least `lo` keeps the
    // interval from being empty.
    int hi = static_cast<int>(std::floor(std::max(maxSize, static_cast<float>(lo))));
    // If no size fits, the smallest is used and the text overflows.
    int best = lo;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        // The scale applies to every run, so sizes set by markup keep their proportion: at
        // fontSize 36, trying 18 halves a run of 72 to 36.
        settings.sizeScale = static_cast<float>(mid) / fontSize;
        TextLayout::Build(runs, rect, settings, pixelScale, fonts, out);
        if (TextLayout::Fits(out, rect, wordWrap)) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // The last size tried may have been one that did not fit, so `out` is built again at the best
    // one.
    settings.sizeScale = static_cast<float>(best) / fontSize;
    TextLayout::Build(runs, rect, settings, pixelScale, fonts, out);
}

void Text::Paint(UiPainter& painter, const UiRect& rect) const {
    if (text.empty()) return;
    Layout(painter.Fonts(), rect, painter.PixelScale(), scratch_);
    const Color& tint = Tint();
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
        // Eight copies pushed out around each letter make the rim.
        constexpr float kDiagonal = 0.7071f;
        // The diagonal factor is about 1 / sqrt(2), which puts all eight copies at the same
        // distance.
        const glm::vec2 pushes[] = {{1, 0},
                                    {-1, 0},
                                    {0, 1},
                                    {0, -1},
                                    {kDiagonal, kDiagonal},
                                    {-kDiagonal, kDiagonal},
                                    {kDiagonal, -kDiagonal},
                                    {-kDiagonal, -kDiagonal}};
        // All rims are drawn before any letter, so a rim cannot cover the letter next to it.
        for (const TextLayout::Glyph& g : scratch_.glyphs) {
            const Color rim{outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * g.color.a * tint.a};
            for (const glm::vec2& push : pushes) {
                const glm::vec2 offset = push * outlineWidth;
                const glm::vec2 corners[4] = {g.corners[0] + offset, g.corners[1] + offset, g.corners[2] + offset,
                                              g.corners[3] + offset};
                painter.AtlasQuad(corners, g.uvMin, g.uvMax, rim);
            }
        }
    }
    for (const TextLayout::Glyph& g : scratch_.glyphs) {
        // The tint is applied while drawing and is not part of the parse key, so a fade does not
        // cause a new parse.
        const Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a};
        painter.AtlasQuad(g.corners, g.uvMin, g.uvMax, c);
    }
}

}  // namespace engine
