#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ads/AdClock.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdProfile.h"
#include "game/ads/AdScreens.h"
#include "game/publisher/AdMediation.h"
#include "game/publisher/AttributionTracker.h"
#include "game/publisher/MemoryAnalyticsSink.h"
#include "game/publisher/Oskalo.h"
#include "game/publisher/PBAdvertisementManager.h"

namespace game::testing {

struct FakeProfile final : AdProfile {
    int level = 1;
    int lastInterstitialLevel = 0;
    std::array<int, 4> upgrades{};

    int Level() const override { return level; }
    int LastIntersititalShowLevel() const override { return lastInterstitialLevel; }
    void SetLastIntersititalShowLevel(int l) override { lastInterstitialLevel = l; }
    // The enumerator is the array index, so the AdUpgrade values must stay within 0 to 3; the
    // access has no bounds check.
    int Upgrade(AdUpgrade which) const override { return upgrades[static_cast<size_t>(which)]; }
    void SetUpgrade(AdUpgrade which, int l) override { upgrades[static_cast<size_t>(which)] = l; }
};

struct FakeClock final : AdClock {
    double now = 0.0;
    float scale = 1.0f;
    double RealtimeSinceStartup() const override { return now; }
    float TimeScale() const override { return scale; }
    void SetTimeScale(float s) override { scale = s; }
};

// An advertising service the test answers by hand: it counts what it was asked and keeps the
// result callback for the test to call.
struct FakeAds final : PBAdvertisementManager {
    bool rewardedReady = true;
    bool interstitialReady = true;
    int inits = 0;
    int rewardedShows = 0;
    int interstitialShows = 0;
    int bannerLoads = 0;
    int bannerShows = 0;
    int bannerHides = 0;

    void init(std::vector<std::string>, std::vector<std::string>, std::vector<std::string>) override { ++inits; }
    bool isRewardedVideoAvailable() override { return rewardedReady; }
    void showRewardedVideo() override { ++rewardedShows; }
    bool isInterstitialReady() override { return interstitialReady; }
    void showInterstitial() override { ++interstitialShows; }
    void loadBanner() override { ++bannerLoads; }
    void showBanner() override { ++bannerShows; }
    void hideBanner() override { ++bannerHides; }

    // The callback stays installed afterwards, so a test can answer twice and deliver a result
    // that no request is waiting for. Once the manager is destroyed the callback is empty and the
    // answer goes nowhere.
    void Answer(PBRewardedAdResult result) {
        // Calling a copy keeps the function object alive even if the handler replaces or clears
        // the member while it runs.
        auto callback = rewardedAdResultCallback;
        if (callback) callback(result);
    }
};

// Screens that log which of their steps ran; destroying them (Destroy) is a scene reload.
struct FakeScreens final : AdScreens {
    std::vector<std::string> calls;
    bool bannerArea = true;
    bool bannerAreaShown = false;
    FakeClock* clock = nullptr;  // the in-race nitro reward unfreezes the race, as the HUD does
    std::shared_ptr<engine::Lifetime> life = std::make_shared<engine::Lifetime>();

    [[nodiscard]] AdScreensRef Ref() { return AdScreensRef(this, life); }
    // The flag drops but the object itself lives on, so a test can still check that calls stayed
    // empty.
    void Destroy() { life->alive = false; }

    void ShopWatchAdRewardTrigger() override { calls.push_back("ShopWatchAdRewardTrigger"); }
    void WatchAdsX3RewardTrigger() override { calls.push_back("WatchAdsX3RewardTrigger"); }
    void WatchAdsSpeedUpRewardTrigger() override { calls.push_back("WatchAdsSpeedUpRewardTrigger"); }
    void ExplodePanelRewardedTrigger() override { calls.push_back("ExplodePanelRewardedTrigger"); }
    void NitroLaunchAdsRewardTrigger() override { calls.push_back("NitroLaunchAdsRewardTrigger"); }
    void NitroGameplayAdsRewardTrigger() override {
        calls.push_back("NitroGameplayAdsRewardTrigger");
        if (clock) clock->SetTimeScale(1.0f);
    }
    void NewCarClaimRewardTrigger() override { calls.push_back("NewCarClaimRewardTrigger"); }
    void ShowAllUpgrades() override { calls.push_back("ShowAllUpgrades"); }
    void ExplodedPanelOpenerAfterSkippedAds() override { calls.push_back("ExplodedPanelOpenerAfterSkippedAds"); }
    bool HasBannerArea() const override { return bannerArea; }
    void ShowBannerArea(bool shown) override { bannerAreaShown = shown; }
};

// An ad manager over fakes, with the screens of one race scene attached.
struct AdRig {
    FakeProfile profile;
    FakeClock clock;
    FakeAds ads;
    MemoryAnalyticsSink analytics;
    Oskalo oskalo;
    AdMediation mediation;
    AttributionTracker attribution;
    FakeScreens screens;
    // Declared last so that it is destroyed first, while the fakes it refers to still exist.
    std::unique_ptr<AdManager> manager;

    explicit AdRig(AdSettings settings = {}) {
        // This points into the rig itself, so a rig has to stay where it was built.
        screens.clock = &clock;
        oskalo.UseSink(&analytics);
        Create(std::move(settings));
    }

    // A fresh manager on the same profile and services: the game restarted.
    void Create(AdSettings settings = {}) {
        // The old manager must go before the new one is built. Assigned over directly, it would be
        // destroyed second, and its clean-up would clear the callbacks the new one had just
        // installed.
        manager.reset();
        manager = std::make_unique<AdManager>(
            AdManager::Services{profile, clock, ads, &oskalo, &mediation, &attribution}, std::move(settings));
        manager->OnSceneStarted(screens.Ref());
    }

    [[nodiscard]] std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const AnalyticsEvent& e : analytics.Events()) names.push_back(e.name);
        return names;
    }
};

}  // namespace game::testing
