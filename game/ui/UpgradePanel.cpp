/*
 * Drives the three upgrade buttons, with UpgradePurchases deciding and this code painting. A Show
 * method has Refresh fetch a button's view from the rules, keep it in views_, start a pulse if one
 * is due and paint the view through Apply; the engine and cooler ones then update the car as well.
 * A press goes to the same rules, and a bought level plays a flash whose end refreshes all the
 * buttons. The third slot holds one of two upgrades, chosen by the profile's OfflineOrCooler.
 * Tweens outlive the calls that start them, so each slot keeps its running tint and pulse, plus a
 * generation number that retires old pulse chains.
 */
#include "game/ui/UpgradePanel.h"

#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/RewardedAdsRoad.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/ui/Widgets.h"
#include "game/vehicle/Player.h"

// Sections: set-up · refreshes · states · presses · pulses.

namespace game {
namespace {

const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
// The flash of a bought level.
const engine::Color kBoughtFlash{0.74f, 0.38f, 1.0f, 1.0f};

// Seconds.
constexpr float kStateTintSeconds = 1.0f;
constexpr float kLevelShakeSeconds = 0.3f;
constexpr float kLevelShakeStrength = 120.0f;
constexpr int kLevelShakeVibrato = 20;
constexpr float kLevelShakeRandomness = 90.0f;
constexpr float kPriceTypeSeconds = 0.5f;
constexpr float kBoughtGlowScale = 1.05f;
constexpr float kBoughtGlowSeconds = 0.7f;
constexpr float kBoughtFlashSeconds = 0.5f;
constexpr float kBoughtBackSeconds = 0.3f;
constexpr int kBoughtVibrationMs = 50;
constexpr float kPulseAlpha = 0.5f;
constexpr float kPulseAlphaSeconds = 0.3f;
// Four passes of 0.3 s take the inside down, up, down and up again in 1.2 s. The glow's 0.45 s
// fade follows, so one round of the pulse lasts 1.65 s.
constexpr int kPulseAlphaLoops = 4;
constexpr float kPulseGlowScale = 1.1f;
constexpr float kPulseGlowScaleSeconds = 0.4f;
constexpr float kPulseGlowFadeSeconds = 0.45f;

// Drive factor of the engine upgrade: 80 % of the car's force, one point more per level.

struct ThirdMode {
    // Index into offlineOrCoolerSprites.
    int sprite;
    const char* firstLine;
    const char* secondLine;
};
// By OfflineOrCooler.
constexpr ThirdMode kThirdModes[2] = {{0, "OFFLINE", "EARNING"}, {1, "ENGINE", "COOLER"}};

// Null both when the object is gone and when it carries no button, so callers need a single check.
engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponent<engine::Button>() : nullptr;
}

void SetInteractable(const UpgradePanel::ButtonParts& parts, bool interactable) {
    if (engine::Button* button = ButtonOf(parts.button)) button->SetInteractable(interactable);
}

// The two lambdas hold the image by reference, so the tween must not outlive it; the link to the
// image is what ties their lifetimes together.
engine::TweenHandle TintTo(engine::Image& image, const engine::Color& color, float seconds) {
    return engine::Tweens::Tint([&image] { return image.color; }, [&image](engine::Color c) { image.color = c; }, color,
                                seconds, engine::TweenLink(image));
}

engine::TweenHandle FadeTo(engine::Image& image, float alpha, float seconds) {
    return engine::Tweens::Fade([&image] { return image.color; }, [&image](engine::Color c) { image.color = c; }, alpha,
                                seconds, engine::TweenLink(image));
}

}  // namespace

// --- set-up ---

void UpgradePanel::Configure(const UpgradePurchases::Settings& settings) {
    GameSession& session = Session(*this);
    // Replaces rules that already exist, so anything the old object had tracked, such as whether
    // an upgrade was clicked, starts afresh.
    purchases_.emplace(settings, session.profile, session.analytics);
}

// Builds the rules with default settings on first use if Configure has not run, so no caller here
// depends on that order. A later Configure still takes over.
UpgradePurchases& UpgradePanel::Rules() {
    if (!purchases_) {
        GameSession& session = Session(*this);
        purchases_.emplace(UpgradePurchases::Settings{}, session.profile, session.analytics);
    }
    return *purchases_;
}

// The cast lets a const caller trigger that first build. It relies on the panel object itself not
// being declared const.
const UpgradePurchases& UpgradePanel::Purchases() const { return const_cast<UpgradePanel*>(this)->Rules(); }

