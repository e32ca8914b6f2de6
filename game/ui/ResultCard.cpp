#include "game/ui/ResultCard.h"

#include <cassert>
#include <charconv>
#include <string>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/ProfileLimits.h"
#include "game/publisher/PBAdvertisementManager.h"
#include "game/publisher/Params.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/track/LevelManager.h"
#include "game/ui/HUD.h"
#include "game/ui/RaceReadouts.h"
#include "game/vehicle/Player.h"

// Sections: tables · events · the outcome and the panel · buttons and rewards · hooks of
// later screens.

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
constexpr int kSinglePrizeCoins = 10;
constexpr int kTriplePrizeCoins = 34;
constexpr int kPrizeFactorOfAds = 3;
// Heights of the way-on button in the result card, with and without an offer above it.
constexpr float kWayOnBelowOffer = -580.0f;
constexpr float kWayOnAlone = -360.0f;

constexpr float kCashPulseScale = 1.25f;
constexpr float kCashPulseUpSeconds = 0.25f;
constexpr float kCashPulseDownSeconds = 0.3f;
constexpr float kCashCountSeconds = 0.25f;

const engine::Color kWinTitle = engine::Color::FromHex(0xFFC83D);
const engine::Color kLossTitle = engine::Color::FromHex(0xFF3B30);

// The first child's text of a panel or button: where the prize figures are written.
engine::Text* FirstChildText(const engine::Ref<engine::GameObject>& holder) {
    engine::GameObject* o = holder.Get();
    if (!o || o->transform().ChildCount() == 0) return nullptr;
    return o->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
}

void SetInteractable(const engine::Ref<engine::GameObject>& button, bool interactable) {
    engine::GameObject* o = button.Get();
    if (auto* b = o ? o->GetComponent<engine::Button>() : nullptr) b->SetInteractable(interactable);
}

bool Pressable(const engine::Ref<engine::GameObject>& button) {
    const engine::GameObject* o = button.Get();
    if (!o || !o->ActiveInHierarchy()) return false;
    const auto* b = o->GetComponent<engine::Button>();
    return !b || b->Interactable();
}

}  // namespace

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
    // The rewarded offers only stand when there is a video to watch.
    const bool rewarded = Session(*this).Ads().isRewardedVideoAvailable();
    if (engine::Text* title = resultTitle.Get()) {
        title->text = victoryOrFail ? "VICTORY!" : "YOU LOST";
        title->color = victoryOrFail ? kWinTitle : kLossTitle;
    }
    // Beside an offer the plain way on reads as turning it down.
    auto label = [](const engine::Ref<engine::GameObject>& button, const char* text) {
        if (engine::Text* t = FirstChildText(button)) t->text = text;
    };
    label(noThanksVictoryButton, rewarded ? "NO THANKS" : "CONTINUE");
    label(noThanksFailedButton, rewarded ? "NO THANKS" : "TRY AGAIN");
    // Alone, the way on takes the offer's place under the prize rather than leave a gap.
    for (const auto* way : {&noThanksVictoryButton, &noThanksFailedButton}) {
        engine::GameObject* o = way->Get();
        if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr) {
            rect->anchoredPosition.y = rewarded ? kWayOnBelowOffer : kWayOnAlone;
        }
    }
    GameSession& session = Session(*this);
    Profile& profile = session.profile;
    if (victoryOrFail) {
        session.analytics.LevelCompleted(profile.Level());
        profile.SetLevel(ProfileLimits::Add("level", profile.Level(), 1));
        SetActive(levelCashPanel, true);
        SetActive(watchAdsButton, rewarded);
        SetActive(noThanksVictoryButton, true);
        const LevelManager* level = Race(*this).levelManager.Get();
        if (level && profile.Level() > static_cast<int>(level->levels.size())) profile.SetRandomLevel(0);
        StartFinishNitro();
    } else {
        SetActive(speedUpTryAgainButton, rewarded);
        SetActive(noThanksFailedButton, true);
        session.analytics.LevelFailed(profile.Level());
    }
}

engine::Routine ResultCard::Delay(bool isVictory) {
    // The card may go while this waits, when the scene is torn down.
    const engine::Ref<ResultCard> self(this);
    if (CompleteBossClaimSorgusu() != 0 && Session(*this).profile.LevelStatus() != 0) {
        co_await engine::WaitForSeconds(kNewCarOfferAfter);
        if (!self) co_return;
        isOtherPanelOnComplete = true;
        NewCarPanelOpener(CompleteBossClaimSorgusu());
    }
    co_await engine::WaitForSeconds(kResultPanelAfter);
    if (!self) co_return;
    if (!isOtherPanelOnComplete) {
        if (Player* player = Race(*this).player.Get()) SetActive(player->nameCanvas, false);
        if (!Hud().interstitialAdAfterRewardLocal) RequestInterstitial();
        if (isVictory) WritePrizeTexts();
        OpenResultPanel();
    }
    const Player* player = Race(*this).player.Get();
    const int lastKmh = player ? player->lastKmh : 0;
    const int lastMultiplier = player ? player->lastMultiplier : 0;
    Session(*this).analytics.Event("user_finalResults", Session(*this).profile.Level(),
                  Params::New()
                      .Set("lastSpeed", lastKmh)
                      .Set("lastNitroTapCount", static_cast<double>(lastNitroTapCount))
                      .Set("lastMultiplier", "x" + std::to_string(lastMultiplier)));
}

