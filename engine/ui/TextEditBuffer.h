#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The text of a one-line entry with its caret and selection, apart from any widget so the
// editing rules can be checked without a screen. Positions count characters (code points), not
// bytes, so a caret never lands inside a multi-byte letter. The selection runs between the
// anchor and the caret; it is empty when they meet.
class TextEditBuffer {
public:
    enum class Filter { Standard, IntegerNumber };
    enum class Move { Left, Right, Home, End };

    Filter filter = Filter::Standard;
    // In characters; 0 = no limit.
    int characterLimit = 0;

    [[nodiscard]] const std::string& Text() const { return text_; }
    [[nodiscard]] int Length() const { return length_; }
    [[nodiscard]] int Caret() const { return caret_; }
    [[nodiscard]] int Anchor() const { return anchor_; }
    [[nodiscard]] bool HasSelection() const { return caret_ != anchor_; }
    [[nodiscard]] int SelectionBegin() const { return caret_ < anchor_ ? caret_ : anchor_; }
    [[nodiscard]] int SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    [[nodiscard]] std::string SelectedText() const;

    // Replaces everything through the filter and the limit; the caret goes to the end.
    void Assign(std::string_view text);
    // Typing or pasting: the selection is replaced by what the filter and the limit let in,
    // judged character by character as if typed one at a time. False when nothing changed.
    bool Insert(std::string_view typed);
    // Removes the selection, else the character before (Backspace) or after (Delete) the caret.
    bool Backspace();
    bool Delete();

    // `extend` keeps the anchor where it is (shift held); without it a selection collapses to
    // the side it is moved towards, as desktop text boxes do.
    void MoveCaret(Move move, bool extend);
    void SetCaret(int position, bool extend);
    void SelectAll();
    // The run of letters (or of spaces, or one other character) around `position`.
    void SelectWordAt(int position);

    // Byte offset of a character position in Text().
    [[nodiscard]] size_t ByteOffset(int position) const;

private:
    void EraseSelection();
    void Recount();

    std::string text_;
    int length_ = 0;
    int caret_ = 0;
    int anchor_ = 0;
};

}  // namespace engine