UpgradeKind UpgradePanel::KindOf(Slot slot) const {
    switch (slot) {
        case kEngineSlot: return UpgradeKind::Engine;
        case kTransmissionSlot: return UpgradeKind::Transmission;
        case kThirdSlot:
        case kSlotCount: break;
    }
    // Looked up at each call, because the third button's kind follows the profile and can differ
    // from one call to the next.
    return ThirdButtonKind(Session(*this).profile.OfflineOrCooler());
}

std::optional<glm::vec2> UpgradePanel::PressPoint(Slot slot) const {
    // Only a button: a panel without one is never pressable here.
    const engine::GameObject* o = buttons[slot].button.Get();
    if (!o || !o->GetComponent<engine::Button>()) return std::nullopt;
    return widgets::PressPoint(o);
}

// --- refreshes ---

void UpgradePanel::ShowEngineUpgrade() {
    Refresh(kEngineSlot, UpgradeKind::Engine);
    PushEngineToCar();
}

void UpgradePanel::ShowTransmissionUpgrade() { Refresh(kTransmissionSlot, UpgradeKind::Transmission); }

void UpgradePanel::ShowOfflineEarning() {
    // The profile decides which upgrade is shown, not the method called: with 1 stored this hands
    // over to the cooler, and ShowCoolerUpgrade with 0 stored hands back. Each accepts just one
    // value, so the exchange ends only for 0 or 1.
    if (Session(*this).profile.OfflineOrCooler() != 0) {
        ShowCoolerUpgrade();
        return;
    }
    ShowThirdMode(0);
    Refresh(kThirdSlot, UpgradeKind::OfflineEarning);
}

void UpgradePanel::ShowCoolerUpgrade() {
    if (Session(*this).profile.OfflineOrCooler() != 1) {
        ShowOfflineEarning();
        return;
    }
    ShowThirdMode(1);
    Refresh(kThirdSlot, UpgradeKind::Cooler);
    PushCoolerToCar();
}

void UpgradePanel::ShowAllUpgrades() {
    ShowEngineUpgrade();
    ShowTransmissionUpgrade();
    // Covers the cooler as well, since this call hands over when the profile says so.
    ShowOfflineEarning();
}

void UpgradePanel::ShowThirdMode(int offlineOrCooler) {
    // Any value other than 1 selects the offline entry, which keeps the index inside the two-entry
    // table.
    const ThirdMode& mode = kThirdModes[offlineOrCooler == 1 ? 1 : 0];
    if (engine::Image* icon = thirdIcon.Get()) offlineOrCoolerSprites[static_cast<size_t>(mode.sprite)].ApplyTo(*icon);
    if (engine::Text* first = thirdFirstLine.Get()) first->text = mode.firstLine;
    if (engine::Text* second = thirdSecondLine.Get()) second->text = mode.secondLine;
}

void UpgradePanel::Refresh(Slot slot, UpgradeKind kind) {
    const UpgradeButtonView view = Rules().Refresh(kind);
    views_[slot] = view;
    // The pulse is decided from the same view that is painted below, so the two agree. StartPulse
    // retires the slot's earlier chain, so repeated refreshes do not stack pulses.
    if (Rules().Pulses(kind, view, Session(*this).profile.LevelStatus())) StartPulse(slot);
    Apply(slot, kind, view);
}

void UpgradePanel::PushEngineToCar() const {
    Player* car = Race(*this).player.Get();
    // There may be no car in the race yet; the button has been refreshed by then, and only the
    // push is skipped.
    if (!car) return;
    car->ApplyEngineUpgrade();
}

void UpgradePanel::PlayUpgradeParticle(UpgradeKind kind) const {
    if (!UpgradeInfo(kind).playsParticle) return;
    const Player* car = Race(*this).player.Get();
    // A missing car and a car without the effect both end up as null here, and nothing plays.
    if (engine::ParticleSystem* sparkle = car ? car->effects.upgradeParticle.Get() : nullptr) sparkle->Play();
}

void UpgradePanel::PushCoolerToCar() const {
    Player* car = Race(*this).player.Get();
    if (!car) return;
    car->ApplyCoolerUpgrade();
}

// --- states ---

