/*
 * Splits a marked-up string into runs of equal style in one pass from left to right. Parser keeps
 * the open tags as a depth count for bold and one stack each for colours and sizes, and Append
 * files every byte under the style they currently give. A tag that Apply refuses changes no state
 * and falls through as ordinary text. Escape is the counterpart for plain text, writing each '<'
 * in the form that Run turns back into one.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgb;
};

constexpr NamedColor kNamedColors[] = {
    {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},
};

// Escape writes this and Run reads it, so both must keep using the same spelling.
constexpr std::string_view kLiteralLess = "<lt>";

std::string_view Unquote(std::string_view v) {
    // Only a matching pair is stripped. The length check keeps a lone quote mark from serving as
    // both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

bool ParseHex(std::string_view digits, unsigned& out) {
    if (digits.empty()) return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out, 16);
    // Requiring the parse to reach the end refuses values such as "12g"; a number too large for
    // `out` fails through `ec`.
    return ec == std::errc() && end == digits.data() + digits.size();
}

std::optional<float> ParseSize(std::string_view v) {
    float size = 0;
    v = Unquote(v);
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // Zero, negative sizes and trailing characters, as in "12px", are refused, so Apply leaves the
    // tag in the text.
    if (ec != std::errc() || end != v.data() + v.size() || size <= 0) return std::nullopt;
    return size;
}

class Parser {
public:
    explicit Parser(const TextStyle& base) : base_(base) {}

    std::vector<TextRun> Run(std::string_view s) {
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '<') {
                const size_t close = s.find('>', i + 1);
                // Tested before Apply, which does not know this tag and would leave all four
                // characters visible.
                if (s.substr(i, 4) == kLiteralLess) {
                    Append('<');
                    i += kLiteralLess.size();
                    continue;
                }
                // After a refusal only the '<' is kept as text and scanning resumes at the next
                // character, so a valid tag that starts before the same '>' is still found.
                if (close != std::string_view::npos && Apply(s.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            Append(s[i]);
            ++i;
        }
        // The runs are moved out, so a Parser serves one call; Parse builds a new one each time.
        return std::move(runs_);
    }

private:
    // True when the tag was understood and changed the style.
    bool Apply(std::string_view tag) {
        if (tag == "b") {
            // A count rather than a flag: with bold opened twice and closed once, the text that
            // follows is still bold.
            ++bold_;
            return true;
        }
        if (tag == "/b") return Pop(bold_);
        if (tag == "/color") return PopStack(colors_);
        if (tag == "/size") return PopStack(sizes_);
        if (tag.starts_with("color=")) {
            const auto c = RichText::ParseColor(Unquote(tag.substr(6)));
            // Leaving before the push keeps the stack limited to accepted tags.
            if (!c) return false;
            colors_.push_back(*c);
            return true;
        }
        if (tag.starts_with("size=")) {
            const auto size = ParseSize(tag.substr(5));
            if (!size) return false;
            sizes_.push_back(*size);
            return true;
        }
        return false;
    }

    static bool Pop(int& depth) {
        // A closing tag with nothing open is reported as not understood, and the depth cannot go
        // below zero.
        if (depth == 0) return false;
        --depth;
        return true;
    }
    template <class T>
    static bool PopStack(std::vector<T>& stack) {
        if (stack.empty()) return false;
        stack.pop_back();
        return true;
    }

    TextStyle Current() const {
        TextStyle s = base_;
        if (!colors_.empty()) s.color = colors_.back();
        if (!sizes_.empty()) s.size = sizes_.back();
        // Tags can add bold to a base style but cannot take it away.
        s.bold = base_.bold || bold_ > 0;
        return s;
    }

    void Append(char c) {
        const TextStyle style = Current();
        // Styles are compared by value, so a tag pair around nothing does not split a run.
        // Multi-byte characters stay whole because no byte inside one can equal '<'.
        if (runs_.empty() || !(runs_.back().style == style)) runs_.push_back({{}, style});
        runs_.back().text.push_back(c);
    }

    TextStyle base_;
    int bold_ = 0;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    if (!v.empty() && v.front() == '#') {
        unsigned value = 0;
        const std::string_view digits = v.substr(1);
        if (!ParseHex(digits, value)) return std::nullopt;
        if (digits.size() == 6) return Color::FromHex(value);
        // For "#ff000080" the shift leaves 0xff0000 as the colour, and the low byte 0x80 gives an
        // alpha of 128 / 255, about 0.5.
        if (digits.size() == 8) return Color::FromHex(value >> 8, static_cast<float>(value & 0xFF) / 255.0f);
        return std::nullopt;
    }
    // The match is exact, so "Red" is not found.
    for (const NamedColor& n : kNamedColors) {
        if (n.name == v) return Color::FromHex(n.rgb);
    }
    return std::nullopt;
}

std::string RichText::Escape(std::string_view plain) {
    std::string out;
    out.reserve(plain.size());
    for (char c : plain) {
        // Replacing '<' is enough, since Run gives no other character a meaning outside a tag.
        if (c == '<') {
            out += kLiteralLess;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<TextRun> RichText::Parse(std::string_view source, const TextStyle& base) {
    return Parser(base).Run(source);
}

}  // namespace engine
