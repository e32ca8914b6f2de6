/*
 * Carries a race from its outcome to the reload that starts the next one. Complete settles the
 * level number and the buttons at once; Delay then waits and opens the panel, or first gives way
 * to a new-car offer whose closing opens it. The buttons pay out or reset the profile, lock each
 * other, and end in ReloadRace, directly or through a timed routine. What must outlast the reload
 * is written to the profile beforehand. isOtherPanelOnComplete is shared by Delay and
 * NewCarPanelClosed and tells which of them opens the result panel.
 */
#include "game/ui/ResultCard.h"

#include <cassert>
#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/ProfileLimits.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSession.h"
#include "game/publisher/Params.h"
#include "engine/core/Random.h"
#include "game/economy/CarOwnership.h"
#include "game/economy/NewCarOffer.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/track/LevelManager.h"
#include "game/ui/HUD.h"
#include "game/ui/NewCarPanel.h"
#include "game/ui/Widgets.h"
#include "game/ui/RaceReadouts.h"
#include "game/vehicle/Player.h"
#include "game/ui/NitroScreen.h"

// Sections: tables · events · the outcome and the panel · buttons and rewards · the ad
// placement · hooks of later screens.

namespace game {
namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Seconds of scaled time.
constexpr float kNewCarOfferAfter = 0.5f;
constexpr float kResultPanelAfter = 1.75f;
constexpr float kReloadAfterPayout = 1.6f;
constexpr float kReloadAfterInterstitial = 0.3f;
constexpr int kResultPanelVibrationMs = 200;
// These two counts go to SendImage and the coin flight; the sum paid is worked out from
// LevelMoney.
constexpr int kSinglePrizeCoins = 10;
constexpr int kTriplePrizeCoins = 34;
constexpr int kPrizeFactorOfAds = 3;

const engine::Color kWinTitle = engine::Color::FromHex(0xFFC83D);
const engine::Color kLossTitle = engine::Color::FromHex(0xFF3B30);

// The first child's text of a panel or button: where the prize figures are written.
engine::Text* FirstChildText(const engine::Ref<engine::GameObject>& holder) {
    engine::GameObject* o = holder.Get();
    if (!o || o->transform().ChildCount() == 0) return nullptr;
    return o->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
}

// A holder that is unset or has no Button is passed over.
void SetInteractable(const engine::Ref<engine::GameObject>& button, bool interactable) {
    engine::GameObject* o = button.Get();
    if (auto* b = o ? o->GetComponent<engine::Button>() : nullptr) b->SetInteractable(interactable);
}

// Made non-interactable by an earlier press.
bool Locked(const engine::Ref<engine::GameObject>& button) {
    const engine::GameObject* o = button.Get();
    // A missing button counts as not locked, so a handler that asks here still goes ahead without
    // one.
    const auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && !b->Interactable();
}

// Stricter than Locked about the object, which must exist and be active along with its parents. An
// object without a Button component still counts as pressable.
bool Pressable(const engine::Ref<engine::GameObject>& button) {
    const engine::GameObject* o = button.Get();
    if (!o || !o->ActiveInHierarchy()) return false;
    const auto* b = o->GetComponent<engine::Button>();
    return !b || b->Interactable();
}

}  // namespace

// Without a player the prize is 0, so a payout then adds nothing.
int ResultCard::LevelMoney() const {
    const Player* player = Race(*this).player.Get();
    return player ? player->levelMoney : 0;
}

const HUD& ResultCard::Hud() const {
    // The HUD sits on the same canvas and starts first: its tuning is read by now.
    const HUD* hud = GetComponent<HUD>();
    assert(hud && "a screen is built beside the HUD on its canvas");
    return *hud;
}

// --- events ---

void ResultCard::Awake() {
    Race(*this).events.Subscribe(*this, [this](const RaceEvent& event) { OnRaceEvent(event); });
}

void ResultCard::OnRaceEvent(const RaceEvent& event) {
    // A loss settles the outcome and starts the wait for the panel together. A win settles the
    // outcome at once, but the wait begins when the car has come to rest.
    switch (event.kind) {
        case RaceEventKind::Won: Complete(true); break;
        case RaceEventKind::Lost:
            Complete(false);
            StartRoutine(Delay(false));
            break;
        case RaceEventKind::CameToRest: StartRoutine(Delay(true)); break;
        default: break;
    }
}

// --- the outcome and the panel ---

void ResultCard::Start() { SetActive(victoryPanel, false); }

