/*
 * Forwards a rewarded advert request to the placement manager with the stored requester; the grant
 * callback is ignored.
 */
#include "game/economy/AdManagerRewardedAds.h"

#include "game/ads/AdManager.h"

namespace game {

void AdManagerRewardedAds::ShowRewarded(RewardedAdsType type, std::function<void()> /*onGranted*/) {
    manager_.ShowRewarded(type, requester_);
}

}  // namespace game