void ResultCard::CompletePanelOpenerWithoutDelay() {
    if (Player* player = Race(*this).player.Get()) SetActive(player->nameCanvas, false);
    if (Session(*this).profile.LevelStatus() == 1) WritePrizeTexts();
    CashTextAnimate();
    OpenResultPanel();
}

void ResultCard::WritePrizeTexts() {
    const int prize = LevelMoney();
    if (engine::Text* cash = FirstChildText(levelCashPanel)) cash->text = std::to_string(prize);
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
    RequestRewardedClaimX3();
    Session(*this).analytics.Event("user_collect_ads_x3", Session(*this).profile.Level(), Params::New().Set("coin", LevelMoney()));
}

void ResultCard::WatchAdsX3RewardTrigger() {
    Profile& profile = Session(*this).profile;
    profile.SetTotalCoin(ProfileLimits::Add("totalCoin", profile.TotalCoin(), kPrizeFactorOfAds * LevelMoney()));
    LockVictoryButtons();
    SendImage(kTriplePrizeCoins);
    CashTextAnimate();
    StartRoutine(QuitDelay());
}

void ResultCard::NextLevelButtonHandleEvent() {
    Profile& profile = Session(*this).profile;
    profile.SetTotalCoin(ProfileLimits::Add("totalCoin", profile.TotalCoin(), LevelMoney()));
    LockVictoryButtons();
    SendImage(kSinglePrizeCoins);
    CashTextAnimate();
    StartRoutine(DelayNext());
    Session(*this).analytics.Event("user_victory_noThanks", Session(*this).profile.Level(), Params::New().Set("coin", LevelMoney()));
}

void ResultCard::WatchAdsSpeedUpButtonHandleEvent() {
    RequestRewardedSpeedUpAgain();
    Session(*this).analytics.Event("user_tryAgain_ads_speed_up", Session(*this).profile.Level());
}

void ResultCard::WatchAdsSpeedUpRewardTrigger() {
    Session(*this).profile.SetLevelStatus(0);
    Session(*this).profile.SetTryAgainBoost(1);
    ReloadRace();
}

void ResultCard::TryAgainButtonHandleEvent() {
    Session(*this).profile.SetLevelStatus(0);
    Session(*this).analytics.Event("user_tryAgain_noThanks", Session(*this).profile.Level());
    StartRoutine(DelayerForIns());
}

void ResultCard::RetryButtonHandleEvent() {
    Session(*this).profile.SetLevelStatus(0);
    Session(*this).analytics.LevelFailed(Session(*this).profile.Level());
    StartRoutine(DelayerForIns());
}

engine::Routine ResultCard::QuitDelay() {
    co_await engine::WaitForSeconds(kReloadAfterPayout);
    ReloadRace();
}

engine::Routine ResultCard::DelayNext() {
    co_await engine::WaitForSeconds(kReloadAfterPayout);
    if (Hud().interstitialAdAfterRewardLocal) {
        RequestInterstitial();
        co_await engine::WaitForSeconds(kReloadAfterInterstitial);
    }
    ReloadRace();
}

engine::Routine ResultCard::DelayerForIns() {
    co_await engine::WaitForSeconds(Hud().delayerForInsterLocal);
    RequestInterstitial();
    co_await engine::WaitForSeconds(kReloadAfterInterstitial);
    ReloadRace();
}

void ResultCard::ReloadRace() { world().Scenes().ReloadActiveScene(); }

void ResultCard::CashTextAnimate() {
    engine::Text* cash = Hud().cashText.Get();
    if (!cash) return;
    engine::Transform& pulse = cash->transform();
    const engine::Ref<engine::Text> shown(cash);
    engine::Tweens::Scale(pulse, kCashPulseScale, kCashPulseUpSeconds).OnComplete([shown] {
        if (engine::Text* t = shown.Get()) engine::Tweens::Scale(t->transform(), 1.0f, kCashPulseDownSeconds);
    });
    // A counter that shows no number counts from 0.
    int from = 0;
    std::from_chars(cash->text.data(), cash->text.data() + cash->text.size(), from);
    engine::Tweens::Counter([shown](int value) {
        if (engine::Text* t = shown.Get()) t->text = std::to_string(value);
    }, from, Session(*this).profile.TotalCoin(), kCashCountSeconds, engine::TweenLink(*cash));
}

std::optional<glm::vec2> ResultCard::ResultButtonScreenPoint() const {
    const engine::GameObject* panel = victoryPanel.Get();
    if (!panel || !panel->ActiveInHierarchy()) return std::nullopt;
    for (const auto* way : {&noThanksVictoryButton, &noThanksFailedButton}) {
        if (!Pressable(*way)) continue;
        const auto* rect = (*way)->GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const auto corners = rect->GetWorldCorners();
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
    return std::nullopt;
}

// --- hooks of later screens ---
// Each is called where its screen takes part and does nothing until that screen is built.

void ResultCard::SendImage(int /*count*/) {}
void ResultCard::RequestInterstitial() {}
void ResultCard::RequestRewardedClaimX3() {}
void ResultCard::RequestRewardedSpeedUpAgain() {}
void ResultCard::StartFinishNitro() {}
int ResultCard::CompleteBossClaimSorgusu() { return 0; }
void ResultCard::NewCarPanelOpener(int /*carIndex*/) {}

}  // namespace game
