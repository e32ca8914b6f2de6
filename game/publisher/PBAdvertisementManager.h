#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/publisher/PBRewardedAdResult.h"

namespace game {

// The advertising service as the game sees it. Callers ask a readiness query before every
// show; after showRewardedVideo the result callback is invoked once, when the video has
// closed. Names follow the publisher's SDK. The game session holds the one in use
// (GameSession::Ads).
class PBAdvertisementManager {
public:
    virtual ~PBAdvertisementManager() = default;

    virtual void init(std::vector<std::string> rewardedVideoAdUnits, std::vector<std::string> bannerAdUnits,
                      std::vector<std::string> interstitialAdUnits) = 0;
    [[nodiscard]] virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;
    [[nodiscard]] virtual bool isInterstitialReady() = 0;
    virtual void showInterstitial() = 0;
    virtual void loadBanner() = 0;
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;

    // Set by the game right before each showRewardedVideo.
    std::function<void(PBRewardedAdResult)> rewardedAdResultCallback;

protected:
    PBAdvertisementManager() = default;
    PBAdvertisementManager(const PBAdvertisementManager&) = default;
    PBAdvertisementManager& operator=(const PBAdvertisementManager&) = default;
};

}  // namespace game
