/*
 * Types a text out by showing a growing prefix of it, followed by filler for the characters still
 * to come: the tail of the old text or random characters. Begin reads the old text and reserves
 * both buffers, so it belongs before the first Apply. Each Apply builds text_ afresh and swaps it
 * with shown_ only if they differ, which keeps the setter quiet on unchanged steps.
 */
#include "engine/tween/TextTween.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr std::string_view kUppercase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kLowercase = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kNumerals = "0123456789";
constexpr std::string_view kAll = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Indexed by ScrambleMode; None and Custom take theirs elsewhere.
constexpr std::string_view kScrambleSets[] = {"", kAll, kUppercase, kLowercase, kNumerals, ""};

}  // namespace

TextTween::TextTween(Getter getter, Setter setter, std::string end, float duration, const TweenLink& link,
                     bool richText, ScrambleMode scramble, std::string scrambleChars)
    : Tween(duration, link),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(std::move(end), richText),
      richText_(richText),
      scramble_(scramble) {
    if (scramble_ != ScrambleMode::None) {
        scrambleChars_ = scramble_ == ScrambleMode::Custom ? std::move(scrambleChars)
                                                           : std::string(kScrambleSets[static_cast<int>(scramble_)]);
        // An empty set falls back to letters and digits, so there is at least one character to
        // pick.
        if (scrambleChars_.empty()) scrambleChars_ = std::string(kAll);
        // Records where each code point starts, then the total size as an end mark. "aşb" gives 0,
        // 1, 3 and 4, so character k spans the bytes from offset k to offset k + 1.
        for (uint32_t i = 0; i < scrambleChars_.size(); ++i) {
            if ((static_cast<unsigned char>(scrambleChars_[i]) & 0xC0) != 0x80) scrambleOffsets_.push_back(i);
        }
        scrambleOffsets_.push_back(static_cast<uint32_t>(scrambleChars_.size()));
    }
}

void TextTween::Begin() {
    if (scramble_ == ScrambleMode::None && getter_) start_ = RichText(getter_(), richText_);
    // Room for the longest text Apply can build, so that steps do not allocate.
    size_t widestScrambleChar = 0;
    // Written as i + 1 < size because size - 1 would wrap around when the list is empty, as it is
    // without scrambling.
    for (size_t i = 0; i + 1 < scrambleOffsets_.size(); ++i) {
        widestScrambleChar = std::max<size_t>(widestScrambleChar, scrambleOffsets_[i + 1] - scrambleOffsets_[i]);
    }
    const size_t capacity =
        end_.MaxPrefixBytes() + start_.Source().size() + widestScrambleChar * static_cast<size_t>(end_.VisibleCount());
    text_.reserve(capacity);
    // Both buffers need the room, since the swap in Apply makes them trade places.
    shown_.reserve(capacity);
}

void TextTween::AppendScrambled(std::string& out, int count) const {
    // The end mark is not a choice. A pick has to stay below this count, because the offset after
    // it is read as well.
    const int choices = static_cast<int>(scrambleOffsets_.size()) - 1;
    for (int i = 0; i < count; ++i) {
        const int pick = Random::Range(0, choices);
        out.append(scrambleChars_, scrambleOffsets_[pick], scrambleOffsets_[pick + 1] - scrambleOffsets_[pick]);
    }
}

void TextTween::Apply(float progress) {
    const int total = end_.VisibleCount();
    // The clamp keeps an overshooting progress within the text. Rounding to nearest completes it
    // slightly early: 10 characters are all typed at progress 0.96.
    const int typed = static_cast<int>(std::lround(std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(total)));
    text_.clear();
    end_.AppendPrefix(text_, typed);
    // Once the whole text is typed nothing of the old one is left.
    if (typed < total) {
        if (scramble_ != ScrambleMode::None) {
            AppendScrambled(text_, total - typed);
        } else {
            // Old characters keep their positions: with "abcd" shown and "XY" half typed, the
            // result is "Xbcd".
            start_.AppendVisibleFrom(text_, typed);
        }
    }
    // The flag lets an empty first text through, which would otherwise equal the empty shown_.
    if (shownOnce_ && text_ == shown_) return;
    shownOnce_ = true;
    shown_.swap(text_);
    if (setter_) setter_(shown_);
}

}  // namespace engine
