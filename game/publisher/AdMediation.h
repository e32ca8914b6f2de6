#pragma once

#include <functional>
#include <string>

namespace game {

// The ad-mediation layer under the advertising service: it tells the game when its SDK is
// ready and when adverts were shown or clicked (each with the advertising unit concerned), and
// refreshes a banner unit on request. One subscriber per event: the ad manager, which lives
// for the whole run and subscribes once.
class AdMediation {
public:
    using UnitEvent = std::function<void(const std::string& adUnit)>;

    UnitEvent onSdkInitialized;
    UnitEvent onInterstitialShown;
    UnitEvent onInterstitialClicked;
    UnitEvent onRewardedVideoShown;
    UnitEvent onRewardedVideoClicked;
    UnitEvent onAdClicked;

    virtual ~AdMediation() = default;
    virtual void RefreshBanner(const std::string& adUnit) { lastRefreshedBanner = adUnit; }

    // Raised by the advertising service that sits on this layer.
    static void Raise(const UnitEvent& event, const std::string& adUnit) {
        if (event) event(adUnit);
    }

    std::string lastRefreshedBanner;
};

}  // namespace game
