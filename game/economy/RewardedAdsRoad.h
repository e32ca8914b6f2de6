#pragma once

#include <optional>

#include "game/ads/AdScreens.h"
#include "game/economy/AdManagerRewardedAds.h"
#include "game/economy/PublisherRewardedAds.h"

namespace engine {
class Component;
}

namespace game {

// The road a screen's rewarded advert takes: the adverts set on the screen (tests script
// them), else the session's ad placement manager on behalf of `requester`, else the
// publisher's service directly (a world without a manager).
class RewardedAdsRoad {
public:
    RewardedAdsRoad(const engine::Component& screen, RewardedAds* set, AdScreensRef requester);
    RewardedAdsRoad(const RewardedAdsRoad&) = delete;
    RewardedAdsRoad& operator=(const RewardedAdsRoad&) = delete;

    RewardedAds& operator*() { return *chosen_; }

private:
    std::optional<AdManagerRewardedAds> manager_;
    std::optional<PublisherRewardedAds> publisher_;
    RewardedAds* chosen_ = nullptr;
};

}  // namespace game
