#pragma once

#include <array>
#include <string_view>

namespace game {

// What a rewarded advert is watched for. The values are stored nowhere, but the names are part
// of analytics event names letter for letter ("UPGRADE_TRANMISSION" is spelled so there).
enum class RewardedAdsType {
    SHOP_MONEY = 0,
    CLAIMX3 = 1,
    SPEED_UP_AGAIN = 2,
    CONTINUE = 3,
    ROCKET_LAUNCH = 4,
    NITRO = 5,
    GET_CAR = 6,
    UPGRADE_ENGINE = 7,
    UPGRADE_TRANMISSION = 8,
    UPGRADE_OFFLINE = 9,
    UPGRADE_COOLER = 10,
};

inline constexpr int kRewardedAdsTypeCount = 11;

inline constexpr std::array<std::string_view, kRewardedAdsTypeCount> kRewardedAdsTypeNames = {
    "SHOP_MONEY", "CLAIMX3",        "SPEED_UP_AGAIN",      "CONTINUE",        "ROCKET_LAUNCH",  "NITRO",
    "GET_CAR",    "UPGRADE_ENGINE", "UPGRADE_TRANMISSION", "UPGRADE_OFFLINE", "UPGRADE_COOLER",
};

[[nodiscard]] constexpr std::string_view NameOf(RewardedAdsType type) {
    return kRewardedAdsTypeNames[static_cast<size_t>(type)];
}

}  // namespace game
