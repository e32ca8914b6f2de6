#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "game/ads/AdScreens.h"
#include "game/ads/AdSettings.h"
#include "game/ads/RewardedAdsType.h"
#include "game/publisher/PBRewardedAdResult.h"

namespace game {

class AdClock;
class AdMediation;
class AdProfile;
class Oskalo;
class AttributionTracker;
class PBAdvertisementManager;

// The game's one contact with advertising: it paces interstitials, asks for rewarded adverts on
// behalf of the screens and routes each result back to the screen that asked, keeps the banner
// shown or hidden, turns the mediation layer's events into analytics and reports the level
// milestones for attribution.
//
// One instance lives for the whole run (in the session, across scene loads), so the pacing
// clock is not reset by every race. Each race scene attaches its screens when it is built.
//
// Where the publisher's flow could misroute a reward, this one does not:
// - one rewarded advert at a time: a request while one is showing is refused, so a result
//   always belongs to the purpose that asked;
// - a reward goes to the screen that asked, and only while that screen exists;
// - "int_ad_impression" is sent when the interstitial is reported shown, not when asked for;
// - the events that say a reward was granted are sent only when it was.
class AdManager {
public:
    struct Services {
        AdProfile& profile;
        AdClock& clock;
        PBAdvertisementManager& ads;
        Oskalo* analytics = nullptr;
        AdMediation* mediation = nullptr;
        AttributionTracker* attribution = nullptr;
    };

    // Creation: sets the time scale, hands the units to the advertising service and subscribes
    // to the mediation layer's events (none of that in a development build).
    AdManager(Services services, AdSettings settings);
    ~AdManager();
    AdManager(const AdManager&) = delete;
    AdManager& operator=(const AdManager&) = delete;

    // A race scene started with these screens: they hold the banner placeholder and receive
    // the rewards they ask for. Reports the attribution milestone of levels 10, 20 and 30, the
    // first time a scene of that level starts in this run.
    void OnSceneStarted(AdScreensRef screens);

    void ShowInterstitial(bool decreaseLevelForEvent);
    // Asks for a rewarded advert for `requester` (the attached screens when empty). Returns
    // false, doing nothing, while another rewarded advert is still showing.
    bool ShowRewarded(RewardedAdsType type, AdScreensRef requester = {});
    void RewardedAdResultCallback(PBRewardedAdResult result);
    void ShowHideBanner(bool show, bool setShow);
    void OnApplicationFocus(bool focused);

    // Mediation events.
    void LoadBanner(const std::string& adUnit);
    void OnInterstitialShownEvent(const std::string& adUnit);
    void BannerClicked(const std::string& adUnit);
    void InterstitialClicked(const std::string& adUnit);
    void RewardedClicked(const std::string& adUnit);
    void RewardedShown(const std::string& adUnit);

    // Banner height in pixels for a screen of `dotsPerInch`: 54 density-independent points.
    [[nodiscard]] static int CalculateBannerHeight(float dotsPerInch);
    void forceRefreshBanner(int adId);

    [[nodiscard]] const AdSettings& Settings() const { return settings_; }
    [[nodiscard]] RewardedAdsType rewardedAdsType() const { return rewardedAdsType_; }
    [[nodiscard]] bool RewardedPending() const { return pending_.has_value(); }
    [[nodiscard]] double mLastAdShowedTime() const { return lastAdShowedTime_; }
    [[nodiscard]] bool mBannerLoaded() const { return bannerLoaded_; }
    [[nodiscard]] bool mIsBannerNeedsToOpen() const { return bannerNeedsToOpen_; }

    // "rw_" + the purpose's name + suffix ("_tapped", "_completed", "_skipped", "_failed").
    [[nodiscard]] static std::string RewardedEventName(RewardedAdsType type, std::string_view suffix);

private:
    struct PendingReward {
        RewardedAdsType type;
        AdScreensRef requester;
    };

    void Send(std::string_view name, int level) const;
    void Send(std::string_view name) const;
    void Grant(RewardedAdsType type, const AdScreensRef& requester);
    void NotGranted(RewardedAdsType type, const AdScreensRef& requester);
    void ShowBannerArea(bool shown) const;
    [[nodiscard]] bool HasBannerArea() const;

    Services services_;
    AdSettings settings_;
    AdScreensRef screens_;
    RewardedAdsType rewardedAdsType_ = RewardedAdsType::SHOP_MONEY;
    std::optional<PendingReward> pending_;
    // Level the impression event carries once the interstitial asked for is shown.
    std::optional<int> impressionLevel_;
    // Real seconds at the last interstitial shown or rewarded advert completed.
    double lastAdShowedTime_ = 0.0;
    std::array<bool, kMilestoneLevels.size()> milestoneTracked_{};
    bool bannerLoaded_ = false;
    bool bannerNeedsToOpen_ = false;
};

}  // namespace game
