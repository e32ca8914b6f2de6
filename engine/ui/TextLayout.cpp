/*
 * Places styled runs inside a rectangle as glyph quads. Build first flattens the runs into one
 * item per character, then cuts the items into lines, and finally walks the lines from the top
 * down, emitting quads and pen positions. Item indices are the thread through all three passes:
 * lines refer to ranges of them, and penX has one entry per item plus one for the end. Widths and
 * heights are in text units with y up, while pixelScale only influences which font is picked.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include <imgui.h>

#include "engine/ui/UiFonts.h"

namespace engine {
namespace {

// One character to place, with what its run decides.
struct Item {
    unsigned codepoint;
    const ImFontGlyph* glyph;
    const ImFont* font;
    float unit;  // text units per font pixel
    float advance;
    float size;
    // Points into the caller's runs. The item list outlives the call, so these pointers may only
    // be used until Build returns.
    const Color* color;
};

struct Line {
    size_t begin;
    size_t end;  // one past the last item drawn on the line
    // Excludes trailing spaces, whereas `height` already includes the line spacing.
    float width;
    float ascent;
    float height;
};

// Reads one character and moves `i` by at least one byte, so the caller's loop ends even on broken
// input. Bytes E2 82 AC give 2, then 130, then 0x20AC.
unsigned DecodeUtf8(const std::string& s, size_t& i) {
    const auto c = static_cast<unsigned char>(s[i++]);
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    unsigned cp = extra == 3 ? (c & 0x07u) : extra == 2 ? (c & 0x0Fu) : extra == 1 ? (c & 0x1Fu) : c;
    if (c >= 0x80 && c < 0xC0) return 0xFFFD;
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so it is read next as the start of a character of
        // its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return cp;
}

}  // namespace

void TextLayout::Build(std::span<const TextRun> runs, const UiRect& rect, const Settings& settings, float pixelScale,
                       const UiFonts& fonts, Result& out) {
    out.glyphs.clear();
    out.size = {0, 0};
    out.lines = 0;
    out.penX.clear();
    thread_local std::vector<Item> items;
    thread_local std::vector<Line> lines;
    items.clear();
    lines.clear();
    for (const TextRun& run : runs) {
        const float size = run.style.size * settings.sizeScale;
        const ImFont* font = fonts.Pick(run.style.bold, size * pixelScale);
        // The font is chosen by pixel size but measured in text units: size 36 at pixelScale 2
        // asks for 72, and a font of FontSize 72 then gives a unit of 0.5.
        const float unit = size / font->FontSize;
        for (size_t i = 0; i < run.text.size();) {
            const unsigned cp = DecodeUtf8(run.text, i);
            // A line break gets no glyph but still becomes an item, which keeps penX in step with
            // the characters.
            const ImFontGlyph* g =
                cp == '\n' ? nullptr : font->FindGlyph(static_cast<ImWchar>(cp > 0xFFFF ? 0xFFFD : cp));
            items.push_back({cp, g, font, unit, g ? g->AdvanceX * unit : 0.0f, size, &run.style.color});
        }
    }

    // Greedy line breaking; a wrapped line drops the spaces it broke at.
    const float maxWidth = rect.Width();
    Line line{0, 0, 0, 0, 0};
    float width = 0;
    size_t lastSpace = SIZE_MAX;
    // Closes the line before `end` and opens the next at `next`. A break character between the two
    // belongs to neither line.
    auto finish = [&](size_t end, size_t next) {
        line.end = end;
        float w = 0;
        float ascent = 0;
        float height = 0;
        for (size_t k = line.begin; k < end; ++k) {
            w += items[k].advance;
            ascent = std::max(ascent, items[k].font->Ascent * items[k].unit);
            height = std::max(height, items[k].size);
        }
        // Trailing spaces do not count for alignment.
        for (size_t k = end; k > line.begin && items[k - 1].codepoint == ' '; --k) w -= items[k - 1].advance;
        // Happens for a blank line and after a final line break, where `begin` is already past the
        // last item.
        if (height == 0) {
            // An empty line takes its height from the break that made it.
            const Item& ref = items[std::min(line.begin, items.size() - 1)];
            ascent = ref.font->Ascent * ref.unit;
            height = ref.size;
        }
        line.width = w;
        line.ascent = ascent;
        // Size 36 at spacing 1.5 takes 54; half of the extra 18 later goes above the letters.
        line.height = height * settings.lineSpacing;
        lines.push_back(line);
        line = Line{next, next, 0, 0, 0};
        width = 0;
        lastSpace = SIZE_MAX;
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        if (it.codepoint == '\n') {
            finish(i, i + 1);
            continue;
        }
        // A line must hold something before it can wrap, so a character wider than the rectangle
        // still gets placed. Spaces may hang over the edge.
        if (settings.wordWrap && i > line.begin && width + it.advance > maxWidth + 1e-3f && it.codepoint != ' ') {
            if (lastSpace != SIZE_MAX) {
                // The unfinished word moves down, and its width must be counted again because
                // `finish` resets it. With characters 10 wide and a limit of 50, "abc def" breaks
                // when 'e' would reach 60, and the new line starts with the 10 of 'd'.
                finish(lastSpace, lastSpace + 1);
                for (size_t k = line.begin; k < i; ++k) width += items[k].advance;
            } else {
                // With no space on the line, the word itself is cut and this character opens the
                // next line.
                finish(i, i);
            }
        }
        if (it.codepoint == ' ') lastSpace = i;
        width += it.advance;
    }
    // Text ending in a line break gets an empty last line here. The check also guarantees `finish`
    // an item to take a height from.
    if (!items.empty()) finish(items.size(), items.size());
    if (lines.empty()) {
        const TextAnchorFactors f = AnchorFactors(settings.alignment);
        // Empty text still reports one pen position, at the aligned edge or centre.
        out.penX.assign(1, rect.min.x + rect.Width() * f.x);
        return;
    }
    out.penX.assign(items.size() + 1, 0.0f);

    float blockHeight = 0;
    float blockWidth = 0;
    for (const Line& l : lines) {
        blockHeight += l.height;
        blockWidth = std::max(blockWidth, l.width);
    }
    const TextAnchorFactors f = AnchorFactors(settings.alignment);
    // A block of 40 in a height of 100, aligned to the middle, starts 30 below the top. For a
    // block that is too tall the free space is negative, and it sticks out equally at both ends.
    float top = rect.max.y - (rect.Height() - blockHeight) * f.yFromTop;
    for (size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        float x = rect.min.x + (rect.Width() - l.width) * f.x;
        // Centre the font's own ascent in the line's share of the spacing.
        const float baseline = top - l.ascent - (l.height - l.height / settings.lineSpacing) * 0.5f;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Item& it = items[k];
            out.penX[k] = x;
            if (it.glyph && it.glyph->Visible) {
                const float lineTop = baseline + it.font->Ascent * it.unit;
                const float x0 = x + it.glyph->X0 * it.unit;
                const float x1 = x + it.glyph->X1 * it.unit;
                // ImGui measures glyph Y downwards from the top of the line, so Y1 is the lower
                // edge and both are subtracted.
                const float y0 = lineTop - it.glyph->Y1 * it.unit;
                const float y1 = lineTop - it.glyph->Y0 * it.unit;
                Glyph g;
                g.corners[0] = {x0, y0};
                g.corners[1] = {x0, y1};
                g.corners[2] = {x1, y1};
                g.corners[3] = {x1, y0};
                g.uvMin = {it.glyph->U0, it.glyph->V0};
                g.uvMax = {it.glyph->U1, it.glyph->V1};
                g.color = *it.color;
                out.glyphs.push_back(g);
            }
            x += it.advance;
        }
        const size_t next = li + 1 < lines.size() ? lines[li + 1].begin : items.size() + 1;
        // Break characters take the pen position at the end of their line; on the last line this
        // also fills the extra final entry.
        for (size_t k = l.end; k < next; ++k) out.penX[k] = x;
        top -= l.height;
    }
    out.size = {blockWidth, blockHeight};
    out.lines = static_cast<int>(lines.size());
}

bool TextLayout::Fits(const Result& r, const UiRect& rect, bool wordWrap) {
    const float slack = 1e-3f;
    // With wrapping on, only the height decides, because Build has already broken the lines by
    // width.
    return r.size.y <= rect.Height() + slack && (wordWrap || r.size.x <= rect.Width() + slack);
}

}  // namespace engine