void ResultCard::Complete(bool victoryOrFail) {
    if (RaceReadouts* readouts = Hud().Readouts()) readouts->HideRaceLayout();
    if (engine::Text* title = resultTitle.Get()) {
        title->text = victoryOrFail ? "VICTORY!" : "YOU LOST";
        title->color = victoryOrFail ? kWinTitle : kLossTitle;
    }
    // The offers always stand, whether or not a video is loaded: pressing one asks for it, and
    // a video that is not there leaves the panel as it is. Beside an offer the plain way on reads
    // as turning it down.
    for (const auto* way : {&noThanksVictoryButton, &noThanksFailedButton}) {
        if (engine::Text* t = FirstChildText(*way)) t->text = "NO THANKS";
    }
    GameSession& session = Session(*this);
    Profile& profile = session.profile;
    if (victoryOrFail) {
        // Sent before the level moves on, so winning level 4 reports 4. After the next line the
        // profile says 5, and that is the number the new-car check and the later events see.
        session.analytics.LevelCompleted(profile.Level());
        profile.SetLevel(ProfileLimits::Add("level", profile.Level(), 1));
        SetActive(levelCashPanel, true);
        SetActive(watchAdsButton, true);
        SetActive(noThanksVictoryButton, true);
        const LevelManager* level = Race(*this).levelManager.Get();
        // Checked against the raised number: with 10 levels, winning the tenth gives 11 and resets
        // the random level to 0.
        if (level && profile.Level() > static_cast<int>(level->levels.size())) profile.SetRandomLevel(0);
        StartFinishNitro();
    } else {
        SetActive(speedUpTryAgainButton, true);
        SetActive(noThanksFailedButton, true);
        // The level is unchanged after a loss, so the same one is played again.
        session.analytics.LevelFailed(profile.Level());
    }
}

engine::Routine ResultCard::Delay(bool isVictory) {
    // The card may go while this waits, when the scene is torn down.
    const engine::Ref<ResultCard> self(this);
    // A result of 0 means no car to offer. Complete has already raised the level after a win, so
    // the check works with the new number.
    if (CompleteBossClaimSorgusu() != 0 && Session(*this).profile.LevelStatus() != 0) {
        co_await engine::WaitForSeconds(kNewCarOfferAfter);
        if (!self) co_return;
        // Raised before the car panel opens, because NewCarPanelClosed ignores a closing while the
        // flag is down.
        isOtherPanelOnComplete = true;
        NewCarPanelOpener(CompleteBossClaimSorgusu());
    }
    co_await engine::WaitForSeconds(kResultPanelAfter);
    if (!self) co_return;
    // If the flag is still up after the wait, the car panel is still open, and its closing will
    // open the result panel instead.
    if (!isOtherPanelOnComplete) {
        if (Player* player = Race(*this).player.Get()) SetActive(player->nameCanvas, false);
        // When the setting is on, DelayNext makes this request after the payout, so a win that
        // goes on without the video asks at one point or the other.
        if (!Hud().interstitialAdAfterRewardLocal) RequestInterstitial();
        // Complete switches the cash panel on for a win alone, so a loss has no figures to write.
        if (isVictory) WritePrizeTexts();
        OpenResultPanel();
    }
    // Looked up again because the player may have changed or gone during the waits. The event is
    // sent whichever panel is showing.
    const Player* player = Race(*this).player.Get();
    const int lastKmh = player ? player->lastKmh : 0;
    const int lastMultiplier = player ? player->lastMultiplier : 0;
    Session(*this).analytics.Event("user_finalResults", Session(*this).profile.Level(),
                                   Params::New()
                                       .Set("lastSpeed", lastKmh)
                                       .Set("lastNitroTapCount", static_cast<double>(NitroTaps()))
                                       .Set("lastMultiplier", "x" + std::to_string(lastMultiplier)));
}

// The route taken after the car panel closes: no further wait and no interstitial.
void ResultCard::CompletePanelOpenerWithoutDelay() {
    if (Player* player = Race(*this).player.Get()) SetActive(player->nameCanvas, false);
    // There is no isVictory argument on this route, so the level status in the profile decides.
    if (Session(*this).profile.LevelStatus() == 1) WritePrizeTexts();
    CashTextAnimate();
    OpenResultPanel();
}

void ResultCard::WritePrizeTexts() {
    const int prize = LevelMoney();
    if (engine::Text* cash = FirstChildText(levelCashPanel)) cash->text = std::to_string(prize);
    // Shows what the video would pay: a prize of 250 reads "750" here and "250" on the cash panel.
    if (engine::Text* triple = FirstChildText(watchAdsButton)) triple->text = std::to_string(kPrizeFactorOfAds * prize);
}