void UpgradePanel::Apply(Slot slot, UpgradeKind kind, const UpgradeButtonView& view) {
    const ButtonParts& parts = buttons[slot];
    engine::Text* levelText = parts.levelText.Get();
    engine::Text* costText = parts.costText.Get();
    // The badge belonging to this kind of upgrade, as opposed to entry 0, which is put on for a
    // free offer.
    const UiSprite& ownBadge = upgradeSprites[static_cast<size_t>(UpgradeInfo(kind).badgeSprite)];

    switch (view.state) {
        case UpgradeButtonState::Maxed:
            SetInteractable(parts, false);
            TintInside(slot, kGrey);
            if (levelText) levelText->text = view.levelCaption;
            if (costText) {
                costText->text = view.priceCaption;
                // Without its coin the word sits in the middle.
                if (auto* rect = costText->gameObject().GetComponent<engine::RectTransform>())
                    rect->anchoredPosition.x = 0.0f;
            }
            if (engine::GameObject* coin = parts.coinIcon.Get()) coin->SetActive(false);
            break;
        case UpgradeButtonState::Affordable:
            SetInteractable(parts, true);
            TintInside(slot, upgradeButtonInsideColor);
            if (levelText) {
                // The new level appears only when the 0.3 s shake ends. By then the text may be
                // gone and the view, a local of Refresh, certainly is, so the callback holds a
                // reference to the one and a copy of the other's caption.
                const engine::Ref<engine::Text> caption(levelText);
                engine::Tweens::ShakeRotation(levelText->transform(), kLevelShakeSeconds, kLevelShakeStrength,
                                              kLevelShakeVibrato, kLevelShakeRandomness, true)
                    .OnComplete([caption, text = view.levelCaption] {
                        if (engine::Text* t = caption.Get()) t->text = text;
                    });
            }
            if (costText) {
                const engine::Ref<engine::Text> price(costText);
                // The price changes over half a second, starting from whatever the text reads at
                // the time, so both lambdas check that the text still exists.
                engine::Tweens::Text([price] { return price ? price->text : std::string(); },
                                     [price](const std::string& s) {
                                         if (engine::Text* t = price.Get()) t->text = s;
                                     },
                                     view.priceCaption, kPriceTypeSeconds, engine::TweenLink(*costText), true,
                                     engine::ScrambleMode::Numerals);
            }
            break;
        case UpgradeButtonState::FreeOffer:
            if (levelText) levelText->text = view.levelCaption;
            if (costText) costText->text = view.priceCaption;
            if (engine::Image* badge = parts.badge.Get()) upgradeSprites[0].ApplyTo(*badge);
            break;
        case UpgradeButtonState::Unaffordable:
            SetInteractable(parts, false);
            TintInside(slot, kGrey);
            if (levelText) levelText->text = view.levelCaption;
            if (costText) costText->text = view.priceCaption;
            if (engine::Image* badge = parts.badge.Get()) ownBadge.ApplyTo(*badge);
            break;
    }
}

void UpgradePanel::TintInside(Slot slot, const engine::Color& color) {
    // The slot's earlier tint is stopped first, otherwise two tweens would write the same colour.
    // The new one starts from the colour reached so far, so a button caught halfway to grey turns
    // back without a jump.
    stateTint_[slot].Kill();
    if (engine::Image* inside = buttons[slot].inside.Get())
        stateTint_[slot] = TintTo(*inside, color, kStateTintSeconds);
}

// --- presses ---

void UpgradePanel::HandleEventClickEngineUpgrade() { Press(kEngineSlot, UpgradeKind::Engine); }
void UpgradePanel::HandleEventClickTransmissionUpgrade() { Press(kTransmissionSlot, UpgradeKind::Transmission); }

void UpgradePanel::HandleEventClickOfflineEarningUpgrade() {
    // Follows the same rule as ShowOfflineEarning: the stored mode picks the upgrade that is
    // bought, so a press matches the button's face even if the other handler was wired to it.
    if (Session(*this).profile.OfflineOrCooler() != 0) {
        HandleEventClickCoolerUpgrade();
        return;
    }
    Press(kThirdSlot, UpgradeKind::OfflineEarning);
}

void UpgradePanel::HandleEventClickCoolerUpgrade() {
    if (Session(*this).profile.OfflineOrCooler() != 1) {
        HandleEventClickOfflineEarningUpgrade();
        return;
    }
    Press(kThirdSlot, UpgradeKind::Cooler);
}

void UpgradePanel::Press(Slot slot, UpgradeKind kind) {
    const engine::Ref<UpgradePanel> self(this);
    RewardedAdsRoad adverts(*this, ads, AdScreensRef::Of(*this));
    // The callback can run after this method has returned, so it holds a reference that is checked
    // and not the bare this. It refreshes the buttons itself, because the code below handles only
    // a purchase that completes within the call.
    const auto result = Rules().Press(kind, *adverts, [self, kind] {
        UpgradePanel* panel = self.Get();
        if (!panel) return;
        panel->ShowAllUpgrades();
        panel->PlayUpgradeParticle(kind);
    });
    // Every other result stops here: no coins were spent, so there is no balance to announce and
    // no flash to play.
    if (result != UpgradePurchases::PressResult::Bought) return;
    if (onCoinsSpent) onCoinsSpent();
    PlayUpgradeParticle(kind);
    PlayPurchase(slot);
    Session(*this).haptics.Vibrate(kBoughtVibrationMs);
}

