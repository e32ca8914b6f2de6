#pragma once

#include <optional>
#include <string_view>

namespace game {

// How tuning text becomes a number, the same everywhere (RemoteConfig and the "|" lists the
// level manager splits), and independent of the machine's locale:
// - integers: optional sign and decimal digits that fit 32 bits;
// - decimals: optional sign, digits with one optional '.', optional exponent, finite in single
//   precision; ',' is never a decimal or thousands mark, so "1,5" is rejected rather than read
//   as 15 or 1.5 depending on where the designer's machine lives;
// - booleans: "true" or "false" in any letter case.
// Blanks (space, tab, line breaks) around the value are allowed, anything else is not.
class TuningValue {
public:
    [[nodiscard]] static std::optional<int> ParseInt(std::string_view text);
    [[nodiscard]] static std::optional<float> ParseFloat(std::string_view text);
    [[nodiscard]] static std::optional<bool> ParseBool(std::string_view text);
};

}  // namespace game
