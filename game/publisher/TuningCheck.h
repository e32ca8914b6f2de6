#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/publisher/TuningKeys.h"

namespace game {

// A "|" list with the pieces that break its range taken out one by one.
struct MendedList {
    std::string text;  // every bad piece left empty, so its reader falls back for that level alone
    int blanked = 0;   // pieces emptied for a number out of range
    int cut = 0;       // 1 when pieces past the register's maximum were dropped
};

// Holds a tuning value against its row of the register: of the row's kind and inside its
// range. A "|" list passes when it is short enough and every whole number in it (both of a
// "level:map" pair) is in range; a piece that is no number is left to the reader, which
// treats it as absent for that level.
class TuningCheck {
public:
    // Why `text` is no value for `row`, worded to follow the value in a warning ("is not a
    // whole number from 0 to 30"); nothing when the value is sound.
    [[nodiscard]] static std::optional<std::string> Problem(const TuningKey& row, std::string_view text);
    // The warning line for a value dropped in favour of the reader's default.
    [[nodiscard]] static std::string Warning(const TuningKey& row, std::string_view text, std::string_view problem);

    // A list key's value with each out-of-range piece emptied and pieces past the maximum
    // dropped: an empty piece is what the readers already take as absent, so one typo costs
    // one level's entry, not the whole list. Other kinds come back unchanged.
    [[nodiscard]] static MendedList Mended(const TuningKey& row, std::string_view text);
    // The warning line for a list that was mended rather than dropped.
    [[nodiscard]] static std::string ListWarning(const TuningKey& row, std::string_view text, const MendedList& mended);
};

}  // namespace game