void UpgradePanel::PlayPurchase(Slot slot) {
    const ButtonParts& parts = buttons[slot];
    // Off for the length of the flash, so a second press cannot land before the buttons show the
    // new level and price.
    SetInteractable(parts, false);
    if (engine::Image* glow = parts.glow.Get()) {
        // An earlier run leaves the glow enlarged and transparent, at scale 1.05 or 1.1 and alpha
        // 0, so both are reset or nothing would be seen this time.
        glow->transform().SetLocalScale(glm::vec3(1.0f));
        glow->color = engine::Color::white;
        engine::Tweens::Scale(glow->transform(), kBoughtGlowScale, kBoughtGlowSeconds);
        FadeTo(*glow, 0.0f, kBoughtGlowSeconds);
    }
    engine::Image* inside = parts.inside.Get();
    // Without an inside image there is no flash whose end could refresh the buttons, so that
    // happens at once.
    if (!inside) {
        ShowAllUpgrades();
        return;
    }
    const engine::Ref<UpgradePanel> self(this);
    const engine::Ref<engine::Image> insideRef(inside);
    stateTint_[slot].Kill();
    // Stored as the slot's tint so that a later tint can replace it. The panel and the image are
    // both checked at the end, since either may be gone after half a second.
    stateTint_[slot] = TintTo(*inside, kBoughtFlash, kBoughtFlashSeconds).OnComplete([self, insideRef, slot] {
        UpgradePanel* panel = self.Get();
        engine::Image* image = insideRef.Get();
        if (!panel || !image) return;
        TintTo(*image, panel->upgradeButtonInsideColor, kBoughtBackSeconds);
        // Switched on before the refresh, which has the last word: if the level just bought was
        // the final one, or the next costs too much, Apply turns the button off again.
        SetInteractable(panel->buttons[slot], true);
        panel->ShowAllUpgrades();
    });
}

// --- pulses ---

void UpgradePanel::StartPulse(Slot slot) {
    // Stopping comes first even when no new pulse follows, so a chain left from before a press
    // ends here. If the generation was 4, it becomes 5 and the new chain carries 5, while
    // callbacks still holding 4 give up.
    StopPulse(slot);
    if (Rules().IsUpgradeClicked()) return;
    PulseStep(slot, pulseGeneration_[slot]);
}

void UpgradePanel::StopPulse(Slot slot) {
    // Raised before the kill, because completing the tween runs its callback: with the old number
    // still current, that callback would start the glow and carry the chain on.
    ++pulseGeneration_[slot];
    // Completed rather than cut, so the inside is left at its own alpha (the yoyo's even loop
    // count ends where it began); the stale chain's next link sees the new generation and stops.
    pulseTween_[slot].Kill(true);
}

void UpgradePanel::PulseStep(Slot slot, unsigned generation) {
    engine::Image* inside = buttons[slot].inside.Get();
    // One round of the pulse: the inside blinks, the glow swells and fades, and the next round
    // begins. A missing inside ends the chain here, as does a press.
    if (!inside || Rules().IsUpgradeClicked()) return;
    const engine::Ref<UpgradePanel> self(this);
    // A chain asks at every link whether it is still the slot's chain and whether a press has
    // stopped the pulses since.
    auto current = [self, slot, generation]() -> UpgradePanel* {
        UpgradePanel* panel = self.Get();
        if (!panel || panel->pulseGeneration_[slot] != generation || panel->Rules().IsUpgradeClicked()) return nullptr;
        return panel;
    };
    pulseTween_[slot] = FadeTo(*inside, kPulseAlpha, kPulseAlphaSeconds)
                            .SetLoops(kPulseAlphaLoops, engine::LoopType::Yoyo)
                            .OnComplete([current, slot, generation] {
                                UpgradePanel* panel = current();
                                engine::Image* glow = panel ? panel->buttons[slot].glow.Get() : nullptr;
                                // Null when the chain is stale or when the slot has no glow; in
                                // both cases the pulse ends after the blink.
                                if (!glow) return;
                                glow->transform().SetLocalScale(glm::vec3(1.0f));
                                glow->color = engine::Color::white;
                                engine::Tweens::Scale(glow->transform(), kPulseGlowScale, kPulseGlowScaleSeconds);
                                // Takes the place of the finished blink in pulseTween_, so
                                // StopPulse reaches whichever half of the round is running.
                                panel->pulseTween_[slot] =
                                    FadeTo(*glow, 0.0f, kPulseGlowFadeSeconds).OnComplete([current, slot, generation] {
                                        // The next round starts from a tween's completion about
                                        // 1.65 s later and not from a nested call, so the chain
                                        // can repeat indefinitely without the stack growing.
                                        if (UpgradePanel* again = current()) again->PulseStep(slot, generation);
                                    });
                            });
}

}  // namespace game
