/*
 * Plays a rewarded video from the publisher's service and runs the grant callback only on a
 * Finished result.
 */
#include "game/economy/PublisherRewardedAds.h"

#include <utility>

#include "game/publisher/PBAdvertisementManager.h"

namespace game {

void PublisherRewardedAds::ShowRewarded(RewardedAdsType /*type*/, std::function<void()> onGranted) {
    if (!service_.isRewardedVideoAvailable()) return;
    // Set before the video is shown so the result finds it; it replaces any callback from an
    // earlier request.
    service_.rewardedAdResultCallback = [granted = std::move(onGranted)](PBRewardedAdResult result) {
        if (result == PBRewardedAdResult::Finished && granted) granted();
    };
    service_.showRewardedVideo();
}

}  // namespace game
