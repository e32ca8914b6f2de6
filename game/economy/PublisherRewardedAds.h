#pragma once

#include "game/economy/RewardedAds.h"

namespace game {

class PBAdvertisementManager;

// Rewarded advertisements straight from the publisher's service: shown only when one is ready,
// and the reward paid only when it finished.
class PublisherRewardedAds final : public RewardedAds {
public:
    explicit PublisherRewardedAds(PBAdvertisementManager& service) : service_(service) {}
    void ShowRewarded(RewardedAdsType type, std::function<void()> onGranted) override;

private:
    PBAdvertisementManager& service_;
};

}  // namespace game
