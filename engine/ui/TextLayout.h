#pragma once

#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiRect.h"

namespace engine {

class UiFonts;

// Places the glyphs of styled runs inside a rectangle: line breaks (at '\n', and at spaces when
// wrapping), alignment of each line and of the block, baselines shared across sizes. Units are
// the text's own (canvas units); `pixelScale` only chooses which rasterised size to read
// metrics and pictures from.
class TextLayout {
public:
    struct Settings {
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wordWrap = false;
        float lineSpacing = 1.0f;
        // Every run's size is multiplied by this (best fit shrinks it).
        float sizeScale = 1.0f;
    };

    struct Glyph {
        // Bottom left, top left, top right, bottom right.
        glm::vec2 corners[4];
        glm::vec2 uvMin;
        glm::vec2 uvMax;
        Color color;
    };

    struct Result {
        std::vector<Glyph> glyphs;
        glm::vec2 size{0.0f};  // of the laid-out block
        int lines = 0;
        // Where the pen stands before each character of the runs (markup already gone), and one
        // more entry where it stands after the last: a text field's caret stops. Characters a
        // wrap dropped, and line breaks, stand at the end of their line.
        std::vector<float> penX;
    };

    static void Build(std::span<const TextRun> runs, const UiRect& rect, const Settings& settings, float pixelScale,
                      const UiFonts& fonts, Result& out);
    [[nodiscard]] static bool Fits(const Result& r, const UiRect& rect, bool wordWrap);
};

}  // namespace engine
