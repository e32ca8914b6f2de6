#pragma once

#include <array>
#include <string_view>

#include "game/ads/RewardedAdsType.h"
#include "game/profile/Profile.h"

namespace game {

// The four permanent upgrades the pre-race screen sells. The third button serves either
// offline earnings or the engine cooler, as the profile's OfflineOrCooler says.
enum class UpgradeKind { Engine = 0, Transmission = 1, OfflineEarning = 2, Cooler = 3 };
inline constexpr int kUpgradeKindCount = 4;
inline constexpr std::array<UpgradeKind, kUpgradeKindCount> kUpgradeKinds = {
    UpgradeKind::Engine, UpgradeKind::Transmission, UpgradeKind::OfflineEarning, UpgradeKind::Cooler};

// Everything that differs between the kinds, so one piece of code sells all four.
struct UpgradeKindInfo {
    UpgradeKind kind;
    // The level stops here; the button reads "MAX".
    int maxLevel;
    // Price of the next level = base + coefficient × level; tuning keys and their defaults.
    std::string_view baseKey;
    int baseDefault;
    std::string_view coefficientKey;
    int coefficientDefault;
    RewardedAdsType adType;
    // Sent when a press plays the free offer's advert, and when a press pays.
    std::string_view adEvent;
    std::string_view purchaseEvent;
    std::string_view purchaseParameter;
    // Index of the kind's badge among the panel's badge pictures; 0 is the advert badge.
    int badgeSprite;
    // The car's upgrade sparkle plays for what changes the car's drive.
    bool playsParticle;
    // Profile level of this kind, and its row (a purchase writes it with the coins, in one batch).
    int (Profile::*level)() const;
    void (Profile::*setLevel)(int);
    Profile::Id levelId;
};

[[nodiscard]] const UpgradeKindInfo& UpgradeInfo(UpgradeKind kind);

// The kind the third button serves for the profile's OfflineOrCooler (0 offline, 1 cooler).
[[nodiscard]] constexpr UpgradeKind ThirdButtonKind(int offlineOrCooler) {
    return offlineOrCooler == 1 ? UpgradeKind::Cooler : UpgradeKind::OfflineEarning;
}

}  // namespace game
