#include "game/economy/UpgradeButton.h"

#include <cmath>

namespace game {
namespace {

// The offline rate's factor, applied in single precision and truncated as the game always has.
constexpr float kOfflineRatePerLevel = 1.35f;
constexpr int kCoolerStep = 5;

int WholeOfflineRate(int levels) { return static_cast<int>(static_cast<float>(levels) * kOfflineRatePerLevel); }

}  // namespace

UpgradeButtonState ChooseUpgradeButtonState(int level, int maxLevel, int coins, int cost, int pressesInScene) {
    if (level >= maxLevel) return UpgradeButtonState::Maxed;
    if (coins >= cost) return UpgradeButtonState::Affordable;
    if (pressesInScene == 1) return UpgradeButtonState::FreeOffer;
    return UpgradeButtonState::Unaffordable;
}

int OfflineHourlyRate(int level) { return WholeOfflineRate(level + 1); }

int CoolerPercent(const CoolerTerms& terms, int level) {
    const float raw = terms.increasePerLevel * static_cast<float>(level + 1) / terms.engineBombTime * 100.0f;
    // nearbyint in the default rounding mode: halves go to the even neighbour.
    const int v = static_cast<int>(std::nearbyint(raw));
    const int rest = v % kCoolerStep;
    return rest > 0 ? v - rest + kCoolerStep : v;
}

std::string UpgradeLevelCaption(UpgradeKind kind, UpgradeButtonState state, int level, const CoolerTerms& cooler) {
    const bool maxed = state == UpgradeButtonState::Maxed;
    switch (kind) {
        case UpgradeKind::Engine: return std::to_string(maxed ? level : level + 1) + "%";
        case UpgradeKind::Transmission: return maxed ? std::to_string(level + 1) : "+" + std::to_string(level + 1);
        case UpgradeKind::OfflineEarning:
            // While it can be bought the caption previews the rate it would bring.
            return std::to_string(WholeOfflineRate(state == UpgradeButtonState::Affordable ? level + 1 : level)) + "/h";
        case UpgradeKind::Cooler: return std::to_string(CoolerPercent(cooler, level)) + "%";
    }
    return {};
}

std::string UpgradePriceCaption(UpgradeButtonState state, int cost) {
    switch (state) {
        case UpgradeButtonState::Maxed: return "MAX";
        case UpgradeButtonState::FreeOffer: return "FREE";
        case UpgradeButtonState::Affordable:
        case UpgradeButtonState::Unaffordable: break;
    }
    return std::to_string(cost);
}

}  // namespace game
