#include "game/publisher/LocalAdvertisementManager.h"

#include <utility>

namespace game {

void LocalAdvertisementManager::init(std::vector<std::string> rewardedVideoAdUnits,
                                     std::vector<std::string> bannerAdUnits,
                                     std::vector<std::string> interstitialAdUnits) {
    initialized = true;
    this->rewardedVideoAdUnits = std::move(rewardedVideoAdUnits);
    this->bannerAdUnits = std::move(bannerAdUnits);
    this->interstitialAdUnits = std::move(interstitialAdUnits);
}

void LocalAdvertisementManager::showRewardedVideo() {
    if (rewardedAdResultCallback) rewardedAdResultCallback(PBRewardedAdResult::Failed);
}

}  // namespace game
