#pragma once

#include "game/ads/AdProfile.h"

namespace game {

class Profile;

// The ad manager's profile values, read from and written to the player's profile.
class ProfileAdValues final : public AdProfile {
public:
    explicit ProfileAdValues(Profile& profile) : profile_(profile) {}

    [[nodiscard]] int Level() const override;
    [[nodiscard]] int LastIntersititalShowLevel() const override;
    void SetLastIntersititalShowLevel(int level) override;
    [[nodiscard]] int Upgrade(AdUpgrade which) const override;
    void SetUpgrade(AdUpgrade which, int level) override;

private:
    Profile& profile_;
};

}  // namespace game
