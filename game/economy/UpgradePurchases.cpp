/*
 * Works out what an upgrade button shows and carries out its presses against the profile. Refresh
 * combines the level, the balance and the scene's press count into a view, and remembers whether
 * the next press plays an advert. Press follows that remembered flag instead of choosing the state
 * again, so a button needs a Refresh after its level, the coins or its press count change.
 */
#include "game/economy/UpgradePurchases.h"

#include <algorithm>
#include <utility>

#include "game/economy/ProfileExchange.h"
#include "game/economy/RewardedAds.h"
#include "game/profile/Profile.h"
#include "game/publisher/Oskalo.h"
#include "game/publisher/Params.h"

namespace game {

UpgradeButtonView UpgradePurchases::Refresh(UpgradeKind kind) {
    const UpgradeKindInfo& info = UpgradeInfo(kind);
    const int level = (profile_->*info.level)();
    UpgradeButtonView view;
    view.cost = settings_.prices.Price(kind, level);
    view.state =
        ChooseUpgradeButtonState(level, info.maxLevel, profile_->TotalCoin(), view.cost, presses_[Index(kind)]);
    view.levelCaption = UpgradeLevelCaption(kind, view.state, level, settings_.cooler);
    view.priceCaption = UpgradePriceCaption(view.state, view.cost);
    playsAdvert_[Index(kind)] = view.state == UpgradeButtonState::FreeOffer;
    if (view.state == UpgradeButtonState::FreeOffer) isUpgradeClicked_ = false;
    return view;
}

bool UpgradePurchases::Pulses(UpgradeKind kind, const UpgradeButtonView& view, int levelStatus) const {
    if (view.state == UpgradeButtonState::FreeOffer) return true;
    return kind != UpgradeKind::OfflineEarning && levelStatus == 0 && view.state == UpgradeButtonState::Affordable;
}

UpgradePurchases::PressResult UpgradePurchases::Press(UpgradeKind kind, RewardedAds& ads,
                                                      std::function<void()> onAdGranted) {
    const UpgradeKindInfo& info = UpgradeInfo(kind);
    // Counted before the outcome is known, so a refused press counts too. The offer needs a count
    // of exactly 1; a second press makes it 2, and later refreshes no longer offer the advert.
    if (settings_.rewardAdAfterUpgrade) ++presses_[Index(kind)];
    isUpgradeClicked_ = true;
    const int level = (profile_->*info.level)();
    if (playsAdvert_[Index(kind)]) {
        // The grant may come after this object is gone (a reload while the advert plays): it
        // writes through the profile it was given, which outlives every scene.
        ads.ShowRewarded(info.adType, [profile = profile_, kind, granted = std::move(onAdGranted)] {
            // The level is read again when the reward arrives, so a level gained while the advert
            // played is kept, and the cap holds against the current value.
            const UpgradeKindInfo& grantedKind = UpgradeInfo(kind);
            (profile->*grantedKind.setLevel)(std::min((profile->*grantedKind.level)() + 1, grantedKind.maxLevel));
            if (granted) granted();
        });
        // Carries the level read before the advert was requested, whereas the purchase event below
        // reports the level just reached.
        analytics_->Event(info.adEvent, profile_->Level(), Params::New().Set("upgradeLevel", level));
        return PressResult::AdRequested;
    }
    const int cost = settings_.prices.Price(kind, level);
    const int coins = profile_->TotalCoin();
    // A button shows MAX and cannot be pressed there; a press that arrives anyway buys nothing.
    if (coins < cost || level >= info.maxLevel) return PressResult::Refused;
    // The check above keeps the new balance from going negative. With 120 coins and a price of 70
    // at level 1, this writes 50 coins and level 2.
    BuyUpgrade(*profile_, coins - cost, info.levelId, level + 1);
    analytics_->Event(info.purchaseEvent, profile_->Level(),
                      Params::New().Set(std::string(info.purchaseParameter), level + 1));
    return PressResult::Bought;
}

void UpgradePurchases::GrantLevel(UpgradeKind kind) {
    const UpgradeKindInfo& info = UpgradeInfo(kind);
    (profile_->*info.setLevel)(std::min((profile_->*info.level)() + 1, info.maxLevel));
}

}  // namespace game
