#pragma once

#include <array>
#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdScreens.h"
#include "game/economy/RewardedAds.h"
#include "game/economy/UpgradePurchases.h"
#include "game/ui/UiSprite.h"

namespace game {

// The pre-race screen's three upgrade buttons: engine, transmission, and a third that sells
// offline earnings or the engine cooler as the profile's OfflineOrCooler says. Each refresh
// redraws a button from UpgradePurchases and puts the engine and cooler levels into the car at
// once; a press buys (or plays the free offer's advert) and then refreshes all three.
//
// The screen builder makes the widgets and fills the fields; the HUD configures it at start
// from its tuning and refreshes it when the pre-race screen shows (from level 2 on).
class UpgradePanel : public engine::Component, public AdScreens {
public:
    // Buttons in screen order.
    enum Slot { kEngineSlot = 0, kTransmissionSlot = 1, kThirdSlot = 2, kSlotCount = 3 };

    // One button's parts.
    struct ButtonParts {
        engine::Ref<engine::GameObject> button;
        // The coloured inside; its parent's first child is the glow.
        engine::Ref<engine::Image> inside;
        engine::Ref<engine::Image> glow;
        engine::Ref<engine::Text> levelText;
        engine::Ref<engine::Text> costText;
        engine::Ref<engine::GameObject> coinIcon;
        // The button's last child: the kind's badge, or the advert badge on the free offer.
        engine::Ref<engine::Image> badge;
    };

    std::array<ButtonParts, kSlotCount> buttons;
    // The third button's icon and its two title lines.
    engine::Ref<engine::Image> thirdIcon;
    engine::Ref<engine::Text> thirdFirstLine;
    engine::Ref<engine::Text> thirdSecondLine;
    // Inside colour of a button that can be bought.
    engine::Color upgradeButtonInsideColor = engine::Color::FromHex(0xFF5A1F);
    // Badges: [0] the free offer (advert), [1] engine, [2] transmission, [3] offline, [4] cooler.
    std::array<UiSprite, 5> upgradeSprites;
    // The third button's icon: [0] offline earning, [1] cooler.
    std::array<UiSprite, 2> offlineOrCoolerSprites;

    // Where the free offers' adverts come from; unset, the session's ad manager.
    RewardedAds* ads = nullptr;
    // Runs after coins were spent, so the coin counter can count down.
    std::function<void()> onCoinsSpent;

    // Prices and switches from the HUD's tuning.
    void Configure(const UpgradePurchases::Settings& settings);

    // The four refreshes and the one after an upgrade advert.
    void ShowEngineUpgrade();
    void ShowTransmissionUpgrade();
    void ShowOfflineEarning();
    void ShowCoolerUpgrade();
    // Also what the ad manager runs after an upgrade advert has raised a level.
    void ShowAllUpgrades() override;

    // The buttons. The third button's two handlers each hand over to the other when the mode
    // is not theirs, so whichever one a button is bound to, the current mode's runs.
    void HandleEventClickEngineUpgrade();
    void HandleEventClickTransmissionUpgrade();
    void HandleEventClickOfflineEarningUpgrade();
    void HandleEventClickCoolerUpgrade();

    // What the last refresh of a slot showed.
    [[nodiscard]] const UpgradeButtonView& View(Slot slot) const { return views_[slot]; }
    // The kind a slot sells now.
    [[nodiscard]] UpgradeKind KindOf(Slot slot) const;
    // The centre of a slot's button in window pixels, while it shows and can be pressed.
    [[nodiscard]] std::optional<glm::vec2> PressPoint(Slot slot) const;
    [[nodiscard]] const UpgradePurchases& Purchases() const;

private:
    void Refresh(Slot slot, UpgradeKind kind);
    void Apply(Slot slot, UpgradeKind kind, const UpgradeButtonView& view);
    void Press(Slot slot, UpgradeKind kind);
    void PlayPurchase(Slot slot);
    // The car takes the engine or the cooler level shown.
    void PushEngineToCar() const;
    void PushCoolerToCar() const;
    // The car's sparkle, for the kinds that change how it drives.
    void PlayUpgradeParticle(UpgradeKind kind) const;
    void ShowThirdMode(int offlineOrCooler);

    // The pulse of a slot: one chain per button; starting one ends the chain before it, so
    // repeated refreshes never stack pulses.
    void StartPulse(Slot slot);
    void PulseStep(Slot slot, unsigned generation);
    void StopPulse(Slot slot);

    // Made on the first use, over this world's profile and analytics.
    [[nodiscard]] UpgradePurchases& Rules();
    mutable std::optional<UpgradePurchases> purchases_;
    std::array<UpgradeButtonView, kSlotCount> views_{};
    std::array<unsigned, kSlotCount> pulseGeneration_{};
    std::array<engine::TweenHandle, kSlotCount> pulseTween_{};
    // The inside's colour for the state shown; a new state replaces the tint under way.
    std::array<engine::TweenHandle, kSlotCount> stateTint_{};
    void TintInside(Slot slot, const engine::Color& color);
};

}  // namespace game
