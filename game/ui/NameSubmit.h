#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

// What a name typed into the name panel does besides renaming the player. Two hidden codes
// change the coin balance; each code is the value of a tuning key whose default is the code the
// game ships with, so a leaked code can be changed without a release, and an empty value turns
// it off. In a cheat build a whole number jumps to that level.
class NameSubmit {
public:
    enum class Effect { AddCoins, SetCoins };

    struct HiddenCode {
        std::string_view tuningKey;
        std::string_view builtInCode;
        Effect effect;
        int amount;
    };
    static constexpr std::array<HiddenCode, 2> kHiddenCodes{{
        {"hiddenCodeAddCoins", "473958213", Effect::AddCoins, 100000},
        {"hiddenCodeSetCoins", "mivka", Effect::SetCoins, 250},
    }};

    // The codes in force, one per row of kHiddenCodes, in its order.
    using Codes = std::array<std::string, kHiddenCodes.size()>;
    [[nodiscard]] static Codes BuiltInCodes();

    struct Outcome {
        // The row of kHiddenCodes the text matched.
        const HiddenCode* code = nullptr;
        // Cheat builds only: the level to jump to.
        std::optional<int> jumpLevel;
    };
    // `typed` is compared with each code as a whole, case and all; an empty code never matches.
    // A level jump needs a whole positive number written in plain digits.
    [[nodiscard]] static Outcome Decide(std::string_view typed, const Codes& codes, bool cheatBuild);
    // The balance after the code.
    [[nodiscard]] static int Apply(const HiddenCode& code, int balance);
};

}  // namespace game
