#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/publisher/PBRewardedAdResult.h"

namespace game {

// The advertising service as the game sees it. Callers ask a readiness query before every
// show; after showRewardedVideo the result callback is invoked once, when the video has
// closed. Names follow the publisher's SDK.
class PBAdvertisementManager {
public:
    virtual ~PBAdvertisementManager() = default;

    // The installed manager, or a local one that never has anything to show.
    [[nodiscard]] static PBAdvertisementManager& Instance();
    // Not owned; nullptr goes back to the local one. Returns the previous installed manager.
    static PBAdvertisementManager* Install(PBAdvertisementManager* manager);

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
