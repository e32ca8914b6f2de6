/*
 * Holds the built-in tuning values as one constant table and finds rows in it. A row is identified
 * by its key together with its reader, because different readers may give the same key different
 * defaults. Every default is kept as text, with the kind beside it saying what sort of value the
 * text stands for. Nothing here converts or changes a value; callers get views of the table
 * itself.
 */
#include "game/profile/TuningKeys.h"

#include <array>

namespace game {
namespace {

using enum TuningKind;

// Pairs joined by '|', running from 1:1 to 42:42 and ending with 100:5. The adjacent literals form
// one string, so each line but the last must end in '|' or two pairs would run together.
constexpr std::string_view kLevelArrangerDefault =
    "1:1|2:2|3:3|4:4|5:5|6:6|7:7|8:8|9:9|10:10|11:11|12:12|13:13|14:14|15:15|16:16|17:17|18:18|19:19|20:20|"
    "21:21|22:22|23:23|24:24|25:25|26:26|27:27|28:28|29:29|30:30|31:31|32:32|33:33|34:34|35:35|36:36|37:37|"
    "38:38|39:39|40:40|41:41|42:42|100:5";

// The pair of key and reader must stay unique, since Find returns the first match.
// engineBombActive is "false" for Player but "true" for OfflineHUD, while engineBombTime is "3"
// for both Player and HUD; changing one of those rows leaves the other as it was. The kind cannot
// be told from the default: enemyCountInLevel is Text although its default is "3", and nitroTimer
// is Decimal although its default is "7".
constexpr std::array kKeys = {
    // Level choice and opponents.
    TuningKey{"levelArranger", Text, kLevelArrangerDefault, "LevelManager"},
    TuningKey{"discardLevel", Text, "", "LevelManager"},
    TuningKey{"coefficientOfEnemyPower", Text, "100", "LevelManager"},
    TuningKey{"enemyCountInLevel", Text, "3", "LevelManager"},
    TuningKey{"bossLevelDensity", Integer, "5", "LevelManager"},

    // The player's car.
    TuningKey{"gearSupportStoppedIsActive", Boolean, "true", "Player"},
    TuningKey{"gearSupportGeneralIsActive", Boolean, "true", "Player"},
    TuningKey{"gearSupportGeneralDelayTime", Decimal, "3", "Player"},
    TuningKey{"playerStartCheckDelayTime", Decimal, "0.5", "Player"},
    TuningKey{"engineBombActive", Boolean, "false", "Player"},
    TuningKey{"engineBombTime", Decimal, "3", "Player"},
    TuningKey{"engineCoolerUpgradeIncreaseAmount", Decimal, "0.25", "Player"},
    TuningKey{"engineBombLevel", Integer, "2", "Player"},
    TuningKey{"explodedPanelTimerSecond", Decimal, "4", "Player"},
    TuningKey{"nitroMultiplier", Decimal, "1", "Player"},
    TuningKey{"nitroTimer", Decimal, "7", "Player"},

    // The heads-up display of the race scene.
    TuningKey{"coefficientOfSpeed", Decimal, "1", "HUD"},
    TuningKey{"coefficientOfSpeedCost", Integer, "20", "HUD"},
    TuningKey{"coefficientOfGearBoxCost", Integer, "500", "HUD"},
    TuningKey{"coefficientOfOflineEarningCost", Integer, "50", "HUD"},  // one f, as the service has it
    TuningKey{"coefficientOfCoolerUpgradeCost", Integer, "120", "HUD"},
    TuningKey{"baseOfSpeedCost", Integer, "50", "HUD"},
    TuningKey{"baseOfGearBoxCost", Integer, "550", "HUD"},
    TuningKey{"baseOfOfflineEarningCost", Integer, "50", "HUD"},
    TuningKey{"baseOfCoolerUpgradeCost", Integer, "200", "HUD"},
    TuningKey{"engineBombTime", Decimal, "3", "HUD"},
    TuningKey{"engineCoolerUpgradeIncreaseAmount", Decimal, "0.25", "HUD"},
    TuningKey{"interstitialAdAfterReward", Boolean, "true", "HUD"},
    TuningKey{"enterNamePanelOpenLevel", Integer, "3", "HUD"},
    TuningKey{"enterNamePanelActive", Boolean, "true", "HUD"},
    TuningKey{"driveModeEasy_tapDrive", Boolean, "true", "HUD"},
    TuningKey{"driveModeM_swipeDrive", Boolean, "false", "HUD"},
    TuningKey{"driveModeM_tapDrive", Boolean, "false", "HUD"},
    TuningKey{"rocketLaunchActivateLevel", Decimal, "0", "HUD"},
    TuningKey{"nitroActivateLevel", Decimal, "0", "HUD"},
    TuningKey{"nitroActivateSecond", Decimal, "10", "HUD"},
    TuningKey{"cameraOffset", Integer, "0", "HUD"},
    TuningKey{"delayerForInter", Decimal, "0.5", "HUD"},
    TuningKey{"rewardAdAfterUpgrade", Boolean, "false", "HUD"},

    // The launch screen: true here means no offline earnings until the service says otherwise.
    TuningKey{"engineBombActive", Boolean, "true", "OfflineHUD"},

    // The car shop.
    TuningKey{"shopRandomCarCost", Integer, "1000", "ShopHUD"},
    TuningKey{"shopRewardMoney", Integer, "100", "ShopHUD"},

    // The ad placement manager.
    TuningKey{"time_scale", Decimal, "1", "AdManager"},
    TuningKey{"is_banner_active", Boolean, "true", "AdManager"},
    TuningKey{"ad_interval", Integer, "30", "AdManager"},
    TuningKey{"interstitial_start_level", Integer, "1", "AdManager"},
    TuningKey{"ad_level_interval", Integer, "2", "AdManager"},
};

}  // namespace

// The span views a constant array that lasts for the whole run, so it can be kept. Keys shared by
// several readers appear once for each of them.
std::span<const TuningKey> TuningKeys::All() { return kKeys; }

// Walks the table from the top and compares both names exactly, case included. "engineBombActive"
// with "Player" gives the row holding "false", with "OfflineHUD" the one holding "true", and with
// "ShopHUD" nullptr, so callers must check the result. A returned pointer stays valid for the
// whole run.
const TuningKey* TuningKeys::Find(std::string_view key, std::string_view reader) {
    for (const TuningKey& row : kKeys) {
        if (row.key == key && row.reader == reader) return &row;
    }
    return nullptr;
}

}  // namespace game