void ResultCard::OpenResultPanel() {
    SetActive(victoryPanel, true);
    Session(*this).haptics.Vibrate(kResultPanelVibrationMs);
}

void ResultCard::LockVictoryButtons() {
    // One payout per race: whichever button was pressed first, neither presses again.
    SetInteractable(watchAdsButton, false);
    SetInteractable(noThanksVictoryButton, false);
}

// --- buttons and rewards ---

void ResultCard::WatchAdsButtonHandleEvent() {
    // Just the request. No coins are paid and no button is locked until WatchAdsX3RewardTrigger
    // runs, so the plain way on stays open if no video comes.
    RequestRewardedClaimX3();
    Session(*this).analytics.Event("user_collect_ads_x3", Session(*this).profile.Level(),
                                   Params::New().Set("coin", LevelMoney()));
}

void ResultCard::WatchAdsX3RewardTrigger() {
    Profile& profile = Session(*this).profile;
    // A balance of 1000 and a prize of 250 make 1000 + 3 * 250 = 1750, subject to what
    // ProfileLimits::Add allows. The balance has to be stored before CashTextAnimate, which counts
    // to the total in the profile.
    profile.SetTotalCoin(ProfileLimits::Add("totalCoin", profile.TotalCoin(), kPrizeFactorOfAds * LevelMoney()));
    LockVictoryButtons();
    SendImage(kTriplePrizeCoins);
    CashTextAnimate();
    StartRoutine(QuitDelay());
}

void ResultCard::NextLevelButtonHandleEvent() {
    Profile& profile = Session(*this).profile;
    // The plain prize, paid in the same order as the tripled one: balance first, then the lock,
    // the coins and the counter.
    profile.SetTotalCoin(ProfileLimits::Add("totalCoin", profile.TotalCoin(), LevelMoney()));
    LockVictoryButtons();
    SendImage(kSinglePrizeCoins);
    CashTextAnimate();
    // Unlike QuitDelay, used after the reward video, this routine may ask for an interstitial
    // before reloading.
    StartRoutine(DelayNext());
    Session(*this).analytics.Event("user_victory_noThanks", Session(*this).profile.Level(),
                                   Params::New().Set("coin", LevelMoney()));
}

void ResultCard::WatchAdsSpeedUpButtonHandleEvent() {
    RequestRewardedSpeedUpAgain();
    Session(*this).analytics.Event("user_tryAgain_ads_speed_up", Session(*this).profile.Level());
}

void ResultCard::WatchAdsSpeedUpRewardTrigger() {
    LockLossButtons();
    Session(*this).profile.SetLevelStatus(0);
    // Kept in the profile because the reload discards the scene and this card with it. The reload
    // follows at once, with no payout to show.
    Session(*this).profile.SetTryAgainBoost(1);
    ReloadRace();
}

void ResultCard::LockLossButtons() {
    // One retry per race: a second press would start a second reload and send a second event.
    SetInteractable(speedUpTryAgainButton, false);
    SetInteractable(noThanksFailedButton, false);
}

void ResultCard::TryAgainButtonHandleEvent() {
    // LockLossButtons locks both ways on, so this also stops a press that comes after the speed-up
    // reward.
    if (Locked(noThanksFailedButton)) return;
    LockLossButtons();
    Session(*this).profile.SetLevelStatus(0);
    Session(*this).analytics.Event("user_tryAgain_noThanks", Session(*this).profile.Level());
    StartRoutine(DelayerForIns());
}

void ResultCard::RetryButtonHandleEvent() {
    // This button belongs to the readouts and is used during the race, so it carries its own lock.
    // Without readouts the retry goes ahead unguarded by it.
    if (RaceReadouts* readouts = Hud().Readouts()) {
        if (Locked(readouts->retryButton)) return;
        SetInteractable(readouts->retryButton, false);
    }
    Session(*this).profile.SetLevelStatus(0);
    // Giving up mid-race counts as a failed level. TryAgainButtonHandleEvent sends no such event,
    // as Complete did so when the race was lost.
    Session(*this).analytics.LevelFailed(Session(*this).profile.Level());
    StartRoutine(DelayerForIns());
}

engine::Routine ResultCard::QuitDelay() {
    co_await engine::WaitForSeconds(kReloadAfterPayout);
    ReloadRace();
}

engine::Routine ResultCard::DelayNext() {
    co_await engine::WaitForSeconds(kReloadAfterPayout);
    // With the setting on, the reload comes 1.6 + 0.3 = 1.9 s after the press, otherwise after 1.6
    // s.
    if (Hud().interstitialAdAfterRewardLocal) {
        RequestInterstitial();
        co_await engine::WaitForSeconds(kReloadAfterInterstitial);
    }
    ReloadRace();
}

