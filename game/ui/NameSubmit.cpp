#include "game/ui/NameSubmit.h"

#include "game/profile/ProfileLimits.h"

#include <charconv>

namespace game {

NameSubmit::Codes NameSubmit::BuiltInCodes() {
    Codes codes;
    for (size_t i = 0; i < kHiddenCodes.size(); ++i) codes[i] = std::string(kHiddenCodes[i].builtInCode);
    return codes;
}

NameSubmit::Outcome NameSubmit::Decide(std::string_view typed, const Codes& codes, bool cheatBuild) {
    Outcome out;
    for (size_t i = 0; i < kHiddenCodes.size(); ++i) {
        if (!codes[i].empty() && typed == codes[i]) {
            out.code = &kHiddenCodes[i];
            return out;
        }
    }
    if (!cheatBuild || typed.empty()) return out;
    int level = 0;
    const auto [end, ec] = std::from_chars(typed.data(), typed.data() + typed.size(), level);
    // Level 0 or below would leave the profile on a level that does not exist.
    if (ec == std::errc() && end == typed.data() + typed.size() && level > 0) out.jumpLevel = level;
    return out;
}

int NameSubmit::Apply(const HiddenCode& code, int balance) {
    switch (code.effect) {
        // Typed again and again, the code must not wrap the balance past the coin cap.
        case Effect::AddCoins: return ProfileLimits::Add("totalCoin", balance, code.amount);
        case Effect::SetCoins: return code.amount;
    }
    return balance;
}

}  // namespace game
