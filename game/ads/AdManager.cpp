/*
 * Runs adverts in two halves: a request checks its conditions, hides the banner and calls the
 * advertising service, and a later callback does the bookkeeping, analytics and reward. Between
 * the halves the state sits in pending_ for rewarded adverts and impressionLevel_ for
 * interstitials. The table kPurposes decides what a rewarded result does, so Grant and NotGranted
 * hold no code per purpose. Banner visibility is split into the wish, bannerNeedsToOpen_, and the
 * hiding around adverts, which leaves the wish alone so it can be restored. Editor builds skip the
 * service and grant rewards at once.
 */
#include "game/ads/AdManager.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "game/ads/AdClock.h"
#include "game/ads/AdProfile.h"
#include "game/publisher/AdMediation.h"
#include "game/publisher/Oskalo.h"
#include "game/publisher/AttributionTracker.h"
#include "game/publisher/PBAdvertisementManager.h"

namespace game {
namespace {

using ScreenStep = void (AdScreens::*)();

// What each purpose's result does. Completion: the profile's upgrade (if any) is raised, then
// the screen step runs; the granted event follows. Skip or failure: the screen step of the
// refusal runs; a NITRO advert also lifts its freeze.
struct RewardedPurpose {
    // Set in every row: Grant calls it without a null check.
    ScreenStep onCompleted;
    std::optional<AdUpgrade> upgrade;
    // Null when a refusal needs no screen step; NotGranted checks for that.
    ScreenStep onNotGranted;
    bool freezesRace;
    // Sent with the reward, never for an advert that paid nothing.
    std::string_view grantedEvent;
};

using enum RewardedAdsType;
// Rows are found by the enum's numeric value, so their order must match RewardedAdsType; the names
// in the row comments are not checked. A missing row would still compile, zero-filled, and leave
// Grant a null onCompleted to call.
constexpr std::array<RewardedPurpose, kRewardedAdsTypeCount> kPurposes = {{
    /* SHOP_MONEY */ {&AdScreens::ShopWatchAdRewardTrigger, {}, nullptr, false, {}},
    /* CLAIMX3 */ {&AdScreens::WatchAdsX3RewardTrigger, {}, nullptr, false, {}},
    /* SPEED_UP_AGAIN */ {&AdScreens::WatchAdsSpeedUpRewardTrigger, {}, nullptr, false, {}},
    /* CONTINUE */
    {&AdScreens::ExplodePanelRewardedTrigger,
     {},
     &AdScreens::ExplodedPanelOpenerAfterSkippedAds,
     false,
     "user_continue_ads_speed_up"},
    /* ROCKET_LAUNCH */ {&AdScreens::NitroLaunchAdsRewardTrigger, {}, nullptr, false, "user_rocketLaunch_ads_rewarded"},
    /* NITRO */ {&AdScreens::NitroGameplayAdsRewardTrigger, {}, nullptr, true, "user_nitroGameplay_ads_rewarded"},
    /* GET_CAR */ {&AdScreens::NewCarClaimRewardTrigger, {}, nullptr, false, {}},
    /* UPGRADE_ENGINE */ {&AdScreens::ShowAllUpgrades, AdUpgrade::Engine, nullptr, false, {}},
    /* UPGRADE_TRANMISSION */ {&AdScreens::ShowAllUpgrades, AdUpgrade::Transmission, nullptr, false, {}},
    /* UPGRADE_OFFLINE */ {&AdScreens::ShowAllUpgrades, AdUpgrade::OfflineEarning, nullptr, false, {}},
    /* UPGRADE_COOLER */ {&AdScreens::ShowAllUpgrades, AdUpgrade::Cooler, nullptr, false, {}},
}};

const RewardedPurpose& PurposeOf(RewardedAdsType type) { return kPurposes[static_cast<size_t>(type)]; }

// 54 points of banner at the platform's 160 dots per inch baseline.
constexpr float kBannerPoints = 54.0f;
constexpr float kBaselineDotsPerInch = 160.0f;

}  // namespace

// The callbacks capture this, so the manager has to stay at one address until the destructor
// clears them. The time scale is applied in editor builds too; only the service and the
// subscriptions are skipped there.
AdManager::AdManager(Services services, AdSettings settings) : services_(services), settings_(std::move(settings)) {
    services_.clock.SetTimeScale(settings_.timeScale);
    if (!settings_.isEditorBuild) {
        services_.ads.init(settings_.rewardedVideoAdUnits, settings_.bannerAdUnits, settings_.interstitialAdUnits);
        if (AdMediation* m = services_.mediation) {
            m->onSdkInitialized = [this](const std::string& unit) { LoadBanner(unit); };
            m->onInterstitialShown = [this](const std::string& unit) { OnInterstitialShownEvent(unit); };
            m->onRewardedVideoShown = [this](const std::string& unit) { RewardedShown(unit); };
            m->onRewardedVideoClicked = [this](const std::string& unit) { RewardedClicked(unit); };
            m->onInterstitialClicked = [this](const std::string& unit) { InterstitialClicked(unit); };
            m->onAdClicked = [this](const std::string& unit) { BannerClicked(unit); };
        }
    }
    // The banner is wanted from the start, but ShowHideBanner shows nothing until LoadBanner has
    // set bannerLoaded_.
    bannerNeedsToOpen_ = true;
}

AdManager::~AdManager() {
    // The service outlives us in the app; it must not call into a destroyed manager.
    services_.ads.rewardedAdResultCallback = nullptr;
    // Same condition as in the constructor, so the handlers are cleared only if this manager
    // installed them. A handler added there must be added to this list as well.
    if (AdMediation* m = services_.mediation; m && !settings_.isEditorBuild) {
        for (auto* event : {&m->onSdkInitialized, &m->onInterstitialShown, &m->onRewardedVideoShown,
                            &m->onRewardedVideoClicked, &m->onInterstitialClicked, &m->onAdClicked}) {
            *event = nullptr;
        }
    }
}

std::string AdManager::RewardedEventName(RewardedAdsType type, std::string_view suffix) {
    std::string name = "rw_";
    name += NameOf(type);
    name += suffix;
    return name;
}

void AdManager::Send(std::string_view name, int level) const {
    if (!services_.analytics) return;
    services_.analytics->Event(name, level);
}

// Uses the profile's level at the moment of sending, which may differ from the level at which the
// advert was asked for.
void AdManager::Send(std::string_view name) const { Send(name, services_.profile.Level()); }

// --- scenes ---

void AdManager::OnSceneStarted(AdScreensRef screens) {
    screens_ = std::move(screens);
    if (settings_.isEditorBuild) {
        ShowBannerArea(false);
        return;
    }
    // Once per run: the manager outlives the scenes, and a level raced again and again (a boss
    // lost ten times) is still reached once.
    const int level = services_.profile.Level();
    for (size_t i = 0; i < kMilestoneLevels.size(); ++i) {
        // Without an attribution service the milestone is not marked, so it is not counted as
        // reported.
        if (level != kMilestoneLevels[i] || milestoneTracked_[i] || !services_.attribution) continue;
        milestoneTracked_[i] = true;
        services_.attribution->TrackEvent(settings_.milestoneTokens[i]);
    }
}

// --- interstitial ---

void AdManager::ShowInterstitial(bool decreaseLevelForEvent) {
    const int level = services_.profile.Level();
    // The start level itself is still free of interstitials: with a start level of 5 the first can
    // come at level 6.
    if (level <= settings_.interstitialStartLevel) return;
    if (settings_.isEditorBuild) return;
    // lastAdShowedTime_ starts at 0, the application's start, so the first interstitial also waits
    // out the interval. A completed rewarded advert restarts the same wait.
    const double sinceLastAd = services_.clock.RealtimeSinceStartup() - lastAdShowedTime_;
    if (!(static_cast<float>(sinceLastAd) > static_cast<float>(settings_.adInterval))) return;
    if (!services_.ads.isInterstitialReady()) return;
    // Example: with the last one at level 7 and a level interval of 3, level 9 returns here and
    // level 10 goes on.
    if (level - services_.profile.LastIntersititalShowLevel() < settings_.adLevelInterval) return;

    engine::Log::Debug("INTERSITIAL SHOW");
    services_.profile.SetLastIntersititalShowLevel(level);
    ShowHideBanner(false, false);
    // Kept until the shown event, since the profile's level may change before then. At level 12
    // the flag makes the event carry 11.
    impressionLevel_ = decreaseLevelForEvent ? level - 1 : level;
    services_.ads.showInterstitial();
}

void AdManager::OnInterstitialShownEvent(const std::string& /*adUnit*/) {
    ShowHideBanner(bannerNeedsToOpen_, true);
    lastAdShowedTime_ = services_.clock.RealtimeSinceStartup();
    // The exchange empties impressionLevel_, so a second shown event without a new request sends
    // no impression.
    if (impressionLevel_) Send("int_ad_impression", *std::exchange(impressionLevel_, std::nullopt));
}

// --- rewarded ---

bool AdManager::ShowRewarded(RewardedAdsType type, AdScreensRef requester) {
    // A requester whose screen is already destroyed counts as empty and falls back to the attached
    // screens too.
    if (!requester.Get()) requester = screens_;
    if (settings_.isEditorBuild) {
        Grant(type, requester);
        return true;
    }
    if (pending_) return false;
    rewardedAdsType_ = type;
    Send(RewardedEventName(type, "_tapped"));
    // True only means the request was not refused. With no video available the tap is still
    // reported, but nothing becomes pending and neither Grant nor NotGranted runs.
    if (!services_.ads.isRewardedVideoAvailable()) return true;

    ShowHideBanner(false, false);
    if (PurposeOf(type).freezesRace) services_.clock.SetTimeScale(0.0f);
    // Set before showRewardedVideo, because a result delivered inside that call would be dropped
    // if nothing were pending.
    pending_ = PendingReward{type, std::move(requester)};
    services_.ads.rewardedAdResultCallback = [this](PBRewardedAdResult result) { RewardedAdResultCallback(result); };
    services_.ads.showRewardedVideo();
    return true;
}

void AdManager::RewardedAdResultCallback(PBRewardedAdResult result) {
    // A result with nothing asked for (a service calling twice) has no one to pay.
    if (!pending_) return;
    // Taken out and cleared before any screen step runs, so a step that asks for another advert is
    // not refused and a repeated result pays nothing.
    const PendingReward request = std::move(*pending_);
    pending_.reset();
    switch (result) {
        case PBRewardedAdResult::Finished:
            // Only a finished advert restarts the interstitial wait; a skipped or failed one
            // leaves it running.
            lastAdShowedTime_ = services_.clock.RealtimeSinceStartup();
            Send("rw_ad_completed");
            Send(RewardedEventName(request.type, "_completed"));
            Grant(request.type, request.requester);
            break;
        case PBRewardedAdResult::Skipped:
            Send("rw_ad_skipped");
            Send(RewardedEventName(request.type, "_skipped"));
            NotGranted(request.type, request.requester);
            break;
        case PBRewardedAdResult::Failed:
            Send("rw_ad_failed");
            Send(RewardedEventName(request.type, "_failed"));
            NotGranted(request.type, request.requester);
            break;
    }
    if (settings_.bannerActive && !settings_.isEditorBuild) {
        services_.ads.showBanner();
        ShowBannerArea(true);
    }
}

void AdManager::Grant(RewardedAdsType type, const AdScreensRef& requester) {
    const RewardedPurpose& purpose = PurposeOf(type);
    // The profile is paid even when the screen that asked is gone; only its refresh is skipped.
    if (purpose.upgrade) {
        // Raised by one, for example 4 to 5, before the screen step, so the refreshed buttons can
        // read the new level.
        services_.profile.SetUpgrade(*purpose.upgrade, services_.profile.Upgrade(*purpose.upgrade) + 1);
    }
    AdScreens* screens = requester.Get();
    if (screens) (screens->*purpose.onCompleted)();
    // Without its screen nobody would lift the freeze, and the next scene would stand still.
    if (purpose.freezesRace && !screens && services_.clock.TimeScale() == 0.0f) services_.clock.SetTimeScale(1.0f);
    if (settings_.isEditorBuild) return;
    if (screens && !purpose.grantedEvent.empty()) Send(purpose.grantedEvent);
}

void AdManager::NotGranted(RewardedAdsType type, const AdScreensRef& requester) {
    const RewardedPurpose& purpose = PurposeOf(type);
    // Only a scale of exactly 0 is lifted, so a speed set by other code meanwhile is kept. This
    // comes before the screen step and does not depend on the screen still existing.
    if (purpose.freezesRace && services_.clock.TimeScale() == 0.0f) services_.clock.SetTimeScale(1.0f);
    if (purpose.onNotGranted) {
        if (AdScreens* screens = requester.Get()) (screens->*purpose.onNotGranted)();
    }
}

// --- banner ---

bool AdManager::HasBannerArea() const {
    const AdScreens* screens = screens_.Get();
    return screens && screens->HasBannerArea();
}

void AdManager::ShowBannerArea(bool shown) const {
    if (AdScreens* screens = screens_.Get()) screens->ShowBannerArea(shown);
}

void AdManager::ShowHideBanner(bool show, bool setShow) {
    // The wish is recorded even when the next line returns, which lets LoadBanner apply a choice
    // made before the banner was loaded.
    if (setShow) bannerNeedsToOpen_ = show;
    if (!bannerLoaded_ || settings_.isEditorBuild) return;
    if (!show) {
        ShowBannerArea(false);
        services_.ads.hideBanner();
    } else if (HasBannerArea() && settings_.bannerActive) {
        ShowBannerArea(true);
        services_.ads.showBanner();
    }
}

void AdManager::LoadBanner(const std::string& /*adUnit*/) {
    if (!settings_.bannerActive) return;
    services_.ads.loadBanner();
    // Must be set before ShowHideBanner, which returns early while it is false.
    bannerLoaded_ = true;
    ShowHideBanner(bannerNeedsToOpen_, true);
}

void AdManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        // Leaves the wish unchanged, so regaining focus brings back only a banner that was wanted.
        ShowHideBanner(false, false);
    } else if (bannerNeedsToOpen_) {
        ShowHideBanner(true, false);
    }
}

int AdManager::CalculateBannerHeight(float dotsPerInch) {
    // Example: 320 dots per inch gives 320 / 160 * 54 = 108 pixels; 420 gives 141.75, rounded to
    // 142.
    return static_cast<int>(std::lround(dotsPerInch / kBaselineDotsPerInch * kBannerPoints));
}

void AdManager::forceRefreshBanner(int adId) {
    // An index outside bannerAdUnits, or a missing mediation layer, makes the call do nothing.
    if (!services_.mediation || adId < 0 || adId >= static_cast<int>(settings_.bannerAdUnits.size())) return;
    services_.mediation->RefreshBanner(settings_.bannerAdUnits[static_cast<size_t>(adId)]);
}

// --- mediation analytics ---

void AdManager::BannerClicked(const std::string& /*adUnit*/) { Send("banner_ad_tapped"); }
void AdManager::InterstitialClicked(const std::string& /*adUnit*/) { Send("int_ad_tapped"); }
void AdManager::RewardedClicked(const std::string& /*adUnit*/) { Send("rw_ad_tapped"); }
void AdManager::RewardedShown(const std::string& /*adUnit*/) { Send("rw_ad_impression"); }

}  // namespace game
