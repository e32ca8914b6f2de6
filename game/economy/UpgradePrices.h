#pragma once

#include <array>

#include "game/economy/UpgradeKind.h"

namespace game {

class RemoteConfig;

// Price parameters of the four kinds, read from tuning when the pre-race screen starts.
struct UpgradePrices {
    std::array<int, kUpgradeKindCount> base{};
    std::array<int, kUpgradeKindCount> coefficient{};

    // Every kind at its tuning key's default.
    [[nodiscard]] static UpgradePrices Defaults();
    [[nodiscard]] static UpgradePrices FromTuning(const RemoteConfig& tuning);

    // Coins for the level after `level`.
    [[nodiscard]] int Price(UpgradeKind kind, int level) const;
};

}  // namespace game
