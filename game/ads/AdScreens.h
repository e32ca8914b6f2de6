#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace game {

// What the ad manager can ask of the screens of a race scene: the rewards of rewarded adverts,
// the way back after a refused continue, and the banner's placeholder. The heads-up display
// and the shop implement the parts they own; the rest do nothing.
class AdScreens {
public:
    virtual ~AdScreens() = default;

    virtual void ShopWatchAdRewardTrigger() {}
    virtual void WatchAdsX3RewardTrigger() {}
    virtual void WatchAdsSpeedUpRewardTrigger() {}
    virtual void ExplodePanelRewardedTrigger() {}
    virtual void NitroLaunchAdsRewardTrigger() {}
    virtual void NitroGameplayAdsRewardTrigger() {}
    virtual void NewCarClaimRewardTrigger() {}
    // An upgrade level was raised by an advert: refresh the upgrade buttons.
    virtual void ShowAllUpgrades() {}
    // The continue advert was skipped or failed: the level restarts.
    virtual void ExplodedPanelOpenerAfterSkippedAds() {}

    // The placeholder the banner covers; false when this screen has none.
    [[nodiscard]] virtual bool HasBannerArea() const { return false; }
    virtual void ShowBannerArea(bool /*shown*/) {}
};

// A weak handle on screens: a reward for a screen that has since been destroyed (its scene was
// reloaded while the advert played) is dropped instead of reaching a dead object or the next
// scene's screen.
class AdScreensRef {
public:
    AdScreensRef() = default;
    AdScreensRef(AdScreens* screens, std::weak_ptr<engine::Lifetime> life)
        : screens_(screens), life_(std::move(life)) {}
    // A scene component that is also AdScreens.
    template <class C>
    [[nodiscard]] static AdScreensRef Of(C& component) {
        return AdScreensRef(&component, component.LifetimeToken());
    }

    [[nodiscard]] AdScreens* Get() const {
        const auto life = life_.lock();
        return life && life->alive ? screens_ : nullptr;
    }

private:
    AdScreens* screens_ = nullptr;
    std::weak_ptr<engine::Lifetime> life_;
};

}  // namespace game
