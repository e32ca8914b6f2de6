#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/publisher/TuningKeys.h"

namespace game {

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
};

}  // namespace game
