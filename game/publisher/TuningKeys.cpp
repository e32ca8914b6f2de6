#include "game/publisher/TuningKeys.h"

#include <array>

#include "content/OpponentPower.h"
#include "game/publisher/TuningValue.h"

namespace game {
namespace {

using enum TuningKind;

constexpr std::string_view kLevelArrangerDefault =
    "1:1|2:2|3:3|4:4|5:5|6:6|7:7|8:8|9:9|10:10|11:11|12:12|13:13|14:14|15:15|16:16|17:17|18:18|19:19|20:20|"
    "21:21|22:22|23:23|24:24|25:25|26:26|27:27|28:28|29:29|30:30|31:31|32:32|33:33|34:34|35:35|36:36|37:37|"
    "38:38|39:39|40:40|41:41|42:42|100:5";

// Level numbers go as high as the profile's "level" may.
constexpr TuningRange kLevel{1, 1'000'000};
constexpr TuningRange kLevelOrNever{0, 1'000'000};
constexpr TuningRange kSwitch{};
constexpr TuningRange kFreeText{};
// Seconds of a wait or an effect inside one race.
constexpr TuningRange kDelay{0, 60};
// Read by both the car and the heads-up display.
constexpr TuningRange kOverheatSeconds{0.1, 60};
constexpr TuningRange kCoolerBonusSeconds{0, 10};
// Prices stay far enough below the coin cap that base + step × the highest upgrade level fits.
constexpr TuningRange kPrice{0, 10'000'000};
constexpr TuningRange kPriceStep{0, 100'000};
// Per-level lists: one piece per level, read once per race start.
constexpr int kMaxListEntries = 10'000;
constexpr TuningRange kLevelPairs{1, 1'000'000, kMaxListEntries};  // both numbers of "level:map"
constexpr TuningRange kMapList{1, 1'000, kMaxListEntries};
constexpr TuningRange kPowerList{1, 1'000, kMaxListEntries};  // percent
// More than the lanes are raced as the lanes allow; the cap only bounds what a typo costs.
constexpr TuningRange kCountList{0, 10, kMaxListEntries};

// A code typed into the name field, which takes 20 characters; empty turns the code off.
constexpr TuningRange kCode{0, 0, 20};

constexpr std::array kKeys = {
    // Level choice and opponents.
    TuningKey{"levelArranger", Text, kLevelArrangerDefault, "LevelManager", kLevelPairs},
    TuningKey{"discardLevel", Text, "", "LevelManager", kMapList},
    TuningKey{"coefficientOfEnemyPower", Text, content::kOpponentPowerByLevel, "LevelManager", kPowerList},
    TuningKey{"enemyPowerRepeatLast", Integer, "330", "LevelManager", TuningRange{0, kMaxListEntries}},
    TuningKey{"enemyPowerEasingPerLoss", Decimal, "20", "LevelManager", TuningRange{0, 50}},
    TuningKey{"enemyCountInLevel", Text, "3", "LevelManager", kCountList},
    TuningKey{"bossLevelDensity", Integer, "5", "LevelManager", kLevelOrNever},

    // The player's car.
    TuningKey{"gearSupportStoppedIsActive", Boolean, "true", "Player", kSwitch},
    TuningKey{"gearSupportGeneralIsActive", Boolean, "true", "Player", kSwitch},
    TuningKey{"gearSupportGeneralDelayTime", Decimal, "3", "Player", kDelay},
    TuningKey{"playerStartCheckDelayTime", Decimal, "0.5", "Player", kDelay},
    TuningKey{"engineBombActive", Boolean, "false", "Player", kSwitch},
    TuningKey{"engineBombTime", Decimal, "3", "Player", kOverheatSeconds},
    TuningKey{"engineCoolerUpgradeIncreaseAmount", Decimal, "0.25", "Player", kCoolerBonusSeconds},
    TuningKey{"engineBombLevel", Integer, "2", "Player", kLevel},
    TuningKey{"explodedPanelTimerSecond", Decimal, "4", "Player", TuningRange{1, 60}},
    // The car's own field starts at 30 before the tuning replaces it.
    TuningKey{"nitroMultiplier", Decimal, "1", "Player", TuningRange{0, 100}},
    TuningKey{"nitroTimer", Decimal, "7", "Player", kDelay},

    // The shift rating: the most an upshift may cost and still rate PERFECT, and GOOD.
    TuningKey{"shiftRatingPerfectSeconds", Decimal, "0.02", "ShiftCoach", TuningRange{0, 10}},
    TuningKey{"shiftRatingGoodSeconds", Decimal, "0.08", "ShiftCoach", TuningRange{0, 10}},

    // The heads-up display of the race scene.
    // The engine input is (0.8 + 0.01 × engine level) × this, and the engine model gives no
    // torque below 0.5: at 0.5 a fully upgraded engine still drives (a new one stalls on the
    // line, as designed); below it no car could ever leave the line.
    TuningKey{"coefficientOfSpeed", Decimal, "1", "HUD", TuningRange{0.5, 10}},
    TuningKey{"coefficientOfSpeedCost", Integer, "20", "HUD", kPriceStep},
    TuningKey{"coefficientOfGearBoxCost", Integer, "500", "HUD", kPriceStep},
    TuningKey{"coefficientOfOflineEarningCost", Integer, "50", "HUD", kPriceStep},  // one f, as the service has it
    TuningKey{"coefficientOfCoolerUpgradeCost", Integer, "120", "HUD", kPriceStep},
    TuningKey{"baseOfSpeedCost", Integer, "50", "HUD", kPrice},
    TuningKey{"baseOfGearBoxCost", Integer, "550", "HUD", kPrice},
    TuningKey{"baseOfOfflineEarningCost", Integer, "50", "HUD", kPrice},
    TuningKey{"baseOfCoolerUpgradeCost", Integer, "200", "HUD", kPrice},
    TuningKey{"engineBombTime", Decimal, "3", "HUD", kOverheatSeconds},
    TuningKey{"engineCoolerUpgradeIncreaseAmount", Decimal, "0.25", "HUD", kCoolerBonusSeconds},
    TuningKey{"interstitialAdAfterReward", Boolean, "true", "HUD", kSwitch},
    TuningKey{"enterNamePanelOpenLevel", Integer, "3", "HUD", kLevel},
    TuningKey{"enterNamePanelActive", Boolean, "true", "HUD", kSwitch},
    TuningKey{"driveModeEasy_tapDrive", Boolean, "true", "HUD", kSwitch},
    TuningKey{"driveModeM_swipeDrive", Boolean, "false", "HUD", kSwitch},
    TuningKey{"driveModeM_tapDrive", Boolean, "false", "HUD", kSwitch},
    TuningKey{"rocketLaunchActivateLevel", Decimal, "0", "HUD", kLevelOrNever},
    TuningKey{"nitroActivateLevel", Decimal, "0", "HUD", kLevelOrNever},
    TuningKey{"nitroActivateSecond", Decimal, "10", "HUD", TuningRange{0, 600}},
    TuningKey{"cameraOffset", Integer, "0", "HUD", TuningRange{0, 4}},
    TuningKey{"delayerForInter", Decimal, "0.5", "HUD", TuningRange{0, 10}},
    TuningKey{"rewardAdAfterUpgrade", Boolean, "false", "HUD", kSwitch},

    // The settings' name panel: the hidden coin codes (an empty value turns one off).
    TuningKey{"hiddenCodeAddCoins", Word, "473958213", "SettingsPanel", kCode},
    TuningKey{"hiddenCodeSetCoins", Word, "mivka", "SettingsPanel", kCode},

    // The launch screen: it decides offline earnings against the cooler as the car does.
    TuningKey{"engineBombActive", Boolean, "false", "OfflineHUD", kSwitch},
    // A clock moved a year ahead pays this many hours at most.
    TuningKey{"offlineEarningMaxHours", Decimal, "24", "OfflineHUD", TuningRange{0, 8760}},

    // The car shop.
    TuningKey{"shopRandomCarCost", Integer, "1000", "ShopHUD", kPrice},
    TuningKey{"shopRewardMoney", Integer, "100", "ShopHUD", kPrice},

    // The ad placement manager.
    TuningKey{"time_scale", Decimal, "1", "AdManager", TuningRange{0.1, 4}},
    TuningKey{"is_banner_active", Boolean, "true", "AdManager", kSwitch},
    TuningKey{"ad_interval", Integer, "30", "AdManager", TuningRange{0, 86400}},
    TuningKey{"interstitial_start_level", Integer, "1", "AdManager", kLevelOrNever},
    TuningKey{"ad_level_interval", Integer, "2", "AdManager", kLevelOrNever},
    // The publisher account's units (32 lowercase hexadecimal digits) and attribution tokens
    // (6 lowercase letters or digits); the defaults are the local house units.
    TuningKey{"banner_ad_unit", Text, "5d1c0e7a9b3f4a21c6e8d0f2b4a69c13", "AdManager", kFreeText},
    TuningKey{"interstitial_ad_unit", Text, "a83f02d6c41e9b7750e2c8d1f6b3a094", "AdManager", kFreeText},
    TuningKey{"rewarded_video_ad_unit", Text, "e6b4917c2d0a3f58b1c7e9d2a40f6385", "AdManager", kFreeText},
    TuningKey{"attribution_token_level_10", Text, "lv10rd", "AdManager", kFreeText},
    TuningKey{"attribution_token_level_20", Text, "lv20rd", "AdManager", kFreeText},
    TuningKey{"attribution_token_level_30", Text, "lv30rd", "AdManager", kFreeText},

    // The local advertising service: the chance that a readiness query finds no advert.
    TuningKey{"local_ad_no_fill_probability", Decimal, "0", "LocalAdvertisementManager", TuningRange{0, 1}},
};

}  // namespace

std::span<const TuningKey> TuningKeys::All() { return kKeys; }

const TuningKey* TuningKeys::Find(std::string_view key) {
    for (const TuningKey& row : kKeys) {
        if (row.key == key) return &row;
    }
    return nullptr;
}

const TuningKey* TuningKeys::Find(std::string_view key, std::string_view reader) {
    for (const TuningKey& row : kKeys) {
        if (row.key == key && row.reader == reader) return &row;
    }
    return nullptr;
}

namespace {

const char* KindName(TuningKind kind) {
    switch (kind) {
        case Integer: return "integer";
        case Decimal: return "decimal";
        case Boolean: return "boolean";
        case Text: return "text";
        case Word: return "word";
    }
    return "?";
}

// How the tuning service is asked for a key of this kind: a word is text to it.
TuningKind ReadAs(TuningKind kind) { return kind == Word ? Text : kind; }

bool SameDefault(TuningKind kind, std::string_view a, std::string_view b) {
    if (kind != Decimal) return a == b;
    const auto x = TuningValue::ParseFloat(a);
    const auto y = TuningValue::ParseFloat(b);
    return x && y && *x == *y;
}

}  // namespace

std::string TuningKeys::Problem(std::string_view key, TuningKind kind, std::string_view defaultText) {
    std::string registered;
    for (const TuningKey& row : kKeys) {
        if (row.key != key) continue;
        if (ReadAs(row.kind) == kind && SameDefault(kind, row.defaultText, defaultText)) return {};
        if (!registered.empty()) registered += " or ";
        registered += std::string(KindName(row.kind)) + " \"" + std::string(row.defaultText) + "\"";
    }
    const std::string read = std::string(KindName(kind)) + " \"" + std::string(defaultText) + "\"";
    if (registered.empty()) return "tuning key \"" + std::string(key) + "\" is not registered (read as " + read + ")";
    return "tuning key \"" + std::string(key) + "\" read as " + read + ", registered as " + registered;
}

}  // namespace game
