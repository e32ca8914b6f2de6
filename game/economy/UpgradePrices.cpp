/*
 * Fills a base price and a coefficient for each upgrade kind, from the table's defaults or from
 * tuning, and computes prices from them. Both arrays are indexed by the enum value.
 */
#include "game/economy/UpgradePrices.h"

#include "game/publisher/RemoteConfig.h"

namespace game {

UpgradePrices UpgradePrices::Defaults() {
    UpgradePrices prices;
    for (UpgradeKind kind : kUpgradeKinds) {
        const UpgradeKindInfo& info = UpgradeInfo(kind);
        prices.base[static_cast<size_t>(kind)] = info.baseDefault;
        prices.coefficient[static_cast<size_t>(kind)] = info.coefficientDefault;
    }
    return prices;
}

UpgradePrices UpgradePrices::FromTuning(const RemoteConfig& tuning) {
    UpgradePrices prices;
    for (UpgradeKind kind : kUpgradeKinds) {
        const UpgradeKindInfo& info = UpgradeInfo(kind);
        // The table's default goes along with each key, so both factories share one set of
        // fallback prices.
        prices.base[static_cast<size_t>(kind)] = tuning.GetInt(info.baseKey, info.baseDefault);
        prices.coefficient[static_cast<size_t>(kind)] = tuning.GetInt(info.coefficientKey, info.coefficientDefault);
    }
    return prices;
}

int UpgradePrices::Price(UpgradeKind kind, int level) const {
    const auto k = static_cast<size_t>(kind);
    // With the engine defaults (50 and 20), level 0 costs 50 and level 3 costs 110. The level is
    // the one already owned.
    return base[k] + coefficient[k] * level;
}

}  // namespace game
