/*
 * Edits a line of UTF-8 text in which positions count code points while the string is indexed in
 * bytes; ByteOffset translates between them. The selection is the span between anchor_ and caret_,
 * and is empty when they meet. Edits erase through EraseSelection and add through Insert, which
 * keep length_ in step with the text.
 */
#include "engine/ui/TextEditBuffer.h"

#include <algorithm>

namespace engine {
namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`; 1 for a stray byte.
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Bytes from 0xF8 up fail the test above and count as 1 here.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

int CountCodepoints(std::string_view s) {
    int n = 0;
    // Every character has just one byte that is not a continuation, so "aé", three bytes long,
    // counts 2.
    for (unsigned char c : s) n += !IsContinuation(c);
    return n;
}

// What a double click gathers: letters and digits of any script run together; spaces run
// together; any other ASCII sign stands alone.
enum class CharClass { Word, Space, Sign };

CharClass ClassOf(std::string_view ch) {
    const auto c = static_cast<unsigned char>(ch.front());
    // The first byte decides, so `ch` must not be empty.
    if (c >= 0x80) return CharClass::Word;
    if (c == ' ') return CharClass::Space;
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') return CharClass::Word;
    return CharClass::Sign;
}

}  // namespace

// Walks from the start, so the cost grows with the position; one past the end gives the size in
// bytes.
size_t TextEditBuffer::ByteOffset(int position) const {
    size_t i = 0;
    for (int n = 0; n < position && i < text_.size(); ++n) {
        ++i;
        while (i < text_.size() && IsContinuation(static_cast<unsigned char>(text_[i]))) ++i;
    }
    return i;
}

std::string TextEditBuffer::SelectedText() const {
    const size_t b = ByteOffset(SelectionBegin());
    return text_.substr(b, ByteOffset(SelectionEnd()) - b);
}

void TextEditBuffer::Recount() { length_ = CountCodepoints(text_); }

void TextEditBuffer::Assign(std::string_view text) {
    text_.clear();
    // Cleared before Insert, which reads all three; going through it applies the filter and the
    // limit.
    length_ = caret_ = anchor_ = 0;
    Insert(text);
}

void TextEditBuffer::EraseSelection() {
    if (!HasSelection()) return;
    const int begin = SelectionBegin();
    const size_t b = ByteOffset(begin);
    text_.erase(b, ByteOffset(SelectionEnd()) - b);
    Recount();
    caret_ = anchor_ = begin;
}

bool TextEditBuffer::Insert(std::string_view typed) {
    const std::string before = text_;
    // Done first so the freed room counts towards the limit. The selection is gone even if every
    // typed character is then refused.
    EraseSelection();
    size_t at = ByteOffset(caret_);
    for (size_t i = 0; i < typed.size();) {
        // A sequence cut off at the end of the input is shortened to the bytes there are.
        const size_t len = std::min(SequenceLength(static_cast<unsigned char>(typed[i])), typed.size() - i);
        const std::string_view ch = typed.substr(i, len);
        i += len;
        // A full buffer ends the loop, whereas a refused character is only skipped: "1-2" typed
        // into an empty integer field leaves "12".
        if (characterLimit > 0 && length_ >= characterLimit) break;
        if (ch.size() == 1) {
            const char c = ch[0];
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue;  // one line, no control keys
            // A minus only as the very first character.
            if (filter == Filter::IntegerNumber &&
                !((c >= '0' && c <= '9') || (c == '-' && caret_ == 0 && (text_.empty() || text_[0] != '-')))) {
                continue;
            }
        } else if (filter == Filter::IntegerNumber) {
            continue;
        }
        text_.insert(at, ch);
        at += ch.size();
        ++length_;
        ++caret_;
    }
    anchor_ = caret_;
    // Compared as a whole, so replacing a selection with the same text reports no change.
    return text_ != before;
}

bool TextEditBuffer::Backspace() {
    if (HasSelection()) {
        EraseSelection();
        return true;
    }
    if (caret_ == 0) return false;
    // Selects the one character before the caret, so erasing removes all its bytes.
    anchor_ = caret_ - 1;
    EraseSelection();
    return true;
}

bool TextEditBuffer::Delete() {
    if (HasSelection()) {
        EraseSelection();
        return true;
    }
    if (caret_ == length_) return false;
    anchor_ = caret_ + 1;
    EraseSelection();
    return true;
}

void TextEditBuffer::MoveCaret(Move move, bool extend) {
    int to = caret_;
    switch (move) {
        // Without `extend` a selection collapses to its edge and the caret takes no further step:
        // with 2 to 5 selected, Left gives 2 and Right gives 5. Steps beyond either end are
        // clamped in SetCaret.
        case Move::Left: to = !extend && HasSelection() ? SelectionBegin() : caret_ - 1; break;
        case Move::Right: to = !extend && HasSelection() ? SelectionEnd() : caret_ + 1; break;
        case Move::Home: to = 0; break;
        case Move::End: to = length_; break;
    }
    SetCaret(to, extend);
}

void TextEditBuffer::SetCaret(int position, bool extend) {
    caret_ = std::clamp(position, 0, length_);
    if (!extend) anchor_ = caret_;
}

void TextEditBuffer::SelectAll() {
    anchor_ = 0;
    caret_ = length_;
}

void TextEditBuffer::SelectWordAt(int position) {
    // Must come first, as the clamp below would otherwise get an upper bound of -1.
    if (length_ == 0) return;
    // A position behind the last character picks that character.
    position = std::clamp(position, 0, length_ - 1);
    auto charAt = [this](int p) {
        const size_t b = ByteOffset(p);
        return std::string_view(text_).substr(b, ByteOffset(p + 1) - b);
    };
    const CharClass kind = ClassOf(charAt(position));
    int begin = position;
    int end = position + 1;
    // In "foo, bar" position 1 grows to 0 through 3, while the comma at 3 is selected alone.
    if (kind != CharClass::Sign) {
        while (begin > 0 && ClassOf(charAt(begin - 1)) == kind) --begin;
        while (end < length_ && ClassOf(charAt(end)) == kind) ++end;
    }
    // The caret goes to the end, so extending afterwards moves that edge.
    anchor_ = begin;
    caret_ = end;
}

}  // namespace engine
