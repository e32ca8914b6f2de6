#pragma once

#include <array>
#include <functional>

#include "game/economy/UpgradeButton.h"
#include "game/economy/UpgradeKind.h"
#include "game/economy/UpgradePrices.h"

namespace game {

class Oskalo;
class Profile;
class RewardedAds;

// The rules behind the three upgrade buttons of one pre-race screen: what each button shows,
// and what a press does to the profile. It keeps what belongs to the scene (presses counted for
// the free offer, which buttons play an advert, whether the pulses were stopped) and reads and
// writes the levels and the coins in the profile. The screen draws what it says.
class UpgradePurchases {
public:
    enum class PressResult {
        Refused,      // too few coins or already at the last level; only the press was counted
        AdRequested,  // the free offer's advert was asked for; the level rises when it is watched
        Bought,       // coins taken, level raised, purchase event sent
    };

    struct Settings {
        UpgradePrices prices = UpgradePrices::Defaults();
        CoolerTerms cooler;
        // Tuning "rewardAdAfterUpgrade": presses are counted only with it, so no free offer without.
        bool rewardAdAfterUpgrade = false;
    };

    UpgradePurchases(Settings settings, Profile& profile, Oskalo& analytics)
        : settings_(settings), profile_(&profile), analytics_(&analytics) {}

    // A refresh of a button: its state, captions and price. Entering the free offer arms the
    // button's advert and lets the pulses run again; any other state disarms it, so a player
    // who can pay is never sent to an advert.
    UpgradeButtonView Refresh(UpgradeKind kind);
    // Whether a refresh that shows `view` starts the button's pulse: the free offer always;
    // otherwise only before a race was won (LevelStatus 0), while affordable. Offline earning
    // pulses only for its free offer.
    [[nodiscard]] bool Pulses(UpgradeKind kind, const UpgradeButtonView& view, int levelStatus) const;

    // One press. `onAdGranted` runs after the advert's level was granted (the screen refreshes).
    PressResult Press(UpgradeKind kind, RewardedAds& ads, std::function<void()> onAdGranted = {});
    // The advert's reward: one level more, never past the kind's last.
    void GrantLevel(UpgradeKind kind);

    // Set by every press; a pulse chain stops at the next step once it is set.
    [[nodiscard]] bool IsUpgradeClicked() const { return isUpgradeClicked_; }
    [[nodiscard]] bool PlaysAdvert(UpgradeKind kind) const { return playsAdvert_[Index(kind)]; }
    [[nodiscard]] const Settings& settings() const { return settings_; }

private:
    static size_t Index(UpgradeKind kind) { return static_cast<size_t>(kind); }

    Settings settings_;
    Profile* profile_;
    Oskalo* analytics_;
    std::array<int, kUpgradeKindCount> presses_{};
    std::array<bool, kUpgradeKindCount> playsAdvert_{};
    bool isUpgradeClicked_ = false;
};

}  // namespace game
