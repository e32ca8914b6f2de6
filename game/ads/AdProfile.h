#pragma once

namespace game {

enum class AdUpgrade { Engine, Transmission, OfflineEarning, Cooler };

// The profile values the ad manager reads and writes. The level of the last interstitial is
// persisted, so the spacing between interstitials survives a restart.
class AdProfile {
public:
    virtual ~AdProfile() = default;
    [[nodiscard]] virtual int Level() const = 0;
    [[nodiscard]] virtual int LastIntersititalShowLevel() const = 0;
    virtual void SetLastIntersititalShowLevel(int level) = 0;
    [[nodiscard]] virtual int Upgrade(AdUpgrade which) const = 0;
    virtual void SetUpgrade(AdUpgrade which, int level) = 0;
};

}  // namespace game
