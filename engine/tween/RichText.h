#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text split into visible characters and rich-text tags (`<b>`, `<color=#ff0000>`,
// `</size>`, `<br>`), so that a typing animation can show the first n characters without
// ever cutting a tag in half or leaving one open. Characters are UTF-8 code points, so names
// such as "Işık" are never split inside a letter either.
//
// Parsing allocates; the Append functions write into the caller's string and do not allocate
// once it has the capacity (Text tweens reserve it when they begin).
class RichText {
public:
    RichText() = default;
    // With parseTags false every character is visible, '<' included.
    RichText(std::string text, bool parseTags);

    [[nodiscard]] const std::string& Source() const { return text_; }
    [[nodiscard]] int VisibleCount() const { return visible_; }

    // The first `count` visible characters with every tag that comes before the last of them,
    // then a closing tag for each tag still open, innermost first. From VisibleCount() on this
    // is the source itself.
    void AppendPrefix(std::string& out, int count) const;
    // The visible characters from index `from` on, without any tag.
    void AppendVisibleFrom(std::string& out, int from) const;
    // Most bytes AppendPrefix can write.
    [[nodiscard]] size_t MaxPrefixBytes() const { return text_.size() + closingBytes_; }

private:
    enum class Kind : unsigned char { Text, Open, Close, Single };
    struct Piece {
        uint32_t begin;
        uint32_t end;
        // Text only: its number of code points.
        int count;
        // Open only: index of the piece that closes it, or -1.
        int match;
        uint32_t nameBegin;
        uint32_t nameLength;
        Kind kind;
    };

    void Parse();
    // Length of the tag starting at `at` ('<'), or 0 when the text there is not a tag.
    size_t TagLength(size_t at, Piece& piece) const;
    [[nodiscard]] std::string_view Name(const Piece& piece) const;

    std::string text_;
    std::vector<Piece> pieces_;
    int visible_ = 0;
    size_t closingBytes_ = 0;
    bool parseTags_ = false;
};

}  // namespace engine
