#include "game/ads/ProfileAdValues.h"

#include <array>

#include "game/profile/Profile.h"

namespace game {
namespace {

struct UpgradeAccess {
    int (Profile::*get)() const;
    void (Profile::*set)(int);
};
// By AdUpgrade.
constexpr std::array<UpgradeAccess, 4> kUpgrades = {{
    {&Profile::EngineUpgrade, &Profile::SetEngineUpgrade},
    {&Profile::TransmissionUpgrade, &Profile::SetTransmissionUpgrade},
    {&Profile::OfflineEarningUpgrade, &Profile::SetOfflineEarningUpgrade},
    {&Profile::CoolerUpgrade, &Profile::SetCoolerUpgrade},
}};

}  // namespace

int ProfileAdValues::Level() const { return profile_.Level(); }
int ProfileAdValues::LastIntersititalShowLevel() const { return profile_.LastIntersititalShowLevel(); }
void ProfileAdValues::SetLastIntersititalShowLevel(int level) { profile_.SetLastIntersititalShowLevel(level); }
int ProfileAdValues::Upgrade(AdUpgrade which) const { return (profile_.*kUpgrades[static_cast<size_t>(which)].get)(); }
void ProfileAdValues::SetUpgrade(AdUpgrade which, int level) {
    (profile_.*kUpgrades[static_cast<size_t>(which)].set)(level);
}

}  // namespace game
