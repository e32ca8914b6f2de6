#pragma once

#include <functional>

#include "game/ads/RewardedAdsType.h"

namespace game {

// The one road to a rewarded advertisement that the economy's screens take: ask for one of a
// purpose and say what to do when it has been watched to the end. A skipped or failed advert,
// or none to show, calls nothing, so the screen stays as it was.
class RewardedAds {
public:
    virtual ~RewardedAds() = default;
    virtual void ShowRewarded(RewardedAdsType type, std::function<void()> onGranted) = 0;

protected:
    RewardedAds() = default;
    RewardedAds(const RewardedAds&) = default;
    RewardedAds& operator=(const RewardedAds&) = default;
};

}  // namespace game
