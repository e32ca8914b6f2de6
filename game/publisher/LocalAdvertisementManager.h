#pragma once

#include <string>
#include <vector>

#include "game/publisher/PBAdvertisementManager.h"

namespace game {

// The advertising service of a build without any ad network: nothing is ever ready, so no
// advert is shown and no reward is paid. It remembers what it was asked, for inspection.
class LocalAdvertisementManager final : public PBAdvertisementManager {
public:
    void init(std::vector<std::string> rewardedVideoAdUnits, std::vector<std::string> bannerAdUnits,
              std::vector<std::string> interstitialAdUnits) override;
    [[nodiscard]] bool isRewardedVideoAvailable() override { return false; }
    // Shows are only asked for after a ready answer; one that comes anyway fails at once.
    void showRewardedVideo() override;
    [[nodiscard]] bool isInterstitialReady() override { return false; }
    void showInterstitial() override {}
    void loadBanner() override { bannerLoaded = true; }
    void showBanner() override { bannerVisible = true; }
    void hideBanner() override { bannerVisible = false; }

    [[nodiscard]] bool Initialized() const { return initialized; }
    [[nodiscard]] const std::vector<std::string>& RewardedVideoAdUnits() const { return rewardedVideoAdUnits; }
    [[nodiscard]] const std::vector<std::string>& BannerAdUnits() const { return bannerAdUnits; }
    [[nodiscard]] const std::vector<std::string>& InterstitialAdUnits() const { return interstitialAdUnits; }
    [[nodiscard]] bool BannerLoaded() const { return bannerLoaded; }
    [[nodiscard]] bool BannerVisible() const { return bannerVisible; }

private:
    bool initialized = false;
    bool bannerLoaded = false;
    bool bannerVisible = false;
    std::vector<std::string> rewardedVideoAdUnits;
    std::vector<std::string> bannerAdUnits;
    std::vector<std::string> interstitialAdUnits;
};

}  // namespace game
