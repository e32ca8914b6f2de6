#pragma once

#include "game/ads/AdScreens.h"
#include "game/economy/RewardedAds.h"

namespace game {

class AdManager;

// Rewarded adverts through the session's ad placement manager, which paces them, reports them
// and pays the reward itself: it raises an upgrade level, or calls the requesting screen's
// reward operation (AdScreens). So the caller's own grant step is not run here — it would pay
// twice.
class AdManagerRewardedAds final : public RewardedAds {
public:
    AdManagerRewardedAds(AdManager& manager, AdScreensRef requester) : manager_(manager), requester_(requester) {}
    void ShowRewarded(RewardedAdsType type, std::function<void()> onGranted) override;

private:
    AdManager& manager_;
    AdScreensRef requester_;
};

}  // namespace game
