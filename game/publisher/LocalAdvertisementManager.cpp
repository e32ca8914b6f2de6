/*
 * Stands in for an ad network inside the process. A show call either hands the advert to the
 * attached presenter, whose callback ends it, or stores a scripted answer that the next Tick
 * delivers. Until then `showing` blocks adverts of both kinds, while a scripted answer blocks only
 * its own kind. The no-fill chance affects the readiness queries alone, not the show calls.
 */
#include "game/publisher/LocalAdvertisementManager.h"

#include <utility>

namespace game {
namespace {

// splitmix64: a small generator of our own, so the no-fill draws do not disturb the game's
// random numbers (which keep a race reproducible from its seed).
uint64_t NextRandom(uint64_t& state) {
    // The state advances by a fixed odd step, so it passes through all 2^64 values before
    // repeating; the lines below only mix a copy of it.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Static lifetime, so UnitOf can return a reference even when a list is empty.
const std::string kNoUnit;

}  // namespace

LocalAdvertisementManager::LocalAdvertisementManager(LocalAdAnswer answer, float noFillProbability, uint64_t seed)
    : answer(answer), noFillProbability(noFillProbability), randomState(seed) {}

void LocalAdvertisementManager::init(std::vector<std::string> rewardedVideoAdUnits,
                                     std::vector<std::string> bannerAdUnits,
                                     std::vector<std::string> interstitialAdUnits) {
    initialized = true;
    this->rewardedVideoAdUnits = std::move(rewardedVideoAdUnits);
    this->bannerAdUnits = std::move(bannerAdUnits);
    this->interstitialAdUnits = std::move(interstitialAdUnits);
}

const std::string& LocalAdvertisementManager::UnitOf(const std::vector<std::string>& units) const {
    return units.empty() ? kNoUnit : units.front();
}

bool LocalAdvertisementManager::Fills() {
    if (noFillProbability <= 0.0f) return true;
    // The top 53 bits scaled by 2^-53 give an even draw from 0 up to but not including 1. With a
    // chance of 0.25, a draw of 0.10 finds nothing and one of 0.25 fills; a chance of 1 never
    // fills.
    const double draw = static_cast<double>(NextRandom(randomState) >> 11) * 0x1.0p-53;
    return draw >= static_cast<double>(noFillProbability);
}

bool LocalAdvertisementManager::isRewardedVideoAvailable() {
    if (answer == LocalAdAnswer::None || showing || scriptedAnswer) return false;
    // Each query that gets this far draws anew, so two in a row may disagree.
    return Fills();
}

bool LocalAdvertisementManager::isInterstitialReady() {
    if (answer == LocalAdAnswer::None || showing || scriptedInterstitial) return false;
    return Fills();
}

void LocalAdvertisementManager::showRewardedVideo() {
    if (answer == LocalAdAnswer::None || showing || scriptedAnswer) {
        // Nothing to show: the caller still hears back, or its screen would wait for ever.
        if (rewardedAdResultCallback) rewardedAdResultCallback(PBRewardedAdResult::Failed);
        return;
    }
    if (answer == LocalAdAnswer::Fail) {
        // The failure arrives on the next Tick, and the request neither counts as shown nor raises
        // the shown event.
        scriptedAnswer = PBRewardedAdResult::Failed;
        return;
    }
    ++rewardedShown;
    AdMediation::Raise(mediation.onRewardedVideoShown, UnitOf(rewardedVideoAdUnits));
    if (answer == LocalAdAnswer::Ready && presenter) {
        // Set before Present, so a presenter that closes within the call leaves this false rather
        // than stuck at true.
        showing = true;
        presenter->Present(HouseAdPresenter::Kind::Rewarded, [this](PBRewardedAdResult result) { Closed(result); });
        return;
    }
    // Reached under Skip, with or without a presenter, and under Ready when there is no presenter.
    scriptedAnswer = answer == LocalAdAnswer::Skip ? PBRewardedAdResult::Skipped : PBRewardedAdResult::Finished;
}

void LocalAdvertisementManager::showInterstitial() {
    // A failing network takes the request and never shows anything.
    if (answer == LocalAdAnswer::None || answer == LocalAdAnswer::Fail || showing || scriptedInterstitial) return;
    ++interstitialsShown;
    if (presenter) {
        showing = true;
        presenter->Present(HouseAdPresenter::Kind::Interstitial, [this](PBRewardedAdResult) { showing = false; });
        AdMediation::Raise(mediation.onInterstitialShown, UnitOf(interstitialAdUnits));
        return;
    }
    scriptedInterstitial = true;
}

void LocalAdvertisementManager::Closed(PBRewardedAdResult result) {
    // Cleared before the callback, which may then ask for another advert at once.
    showing = false;
    if (rewardedAdResultCallback) rewardedAdResultCallback(result);
}

void LocalAdvertisementManager::showBanner() {
    bannerVisible = true;
    if (presenter) presenter->SetBannerVisible(bannerLoaded);
}

void LocalAdvertisementManager::hideBanner() {
    bannerVisible = false;
    if (presenter) presenter->SetBannerVisible(false);
}

void LocalAdvertisementManager::AttachPresenter(HouseAdPresenter* attached) {
    presenter = attached;
    // Brings a newly attached presenter up to date with banner calls made before it was there.
    if (presenter) presenter->SetBannerVisible(bannerLoaded && bannerVisible);
}

void LocalAdvertisementManager::Tick() {
    // The second flag keeps the event to one, even if init is called again.
    if (initialized && !initializedRaised) {
        initializedRaised = true;
        AdMediation::Raise(mediation.onSdkInitialized, UnitOf(bannerAdUnits));
    }
    if (scriptedInterstitial) {
        scriptedInterstitial = false;
        AdMediation::Raise(mediation.onInterstitialShown, UnitOf(interstitialAdUnits));
    }
    if (scriptedAnswer) {
        // Emptied before the callback runs, so a callback that shows another advert can store a
        // new answer, which waits for the following Tick.
        const PBRewardedAdResult result = *std::exchange(scriptedAnswer, std::nullopt);
        if (rewardedAdResultCallback) rewardedAdResultCallback(result);
    }
}

}  // namespace game
