#pragma once

#include <string>

#include "game/economy/UpgradeKind.h"

namespace game {

// What one upgrade button shows and allows.
enum class UpgradeButtonState {
    Maxed,         // the last level is bought: "MAX", not pressable
    Affordable,    // the balance covers the next level
    FreeOffer,     // one level was bought in this scene and the next is offered for an advert
    Unaffordable,  // greyed, showing the price
};

// Values the cooler's percentage is computed from (seconds, tuning).
struct CoolerTerms {
    float engineBombTime = 3.0f;
    float increasePerLevel = 0.25f;
};

// The button as one refresh draws it, worked out from the profile and the scene's presses.
struct UpgradeButtonView {
    UpgradeButtonState state = UpgradeButtonState::Unaffordable;
    std::string levelCaption;
    std::string priceCaption;
    int cost = 0;
};

// First match wins: maxed, affordable, the free offer (only right after exactly one press of
// this button in this scene), unaffordable.
[[nodiscard]] UpgradeButtonState ChooseUpgradeButtonState(int level, int maxLevel, int coins, int cost,
                                                          int pressesInScene);

// Coins per hour away at an offline-earning level: whole part of (level + 1) × 1.35.
[[nodiscard]] int OfflineHourlyRate(int level);

// The cooler button's figure for `level` (the level owned): the rise in overheat time that the
// next level brings, relative to the base time, in percent rounded half to even and then up to
// a multiple of 5.
[[nodiscard]] int CoolerPercent(const CoolerTerms& terms, int level);

// Level caption of a button in a state ("3%", "+2", "4/h", "25%").
[[nodiscard]] std::string UpgradeLevelCaption(UpgradeKind kind, UpgradeButtonState state, int level,
                                              const CoolerTerms& cooler);
// Price caption: "MAX", "FREE" or the price.
[[nodiscard]] std::string UpgradePriceCaption(UpgradeButtonState state, int cost);

}  // namespace game
