/*
 * Passes the ad manager's reads and writes straight to the player's profile and keeps no copy.
 * Upgrades go through a table of member pointers indexed by the value of AdUpgrade, so its rows
 * must stay in the order of that enum.
 */
#include "game/ads/ProfileAdValues.h"

#include <algorithm>
#include <array>

#include "game/profile/Profile.h"
#include "game/profile/ProfileLimits.h"

namespace game {
namespace {

// How to read and write one upgrade, with the profile id that leads to its limits.
struct UpgradeAccess {
    int (Profile::*get)() const;
    void (Profile::*set)(int);
    Profile::Id id;
};
// By AdUpgrade.
constexpr std::array<UpgradeAccess, 4> kUpgrades = {{
    {&Profile::EngineUpgrade, &Profile::SetEngineUpgrade, Profile::Id::EngineUpgrade},
    {&Profile::TransmissionUpgrade, &Profile::SetTransmissionUpgrade, Profile::Id::TransmissionUpgrade},
    {&Profile::OfflineEarningUpgrade, &Profile::SetOfflineEarningUpgrade, Profile::Id::OfflineEarningUpgrade},
    {&Profile::CoolerUpgrade, &Profile::SetCoolerUpgrade, Profile::Id::CoolerUpgrade},
}};

}  // namespace

int ProfileAdValues::Level() const { return profile_.Level(); }
int ProfileAdValues::LastIntersititalShowLevel() const { return profile_.LastIntersititalShowLevel(); }
void ProfileAdValues::SetLastIntersititalShowLevel(int level) { profile_.SetLastIntersititalShowLevel(level); }
int ProfileAdValues::Upgrade(AdUpgrade which) const { return (profile_.*kUpgrades[static_cast<size_t>(which)].get)(); }
void ProfileAdValues::SetUpgrade(AdUpgrade which, int level) {
    const UpgradeAccess& access = kUpgrades[static_cast<size_t>(which)];
    // An advert never buys past the last level the buttons sell (transmission 3: 8 gears).
    if (const ProfileLimit* limit = ProfileLimits::Find(Profile::Row(access.id).key)) {
        // Both ends are allowed: with a high of 3, a level of 4 is stored as 3. An upgrade without
        // a limit is stored as given.
        level = std::clamp(level, limit->low, limit->high);
    }
    (profile_.*access.set)(level);
}

}  // namespace game
