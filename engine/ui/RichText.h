#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// The style a run of text is drawn in.
struct TextStyle {
    Color color = Color::white;
    bool bold = false;
    float size = 36.0f;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// The markup texts understand: <b>…</b>, <color=#rrggbb>, <color=#rrggbbaa> or <color=name>
// …</color>, and <size=N>…</size> (N in canvas units). Tags nest, each kind on its own stack, so
// the innermost open tag of a kind wins and its closing tag restores the one outside. Anything
// else that looks like a tag (an unknown name, a bad value, a closing tag with nothing open, a
// '<' without '>') is kept as text, and tags left open run to the end of the string. <lt> stands
// for a literal '<', which is how Escape keeps text from outside (a player's name) from being
// read as markup.
class RichText {
public:
    // `plain` as markup that shows exactly `plain`, whatever tags it seems to hold.
    [[nodiscard]] static std::string Escape(std::string_view plain);
    [[nodiscard]] static std::vector<TextRun> Parse(std::string_view source, const TextStyle& base);
    // "#rrggbb", "#rrggbbaa" or one of the usual colour names; nothing for anything else.
    [[nodiscard]] static std::optional<Color> ParseColor(std::string_view value);
};

}  // namespace engine
