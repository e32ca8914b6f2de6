/*
 * Keeps one constant row per upgrade kind and returns a reference to the row asked for. Rows are
 * found by the enum's numeric value, so their order must match it: swapping two would hand callers
 * another kind's prices, events and profile accessors. The member pointers let shared purchase
 * code read and raise a level without a switch on the kind.
 */
#include "game/economy/UpgradeKind.h"

#include "game/profile/Profile.h"

namespace game {
namespace {

using enum UpgradeKind;

// "coefficientOfOflineEarningCost" and "UPGRADE_TRANMISSION" are spelled as the tuning service
// and the ad purposes have them; "User_clicked_coolerUpgrade" has its small c for the same reason.
constexpr std::array<UpgradeKindInfo, kUpgradeKindCount> kKinds = {{
    {Engine, 20, "baseOfSpeedCost", 50, "coefficientOfSpeedCost", 20, RewardedAdsType::UPGRADE_ENGINE,
     "user_upgrade_ads_engine", "User_clicked_EngineUpgrade", "engineUpgradeLevel", 1, true, &Profile::EngineUpgrade,
     &Profile::SetEngineUpgrade, Profile::Id::EngineUpgrade},
    {Transmission, 3, "baseOfGearBoxCost", 550, "coefficientOfGearBoxCost", 500, RewardedAdsType::UPGRADE_TRANMISSION,
     "user_upgrade_ads_transmission", "User_clicked_TransmissionUpgrade", "transmissionUpgradeLevel", 2, true,
     &Profile::TransmissionUpgrade, &Profile::SetTransmissionUpgrade, Profile::Id::TransmissionUpgrade},
    {OfflineEarning, 31, "baseOfOfflineEarningCost", 50, "coefficientOfOflineEarningCost", 50,
     RewardedAdsType::UPGRADE_OFFLINE, "user_upgrade_ads_offline", "User_clicked_OfflineEarningUpgrade",
     "offlineEarningUpgradeLevel", 3, false, &Profile::OfflineEarningUpgrade, &Profile::SetOfflineEarningUpgrade,
     Profile::Id::OfflineEarningUpgrade},
    {Cooler, 15, "baseOfCoolerUpgradeCost", 200, "coefficientOfCoolerUpgradeCost", 120, RewardedAdsType::UPGRADE_COOLER,
     "user_upgrade_ads_cooler", "User_clicked_coolerUpgrade", "coolerUpgradeLevel", 4, false, &Profile::CoolerUpgrade,
     &Profile::SetCoolerUpgrade, Profile::Id::CoolerUpgrade},
}};

}  // namespace

// The index is not range checked, so `kind` must be one of the enumerators. The reference stays
// valid for the whole run, because the table has static storage.
const UpgradeKindInfo& UpgradeInfo(UpgradeKind kind) { return kKinds[static_cast<size_t>(kind)]; }

}  // namespace game
