#pragma once

#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "game/ads/AdScreens.h"

namespace game {

class HUD;
class NewCarPanel;
struct RaceEvent;

// The result card: the outcome of the race, the finishing order, the prize and the ways on
// (the next level, a try again, the rewarded offers), and the reload that follows. It opens
// from the race's events: at once after a loss, once the winner is at rest after a win. The
// offers always stand; pressing one asks the ad placement for its video, which pays this card
// only if it is watched to the end while the card still exists. Every button locks after its
// first press, so no second payout, event or reload can start.
class ResultCard : public engine::Component, public AdScreens {
public:
    void Awake() override;
    void Start() override;

    // The car reached the finish: true when it was first. Records the outcome, advances the
    // level on a win and readies the panel's buttons (the panel itself stays hidden).
    void Complete(bool victoryOrFail);
    // Right after a loss, or once the winner has come to rest and its prize is fixed: opens the
    // panel (or lets the new-car offer stand in front of it).
    engine::Routine Delay(bool isVictory);
    // Opens the panel at once; the new-car offer calls it when it closes.
    void CompletePanelOpenerWithoutDelay();
    // The new-car offer: the car a won race offers (0 none, "Sorgusu" = its query), its panel,
    // and the panel's close, which opens the result panel if the offer stood in front of it.
    [[nodiscard]] int CompleteBossClaimSorgusu();
    void NewCarPanelOpener(int carIndex);
    void NewCarPanelClosed();
    void WatchAdsButtonHandleEvent();
    void NextLevelButtonHandleEvent();
    void WatchAdsSpeedUpButtonHandleEvent();
    void TryAgainButtonHandleEvent();
    // The race layout's retry button: a given-up race goes the way of a loss.
    void RetryButtonHandleEvent();
    // Rewards of a rewarded video watched to the end.
    void WatchAdsX3RewardTrigger() override;
    void WatchAdsSpeedUpRewardTrigger() override;
    // Coin counter: pulses and counts up (or down) to the profile's balance.
    void CashTextAnimate();
    // The burst of `count` coins from the prize display to the counter.
    void SendImage(int count);

    // The panel's way on ("CONTINUE" after a win, "NO THANKS" after a loss) in window pixels,
    // while the panel shows it and it can be pressed.
    [[nodiscard]] std::optional<glm::vec2> ResultButtonScreenPoint() const;
    // The panel's rewarded offer (the triple prize after a win, the speed-up after a loss) in
    // window pixels, while the panel shows it and it can be pressed.
    [[nodiscard]] std::optional<glm::vec2> OfferButtonScreenPoint() const;

    engine::Ref<engine::GameObject> victoryPanel;
    // Inside victoryPanel. The prize display's and the triple offer's first child is their text.
    engine::Ref<engine::Text> resultTitle;
    engine::Ref<engine::GameObject> levelCashPanel;
    engine::Ref<engine::GameObject> watchAdsButton;
    engine::Ref<engine::GameObject> noThanksVictoryButton;
    engine::Ref<engine::GameObject> speedUpTryAgainButton;
    engine::Ref<engine::GameObject> noThanksFailedButton;
    // The finishing order's rows, first place first, for the level manager's ranking; each row's
    // first child is the name's text. Hidden until ranked.
    std::vector<engine::Ref<engine::GameObject>> rankingRows;
    // Set while the new-car offer stands in front of the panel; it opens the panel itself.
    bool isOtherPanelOnComplete = false;
    // The offer, built beside the card.
    engine::Ref<NewCarPanel> newCarPanel;
    // The finish nitro's taps of this race.
    int lastNitroTapCount = 0;

private:
    void OnRaceEvent(const RaceEvent& event);
    [[nodiscard]] const HUD& Hud() const;
    [[nodiscard]] int LevelMoney() const;
    // The finish nitro's taps of this race, which the final results report.
    [[nodiscard]] int NitroTaps() const;
    void WritePrizeTexts();
    void OpenResultPanel();
    void LockVictoryButtons();
    void LockLossButtons();
    // The centre of the first of two panel buttons that can be pressed, in window pixels.
    [[nodiscard]] std::optional<glm::vec2> PressablePointOnPanel(const engine::Ref<engine::GameObject>& first,
                                                                 const engine::Ref<engine::GameObject>& second) const;
    void ReloadRace();
    engine::Routine QuitDelay();
    engine::Routine DelayNext();
    engine::Routine DelayerForIns();
    // The ad placement: an interstitial between races, if its pacing allows.
    void RequestInterstitial();
    // The ad placement: rewarded videos for a tripled prize and for a boosted retry.
    void RequestRewardedClaimX3();
    void RequestRewardedSpeedUpAgain();
    // Steps of screens that arrive later, called where they take part.
    // The finish nitro: slow motion and its tap panel after a win.
    void StartFinishNitro();
};

}  // namespace game