engine::Routine ResultCard::DelayerForIns() {
    co_await engine::WaitForSeconds(Hud().delayerForInsterLocal);
    // The reload runs on a timer and does not wait for an answer from the ad, so a retry goes
    // through even when none is shown.
    RequestInterstitial();
    co_await engine::WaitForSeconds(kReloadAfterInterstitial);
    ReloadRace();
}

int ResultCard::NitroTaps() const {
    const NitroScreen* nitro = Race(*this).nitro.Get();
    return nitro ? nitro->nitroGauge.lastNitroTapCount : 0;
}

void ResultCard::ReloadRace() { world().Scenes().ReloadActiveScene(); }

void ResultCard::CashTextAnimate() {
    // Reads the stored total, so any change to the balance must be made before this call.
    if (engine::Text* cash = Hud().cashText.Get()) widgets::PulseAndCount(*cash, Session(*this).profile.TotalCoin());
}

void ResultCard::SendImage(int count) {
    if (CoinFlight* flight = Hud().coinFlight.Get()) flight->SendImage(count);
}

std::optional<glm::vec2> ResultCard::PressablePointOnPanel(const engine::Ref<engine::GameObject>& first,
                                                           const engine::Ref<engine::GameObject>& second) const {
    // A closed panel gives no point, even if its buttons are active in themselves.
    const engine::GameObject* panel = victoryPanel.Get();
    if (!panel || !panel->ActiveInHierarchy()) return std::nullopt;
    for (const auto* button : {&first, &second}) {
        if (!Pressable(*button)) continue;
        const auto* rect = (*button)->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const auto corners = rect->GetWorldCorners();
        // Corners 0 and 2 are taken as opposite, so their average is the centre: (100, 40) and
        // (300, 120) give (200, 80).
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    return std::nullopt;
}

std::optional<glm::vec2> ResultCard::ResultButtonScreenPoint() const {
    // Complete switches on the button for one outcome, so the first pressable of the two is the
    // one on screen.
    return PressablePointOnPanel(noThanksVictoryButton, noThanksFailedButton);
}

std::optional<glm::vec2> ResultCard::OfferButtonScreenPoint() const {
    return PressablePointOnPanel(watchAdsButton, speedUpTryAgainButton);
}

// --- the ad placement ---

void ResultCard::RequestInterstitial() {
    // Without an ad manager nothing is requested, and the calling routines carry on to the panel
    // or the reload.
    if (AdManager* ads = AdSession::ManagerOf(*this)) ads->ShowInterstitial(true);
}

void ResultCard::RequestRewardedClaimX3() {
    if (AdManager* ads = AdSession::ManagerOf(*this))
        ads->ShowRewarded(RewardedAdsType::CLAIMX3, AdScreensRef::Of(*this));
}

void ResultCard::RequestRewardedSpeedUpAgain() {
    if (AdManager* ads = AdSession::ManagerOf(*this)) {
        ads->ShowRewarded(RewardedAdsType::SPEED_UP_AGAIN, AdScreensRef::Of(*this));
    }
}

// --- hooks of later screens ---
// Each is called where its screen takes part and does nothing until that screen is built.

void ResultCard::StartFinishNitro() {
    if (NitroScreen* nitro = Race(*this).nitro.Get()) nitro->NitroPanelAndSlowMotionOpen();
}

// --- new-car offer ---

int ResultCard::CompleteBossClaimSorgusu() {
    const LevelManager* level = Race(*this).levelManager.Get();
    // With no level manager the default spacing stands in, so the offer can still be worked out.
    const int spacing = level ? level->bossLevelDensityLocal : LevelManager::kBossLevelDensityDefault;
    const Profile& profile = Session(*this).profile;
    return NewCarToOffer(profile.Level(), spacing, CarsOwnedBy(profile),
                         [](int lo, int hi) { return engine::Random::Range(lo, hi); });
}

void ResultCard::NewCarPanelOpener(int carIndex) {
    if (NewCarPanel* panel = newCarPanel.Get()) panel->NewCarPanelOpener(carIndex);
}

void ResultCard::NewCarPanelClosed() {
    // The flag is lowered before the result panel opens, so a second closing does not open it
    // again. A car panel opened elsewhere closes without touching the result.
    if (!isOtherPanelOnComplete) return;
    isOtherPanelOnComplete = false;
    CompletePanelOpenerWithoutDelay();
}

}  // namespace game
