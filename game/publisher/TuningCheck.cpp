/*
 * Judges tuning texts against their register row and words the warnings about them. RemoteConfig
 * asks Problem first; a faulty list then goes through Mended and ListWarning, while a faulty value
 * of another kind is described by Warning and dropped. Problem and Mended share Kept and
 * PieceInRange, so a list is repaired by the rules it was judged by. Nothing here logs or keeps
 * state: the caller gets the text and reports it.
 */
#include "game/publisher/TuningCheck.h"

#include <algorithm>
#include <charconv>
#include <vector>

#include "game/publisher/TuningValue.h"

namespace game {
namespace {

// "0.1", "30", "1000000": fixed notation, as few digits as tell the number.
std::string Number(double value) {
    char buffer[64];
    // Fixed notation writes out every digit before the point, so a bound such as 1e300 does not
    // fit the buffer and shows as "?".
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(buffer, end) : std::string("?");
}

std::string RangeText(const TuningRange& range) { return Number(range.low) + " to " + Number(range.high); }

bool InRange(int value, const TuningRange& range) { return value >= range.low && value <= range.high; }

// In single precision, as the value is read: "0.7" must pass a range that starts at 0.7.
bool InRange(float value, const TuningRange& range) {
    // Widened to double, 0.7f is about 0.69999999, just under 0.7, and would be refused at its own
    // lower bound. A NaN fails both comparisons and so counts as outside.
    return value >= static_cast<float>(range.low) && value <= static_cast<float>(range.high);
}

// Empty pieces are kept, since a piece's position matters: "3||5" gives three pieces and an empty
// text gives one. The pieces are views into `text` and must not outlive it.
std::vector<std::string_view> Pieces(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (size_t start = 0;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

bool IsList(const TuningKey& row) { return row.kind == TuningKind::Text && row.range.maxEntries > 0; }

// The text up to its maxEntries-th separator: found by scanning, so a list of millions of
// pieces costs no allocation here.
std::string_view Kept(std::string_view text, int maxEntries) {
    int separators = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // With maxEntries 3, "1|2|3|4" is cut at its third separator to "1|2|3". A trailing
        // separator counts as opening another entry, so "1|2|3|" is cut as well. Callers make sure
        // maxEntries is above zero.
        if (text[i] == '|' && ++separators == maxEntries) return text.substr(0, i);
    }
    return text;
}

// Every whole number of the piece (both of a "level:map" pair) inside the range.
bool PieceInRange(std::string_view piece, const TuningRange& range) {
    for (std::string_view part : Pieces(piece, ':')) {
        const std::optional<int> number = TuningValue::ParseInt(part);
        // A part that is not a whole number passes and is left to the key's reader. One number
        // outside is enough to fail the piece: for 1 to 30, "3:40" fails because of its 40.
        if (number && !InRange(*number, range)) return false;
    }
    return true;
}

std::optional<std::string> ListProblem(const TuningKey& row, std::string_view text) {
    const TuningRange& range = row.range;
    if (range.maxEntries <= 0) return std::nullopt;  // free text
    // Tested before splitting, so Pieces below never sees more than maxEntries entries.
    if (Kept(text, range.maxEntries).size() < text.size()) {
        return "has more than " + std::to_string(range.maxEntries) + " entries";
    }
    for (std::string_view piece : Pieces(text, '|')) {
        if (!PieceInRange(piece, range)) return "has a number outside " + RangeText(range);
    }
    return std::nullopt;
}

// Shown as the user wrote it, but never more than a short line's worth.
// Counted in characters, as the name field counts them; one line, no control keys.
std::optional<std::string> WordProblem(const TuningKey& row, std::string_view text) {
    int characters = 0;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return std::string("holds a control character");
        // Counts each byte except UTF-8 continuation bytes (10xxxxxx): "é" is C3 A9, where C3 adds
        // one and A9 nothing.
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    // For a word, maxEntries is the limit in characters.
    if (characters > row.range.maxEntries)
        return "is longer than " + std::to_string(row.range.maxEntries) + " characters";
    return std::nullopt;
}

// Quotes a value for a warning: a text of 40 bytes shows its first 32 and then "...". Bytes below
// 0x20 become spaces, so a line break in the value cannot split the warning.
std::string Shown(std::string_view text) {
    constexpr size_t kShown = 32;
    std::string shown(text.substr(0, kShown));
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
    return "'" + shown + (text.size() > kShown ? "...'" : "'");
}

}  // namespace

// The phrase returned follows the quoted value in Warning, as in "'99' is not a whole number from
// 1 to 30"; nullopt means the text is acceptable.
std::optional<std::string> TuningCheck::Problem(const TuningKey& row, std::string_view text) {
    switch (row.kind) {
        case TuningKind::Integer: {
            const std::optional<int> value = TuningValue::ParseInt(text);
            if (value && InRange(*value, row.range)) return std::nullopt;
            return "is not a whole number from " + RangeText(row.range);
        }
        case TuningKind::Decimal: {
            const std::optional<float> value = TuningValue::ParseFloat(text);
            if (value && InRange(*value, row.range)) return std::nullopt;
            return "is not a number from " + RangeText(row.range);
        }
        case TuningKind::Boolean:
            if (TuningValue::ParseBool(text)) return std::nullopt;
            return std::string("is not true or false");
        case TuningKind::Text: return ListProblem(row, text);
        case TuningKind::Word: return WordProblem(row, text);
    }
    // A kind without a case above has no rule, so its text is accepted.
    return std::nullopt;
}

// Blanks bad pieces but keeps their separators, so the pieces after them stay at their own level.
// With three entries allowed and a range of 1 to 30, "3|99|7|8" is first cut to "3|99|7" and then
// becomes "3||7", with one piece blanked.
MendedList TuningCheck::Mended(const TuningKey& row, std::string_view text) {
    if (!IsList(row)) return {std::string(text), 0, 0};
    const std::string_view kept = Kept(text, row.range.maxEntries);
    // The 1 only marks that a tail was dropped, not how many entries it held.
    MendedList mended{std::string(), 0, kept.size() < text.size() ? 1 : 0};
    mended.text.reserve(kept.size());
    bool first = true;
    for (std::string_view piece : Pieces(kept, '|')) {
        // A flag is needed because the text stays empty after a blanked first piece: "99|5" must
        // become "|5", or the 5 would move to the first level.
        if (!first) mended.text += '|';
        first = false;
        if (PieceInRange(piece, row.range)) {
            mended.text += piece;
        } else {
            ++mended.blanked;
        }
    }
    return mended;
}

// Expects a list that Problem has faulted, so at least one of the two parts below is written; both
// are joined by "and".
std::string TuningCheck::ListWarning(const TuningKey& row, std::string_view text, const MendedList& mended) {
    std::string line = "tuning \"" + std::string(row.key) + "\": " + Shown(text);
    if (mended.blanked > 0) {
        line += " has " + std::to_string(mended.blanked) + (mended.blanked == 1 ? " piece" : " pieces") + " outside " +
                RangeText(row.range) + ", read as absent";
    }
    if (mended.cut > 0) {
        if (mended.blanked > 0) line += " and";
        line += " has more than " + std::to_string(row.range.maxEntries) + " entries, the rest dropped";
    }
    return line + "; the other pieces apply";
}

// The row's key must occur in TuningKeys::All(): with no match `defaults` stays empty, and front()
// below needs an element.
std::string TuningCheck::Warning(const TuningKey& row, std::string_view text, std::string_view problem) {
    std::string line = "tuning \"" + std::string(row.key) + "\": " + Shown(text) + " " + std::string(problem);
    // A key with two readers may have two defaults; each reader keeps its own.
    std::vector<std::string_view> defaults;
    for (const TuningKey& other : TuningKeys::All()) {
        // Equal defaults are gathered once, so two readers that agree still get their default
        // named.
        if (other.key == row.key && std::find(defaults.begin(), defaults.end(), other.defaultText) == defaults.end()) {
            defaults.push_back(other.defaultText);
        }
    }
    constexpr size_t kShownDefault = 16;
    if (defaults.size() > 1) {
        // With several defaults no single value would be true for every reader, so none is named.
        line += "; using each reader's default";
    } else if (defaults.front().size() <= kShownDefault) {
        line += "; using the default ";
        line += defaults.front().empty() ? "(empty)" : std::string(defaults.front());
    } else {
        // A default above 16 bytes is left out to keep the warning short.
        line += "; using the default";
    }
    return line;
}

}  // namespace game
