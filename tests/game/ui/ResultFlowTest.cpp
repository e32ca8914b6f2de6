#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdSession.h"
#include "game/publisher/LocalAdvertisementManager.h"
#include "tests/game/vehicle/FinishScene.h"

namespace game::test {
namespace {

class ResultFlowTest : public FinishScene {
protected:
    // The run's ad manager over the local advertising service answering as `answer` says.
    void UseAds(LocalAdAnswer answer) {
        ads = std::make_unique<LocalAdvertisementManager>(answer, 0.0f, 1);
        TheSession().InstallAds(ads.get());
        world->AddSubsystem<AdSession>(
            *world, AdSession::Services{*ads, &ads->Mediation(), nullptr, [this] { ads->Tick(); }}, AdSettings{});
    }
    // Presses the rewarded offer of the panel.
    void TapOffer() {
        const auto offer = hud().Result()->OfferButtonScreenPoint();
        ASSERT_TRUE(offer.has_value());
        Tap(*offer);
    }
    // Drives across the line (first, unless a rival is already home) and waits for the panel.
    void RaceToThePanel(bool rivalFirst = false) {
        Load();
        TheProfile().SetTotalCoin(1000);
        if (rivalFirst) RivalFinished();
        Launch(120.0f);
        ASSERT_TRUE(RunUntil([this] { return hud().Result()->ResultButtonScreenPoint().has_value(); }, 60.0f));
    }
    static std::string TextOf(const engine::Ref<engine::GameObject>& holder) {
        return holder->transform().GetChild(0)->gameObject().GetComponent<engine::Text>()->text;
    }
    // The names the ranking rows show, top down, while shown.
    std::vector<std::string> RankingShown() {
        std::vector<std::string> names;
        for (const auto& row : hud().Result()->rankingRows) {
            if (Shown(row)) names.push_back(TextOf(row));
        }
        return names;
    }
    static bool Interactable(const engine::Ref<engine::GameObject>& button) {
        return button->GetComponent<engine::Button>()->Interactable();
    }
    // Seconds from now until the scene is loaded again.
    float SecondsToReload(float limit) {
        const int loads = Loads();
        int frames = 0;
        while (Loads() == loads && frames < static_cast<int>(limit / kFrame)) {
            Frame();
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }

    // Outlives the world, which tears down in the fixture's TearDown.
    std::unique_ptr<LocalAdvertisementManager> ads;
};

TEST_F(ResultFlowTest, TheVictoryPanelOpensOnlyOnceTheCarHasComeToRest) {
    Load();
    Launch(120.0f);
    ASSERT_TRUE(RunUntil([this] { return TheRace().state == GameState::Victory; }, 5.0f));
    // Complete(true) readies the panel's buttons but keeps the panel shut.
    EXPECT_FALSE(Shown(hud().Result()->victoryPanel));
    EXPECT_FALSE(Shown(hud().Readouts()->retryButton));
    EXPECT_FALSE(Shown(hud().Readouts()->speedoMeterArea));

    int restFrame = -1;
    int frame = 0;
    while (!Shown(hud().Result()->victoryPanel) && frame < 3600) {
        if (!car().isLevelFinish) {
            ASSERT_FALSE(hud().Result()->ResultButtonScreenPoint().has_value()) << "open at " << car().KMh << " km/h";
        } else if (restFrame < 0) {
            restFrame = frame;
        }
        Frame();
        ++frame;
    }
    ASSERT_GE(restFrame, 0);
    ASSERT_TRUE(Shown(hud().Result()->victoryPanel));
    EXPECT_NEAR(static_cast<float>(frame - restFrame) * kFrame, 1.75f, 2.0f * kFrame);

    EXPECT_EQ(hud().Result()->resultTitle->text, "VICTORY!");
    EXPECT_TRUE(Shown(hud().Result()->levelCashPanel));
    EXPECT_EQ(TextOf(hud().Result()->levelCashPanel), std::to_string(car().levelMoney));
    EXPECT_TRUE(Shown(hud().Result()->noThanksVictoryButton));
    EXPECT_EQ(TextOf(hud().Result()->noThanksVictoryButton), "NO THANKS");
    // The triple offer stands whether or not a video is loaded.
    EXPECT_TRUE(Shown(hud().Result()->watchAdsButton));
    EXPECT_FALSE(Shown(hud().Result()->noThanksFailedButton));
    EXPECT_EQ(RankingShown(), std::vector<std::string>{"You"});

    ASSERT_EQ(EventsNamed("user_finalResults"), 1);
    const AnalyticsEvent& results = *LastEvent("user_finalResults");
    EXPECT_EQ(results.level, 2);
    EXPECT_EQ(results.params.Ints().at("lastSpeed"), car().lastKmh);
    EXPECT_EQ(results.params.Strings().at("lastMultiplier"), "x" + std::to_string(car().lastMultiplier));
}

TEST_F(ResultFlowTest, ContinuePaysThePrizeOnceAndLoadsTheNextLevel) {
    RaceToThePanel();
    const int prize = car().levelMoney;
    ASSERT_GE(prize, 10);
    EXPECT_EQ(TheProfile().Level(), 2);

    const glm::vec2 button = *hud().Result()->ResultButtonScreenPoint();
    Tap(button);
    EXPECT_EQ(TheProfile().TotalCoin(), 1000 + prize);
    EXPECT_EQ(hud().coinFlight->Coins().size(), 10u) << "a single prize bursts ten coins";
    EXPECT_FALSE(Interactable(hud().Result()->noThanksVictoryButton));
    EXPECT_FALSE(Interactable(hud().Result()->watchAdsButton));
    EXPECT_FALSE(hud().Result()->ResultButtonScreenPoint().has_value());
    ASSERT_EQ(EventsNamed("user_victory_noThanks"), 1);
    EXPECT_EQ(LastEvent("user_victory_noThanks")->params.Ints().at("coin"), prize);

    // A second press on the spent button pays nothing.
    Tap(button);
    EXPECT_EQ(TheProfile().TotalCoin(), 1000 + prize);
    EXPECT_EQ(EventsNamed("user_victory_noThanks"), 1);

    // The counter has counted up to the new balance well before the next race.
    RunSeconds(0.5f);
    EXPECT_EQ(hud().cashText->text, std::to_string(1000 + prize));

    // 1.6 s, then the interstitial's 0.3 s (placed after the payout by default), from the tap.
    EXPECT_NEAR(SecondsToReload(5.0f), 1.9f - 0.5f - kFrame, 2.0f * kFrame);
    EXPECT_EQ(TheProfile().Level(), 2);
    EXPECT_EQ(TheProfile().LevelStatus(), 1);
    // The new race starts from the pre-race screen with the new balance.
    Frame();
    EXPECT_FALSE(Shown(hud().Result()->victoryPanel));
    EXPECT_EQ(hud().cashText->text, std::to_string(1000 + prize));
}

TEST_F(ResultFlowTest, WithTheInterstitialOnOpeningTheNextRaceComesSoonerAfterContinue) {
    TheSession().tuning.Set("interstitialAdAfterReward", "false");
    RaceToThePanel();
    Tap(*hud().Result()->ResultButtonScreenPoint());
    EXPECT_NEAR(SecondsToReload(5.0f), 1.6f - kFrame, 2.0f * kFrame);
}

TEST_F(ResultFlowTest, ALossOpensTheFailPanelAndRetriesTheSameLevelUnpaid) {
    Load();
    TheProfile().SetTotalCoin(1000);
    RivalFinished();
    Launch(120.0f);
    ASSERT_TRUE(RunUntil([this] { return TheRace().state == GameState::Failed; }, 5.0f));
    EXPECT_EQ(EventsNamed("LevelFailed"), 1);
    EXPECT_FALSE(Shown(hud().Result()->victoryPanel));
    RunSeconds(1.75f - 2.0f * kFrame);
    EXPECT_FALSE(Shown(hud().Result()->victoryPanel));
    Frame(3);
    ASSERT_TRUE(Shown(hud().Result()->victoryPanel));

    EXPECT_EQ(hud().Result()->resultTitle->text, "YOU LOST");
    EXPECT_FALSE(Shown(hud().Result()->levelCashPanel));
    EXPECT_FALSE(Shown(hud().Result()->noThanksVictoryButton));
    EXPECT_TRUE(Shown(hud().Result()->speedUpTryAgainButton));
    EXPECT_EQ(TextOf(hud().Result()->noThanksFailedButton), "NO THANKS");
    EXPECT_EQ(RankingShown(), (std::vector<std::string>{"Rival", "You"}));
    EXPECT_EQ(EventsNamed("user_finalResults"), 1);

    Tap(*hud().Result()->ResultButtonScreenPoint());
    EXPECT_EQ(EventsNamed("user_tryAgain_noThanks"), 1);
    EXPECT_EQ(TheProfile().LevelStatus(), 0);
    // delayerForInter (0.5 s) and the interstitial's 0.3 s.
    EXPECT_NEAR(SecondsToReload(5.0f), 0.8f - kFrame, 2.0f * kFrame);
    EXPECT_EQ(TheProfile().Level(), 1);
    EXPECT_EQ(TheProfile().TotalCoin(), 1000);
}

TEST_F(ResultFlowTest, TheTripleOfferPaysThreePrizesAfterTheWatchedVideo) {
    UseAds(LocalAdAnswer::Ready);
    RaceToThePanel();
    const int prize = car().levelMoney;
    EXPECT_EQ(TextOf(hud().Result()->watchAdsButton), std::to_string(3 * prize));

    TapOffer();
    EXPECT_EQ(EventsNamed("user_collect_ads_x3"), 1);
    EXPECT_EQ(LastEvent("user_collect_ads_x3")->params.Ints().at("coin"), prize);
    // The service answers when the video has closed, on the next frame here.
    Frame();
    EXPECT_EQ(EventsNamed("rw_CLAIMX3_completed"), 1);
    EXPECT_EQ(TheProfile().TotalCoin(), 1000 + 3 * prize);
    EXPECT_EQ(hud().coinFlight->Coins().size(), 34u) << "a tripled prize bursts 34 coins";
    EXPECT_FALSE(Interactable(hud().Result()->noThanksVictoryButton));
    EXPECT_FALSE(Interactable(hud().Result()->watchAdsButton));
    // No interstitial after a watched video: 1.6 s flat from the reward.
    EXPECT_NEAR(SecondsToReload(5.0f), 1.6f, 2.0f * kFrame);
    EXPECT_EQ(TheProfile().TotalCoin(), 1000 + 3 * prize);
}

TEST_F(ResultFlowTest, TheSpeedUpOfferRetriesBoostedAtOnce) {
    UseAds(LocalAdAnswer::Ready);
    RaceToThePanel(/*rivalFirst=*/true);
    TapOffer();
    EXPECT_EQ(EventsNamed("user_tryAgain_ads_speed_up"), 1);
    // The video closes at the start of the next frame; its reward reloads at the end of it.
    const int loads = Loads();
    Frame();
    EXPECT_EQ(Loads(), loads + 1);
    EXPECT_EQ(TheProfile().TryAgainBoost(), 1);
    EXPECT_EQ(TheProfile().LevelStatus(), 0);
    EXPECT_EQ(TheProfile().Level(), 1);
}

// Without a video (none loaded, closed early or failed) an offer pays nothing and the panel
// stays as it was, so the plain way on still works.
class OfferWithoutVideo : public ResultFlowTest, public ::testing::WithParamInterface<LocalAdAnswer> {};

TEST_P(OfferWithoutVideo, LeavesThePanelAsItWas) {
    UseAds(GetParam());
    RaceToThePanel();
    const int prize = car().levelMoney;
    TapOffer();
    Frame(3);
    EXPECT_EQ(EventsNamed("rw_CLAIMX3_tapped"), 1);
    EXPECT_EQ(EventsNamed("rw_CLAIMX3_completed"), 0);
    EXPECT_EQ(TheProfile().TotalCoin(), 1000);
    EXPECT_TRUE(Interactable(hud().Result()->watchAdsButton));
    ASSERT_TRUE(hud().Result()->ResultButtonScreenPoint().has_value());
    Tap(*hud().Result()->ResultButtonScreenPoint());
    EXPECT_EQ(TheProfile().TotalCoin(), 1000 + prize);
}

INSTANTIATE_TEST_SUITE_P(Answers, OfferWithoutVideo,
                         ::testing::Values(LocalAdAnswer::None, LocalAdAnswer::Skip, LocalAdAnswer::Fail));

TEST_F(ResultFlowTest, TheLossButtonsLockAfterTheFirstPress) {
    RaceToThePanel(/*rivalFirst=*/true);
    const glm::vec2 button = *hud().Result()->ResultButtonScreenPoint();
    Tap(button);
    EXPECT_FALSE(Interactable(hud().Result()->noThanksFailedButton));
    EXPECT_FALSE(Interactable(hud().Result()->speedUpTryAgainButton));
    // A second press, even straight into the handler, starts nothing.
    Tap(button);
    hud().Result()->TryAgainButtonHandleEvent();
    EXPECT_EQ(EventsNamed("user_tryAgain_noThanks"), 1);
    const int loads = Loads();
    RunSeconds(2.0f);
    EXPECT_EQ(Loads(), loads + 1);
}

TEST_F(ResultFlowTest, TheRetryButtonLocksAfterTheFirstPress) {
    Load();
    TheProfile().SetLevel(3);
    Launch(60.0f);
    hud().Result()->RetryButtonHandleEvent();
    hud().Result()->RetryButtonHandleEvent();
    EXPECT_EQ(EventsNamed("LevelFailed"), 1);
    const int loads = Loads();
    RunSeconds(2.0f);
    EXPECT_EQ(Loads(), loads + 1);
}

TEST_F(ResultFlowTest, TheRetryButtonAbandonsTheRaceAsALoss) {
    Load();
    TheProfile().SetLevel(3);
    Launch(60.0f);
    hud().Result()->RetryButtonHandleEvent();
    EXPECT_EQ(TheProfile().LevelStatus(), 0);
    ASSERT_EQ(EventsNamed("LevelFailed"), 1);
    EXPECT_EQ(LastEvent("LevelFailed")->level, 3);
    EXPECT_NEAR(SecondsToReload(5.0f), 0.8f, 2.0f * kFrame);
    EXPECT_EQ(TheProfile().Level(), 3);
}

}  // namespace
}  // namespace game::test
