/*
 * Splits a text once into pieces, which are runs of visible characters or single tags, and builds
 * partial texts from that list. Parse walks the bytes, lets TagLength decide at each '<' whether a
 * tag starts there, and links open tags to the ones that close them. The Append functions then
 * walk the pieces and cut only inside text, between code points. Pieces hold byte offsets into
 * text_, not pointers, so they stay valid when the object is copied or moved.
 */
#include "engine/tween/RichText.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// UTF-8 continuation bytes have the top bits 10. In "ş" (C5 9F) the first byte starts the
// character and the second continues it.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == '_'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Ignores ASCII case, so "</B>" closes "<b>".
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Tags that stand alone and are never closed; "lt" is an escaped '<' (see the UI's RichText).
constexpr std::array<std::string_view, 6> kSingleTags = {"br", "sprite", "quad", "space", "pos", "lt"};

int CountCodePoints(std::string_view s) {
    return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) { return !IsContinuationByte(c); }));
}

// Byte offset just past the first `count` code points of `s`.
size_t SkipCodePoints(std::string_view s, int count) {
    size_t i = 0;
    while (i < s.size() && count > 0) {
        // Steps over the first byte whatever it is, so the loop advances even on a stray
        // continuation byte.
        ++i;
        while (i < s.size() && IsContinuationByte(s[i])) ++i;
        --count;
    }
    return i;
}

}  // namespace

RichText::RichText(std::string text, bool parseTags) : text_(std::move(text)), parseTags_(parseTags) { Parse(); }

std::string_view RichText::Name(const Piece& piece) const {
    return std::string_view(text_).substr(piece.nameBegin, piece.nameLength);
}

// Fills in only the name and the kind, and only when the tag is accepted; Parse sets the other
// fields.
size_t RichText::TagLength(size_t at, Piece& piece) const {
    // A second '<' before any '>' makes this one plain text: in "a < b <i>" only the last one
    // opens a tag.
    const size_t close = text_.find_first_of("<>", at + 1);
    if (close == std::string::npos || text_[close] != '>') return 0;
    size_t i = at + 1;
    const bool closing = text_[i] == '/';
    if (closing) ++i;
    // Leaves "<3", "<>" and "</>" as visible text.
    if (i >= close || !IsLetter(text_[i])) return 0;
    const size_t nameBegin = i;
    while (i < close && IsNameChar(text_[i])) ++i;
    // After the name: the end of the tag, a value (`=...`), attributes or a self-closing slash.
    if (i < close && text_[i] != '=' && text_[i] != ' ' && text_[i] != '/') return 0;
    piece.nameBegin = static_cast<uint32_t>(nameBegin);
    piece.nameLength = static_cast<uint32_t>(i - nameBegin);
    const std::string_view name = Name(piece);
    const bool single = text_[close - 1] == '/' || std::any_of(kSingleTags.begin(), kSingleTags.end(),
                                                               [&](std::string_view s) { return SameName(s, name); });
    // The slash in front decides first, so "</br>" is a Close although "br" is in the single list.
    piece.kind = closing ? Kind::Close : (single ? Kind::Single : Kind::Open);
    return close + 1 - at;
}

void RichText::Parse() {
    std::vector<size_t> open;
    size_t runBegin = 0;
    auto flushText = [&](size_t end) {
        if (end > runBegin) {
            const int n = CountCodePoints(std::string_view(text_).substr(runBegin, end - runBegin));
            pieces_.push_back({static_cast<uint32_t>(runBegin), static_cast<uint32_t>(end), n, -1, 0, 0, Kind::Text});
            visible_ += n;
        }
    };
    size_t i = 0;
    while (i < text_.size()) {
        Piece tag{};
        const size_t length = parseTags_ && text_[i] == '<' ? TagLength(i, tag) : 0;
        // A '<' that starts no tag is passed like any other byte and stays in the current run.
        if (length == 0) {
            ++i;
            continue;
        }
        flushText(i);
        tag.begin = static_cast<uint32_t>(i);
        tag.end = static_cast<uint32_t>(i + length);
        tag.count = 0;
        tag.match = -1;
        const size_t index = pieces_.size();
        pieces_.push_back(tag);
        if (tag.kind == Kind::Open) {
            open.push_back(index);
            // The 3 counts the "</" and ">" around the name. Summed over all open tags, it bounds
            // what AppendPrefix can add to the source.
            closingBytes_ += tag.nameLength + 3;
        } else if (tag.kind == Kind::Close) {
            // Closes the innermost open tag of that name; tags opened inside it and never closed
            // stay unmatched and are closed by AppendPrefix.
            const std::string_view name = Name(tag);
            // For "<b><i>x</b>" the stack holds pieces 0 and 1; the search skips the i, sets match
            // = 3 on piece 0 and drops both. A closing tag that finds no partner leaves the stack
            // as it is.
            for (size_t k = open.size(); k-- > 0;) {
                if (SameName(Name(pieces_[open[k]]), name)) {
                    pieces_[open[k]].match = static_cast<int>(index);
                    open.resize(k);
                    break;
                }
            }
        }
        i += length;
        runBegin = i;
    }
    flushText(text_.size());
}

void RichText::AppendPrefix(std::string& out, int count) const {
    // Copies the source as written, so tags after the last character are kept and unclosed ones
    // get no closing tag added.
    if (count >= visible_) {
        out.append(text_);
        return;
    }
    if (count <= 0) return;
    int left = count;
    size_t last = 0;
    // Stops once enough characters are out, so tags right after the last one are not copied. For
    // "<b>ab</b>c" and count 2, last is piece 1; the real "</b>" is piece 2, so the loop below
    // writes the closing tag itself.
    for (size_t i = 0; i < pieces_.size() && left > 0; ++i) {
        const Piece& p = pieces_[i];
        const std::string_view bytes = std::string_view(text_).substr(p.begin, p.end - p.begin);
        last = i;
        if (p.kind != Kind::Text) {
            out.append(bytes);
        } else if (p.count <= left) {
            out.append(bytes);
            left -= p.count;
        } else {
            out.append(bytes.substr(0, SkipCodePoints(bytes, left)));
            left = 0;
        }
    }
    // Runs backwards so that the innermost tag closes first. A tag counts as open if its partner
    // lies beyond the last piece copied or does not exist.
    for (size_t i = last + 1; i-- > 0;) {
        const Piece& p = pieces_[i];
        if (p.kind == Kind::Open && (p.match < 0 || static_cast<size_t>(p.match) > last)) {
            out.append("</").append(Name(p)).append(">");
        }
    }
}

void RichText::AppendVisibleFrom(std::string& out, int from) const {
    // A negative index counts as 0. For "<b>ab</b>cd" from 3, "ab" uses up two, one is left to
    // skip in "cd", and "d" is appended.
    int skip = std::max(from, 0);
    for (const Piece& p : pieces_) {
        if (p.kind != Kind::Text) continue;
        const std::string_view bytes = std::string_view(text_).substr(p.begin, p.end - p.begin);
        if (skip >= p.count) {
            skip -= p.count;
            continue;
        }
        out.append(bytes.substr(SkipCodePoints(bytes, skip)));
        skip = 0;
    }
}

}  // namespace engine
