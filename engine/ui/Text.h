#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace engine {

// A label. `fontSize` is in canvas units, so it scales with the canvas; with `bestFit` the size
// shrinks (never below minSize, never above maxSize) until the text fits its rectangle.
// Markup (see RichText) is read when `richText` is on.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    bool richText = true;
    bool wordWrap = false;
    bool bestFit = false;
    float minSize = 10.0f;
    float maxSize = 40.0f;
    float lineSpacing = 1.0f;
    // A rim around every letter, `outlineWidth` canvas units wide, so the text reads over any
    // background; it fades with the text. None while the width is 0.
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    float outlineWidth = 0.0f;

    Text() = default;
    explicit Text(std::string s) : text(std::move(s)) {}

    // The runs the current string and style give.
    [[nodiscard]] const std::vector<TextRun>& Runs() const;
    // Lays the text out in `rect` for a canvas drawn at `pixelScale` pixels per unit.
    void Layout(UiFonts& fonts, const UiRect& rect, float pixelScale, TextLayout::Result& out) const;

    void Paint(UiPainter& painter, const UiRect& rect) const override;

private:
    // Parsing once per change of string or style rather than per frame.
    mutable std::vector<TextRun> runs_;
    mutable std::string parsedText_;
    mutable TextStyle parsedStyle_;
    mutable bool parsedRich_ = false;
    mutable bool parsed_ = false;
    mutable TextLayout::Result scratch_;
};

}  // namespace engine
