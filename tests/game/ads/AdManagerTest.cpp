/*
 * Tests the advert manager against fake services: when an interstitial may go out, what a rewarded
 * advert pays, when the banner shows and which events are sent. An AdRig bundles the manager with
 * a fake clock, profile, advert service, mediation, screens, analytics and attribution. A test
 * sets the profile and clock, makes a request, then plays the service's part by calling Answer or
 * raising a mediation callback. Requests and results are separate steps, so much of the checking
 * concerns what happens between them: a destroyed screen, a second request, a changed time scale.
 * Each rig starts afresh, but Create replaces the manager while keeping the profile, which
 * imitates a restart.
 */
#include "game/ads/AdManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "AdFakes.h"

namespace game {
namespace {

using testing::AdRig;
using testing::FakeScreens;
using Strings = std::vector<std::string>;

// --- interstitial pacing ---

struct PacingCase {
    // Also becomes the test's name with other characters turned into underscores, so two cases
    // must still differ after that.
    const char* what;
    int level;
    // The level at which the last interstitial went out; -10 puts it so far back that the spacing
    // rule cannot be what refuses.
    int lastInterstitialLevel;
    // Seconds on the rig's clock.
    double now;
    bool ready;
    bool shown;
};

class InterstitialPacing : public ::testing::TestWithParam<PacingCase> {};

// The profile, clock and readiness are filled in after the manager exists, so it has to read them
// at the moment of the request and not keep copies from its creation.
TEST_P(InterstitialPacing, GatesInOrder) {
    const PacingCase& c = GetParam();
    AdRig rig;
    rig.profile.level = c.level;
    rig.profile.lastInterstitialLevel = c.lastInterstitialLevel;
    rig.clock.now = c.now;
    rig.ads.interstitialReady = c.ready;
    rig.manager->ShowInterstitial(true);
    EXPECT_EQ(rig.ads.interstitialShows, c.shown ? 1 : 0);
    // The spacing is only recorded for an interstitial that goes out.
    EXPECT_EQ(rig.profile.lastInterstitialLevel, c.shown ? c.level : c.lastInterstitialLevel);
}

// The cases sit on both sides of each limit. The wait must be longer than 30 s: 30.0 is refused,
// 31.0 passes. Levels must be at least two apart: 5 after 4 is refused, 6 after 4 passes. Level 1
// is refused although time, spacing and readiness would all allow it.
INSTANTIATE_TEST_SUITE_P(Cases, InterstitialPacing,
                         ::testing::Values(PacingCase{"level 1 never", 1, -10, 500.0, true, false},
                                           PacingCase{"level 2 after 31 s", 2, 0, 31.0, true, true},
                                           PacingCase{"exactly the interval is too soon", 2, 0, 30.0, true, false},
                                           PacingCase{"first one waits for the interval since start", 3, 0, 12.0, true,
                                                      false},
                                           PacingCase{"nothing ready", 3, 0, 100.0, false, false},
                                           PacingCase{"one level after the last", 5, 4, 100.0, true, false},
                                           PacingCase{"two levels after the last", 6, 4, 100.0, true, true}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameterised test's name.
                             std::string name = info.param.what;
                             for (char& ch : name) {
                                 // The cast matters because isalnum is undefined for a negative
                                 // char.
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

TEST(InterstitialPacingFlow, ConsecutiveLevelsAreRefusedEvenAfterTheInterval) {
    AdRig rig;
    rig.profile.level = 3;
    rig.clock.now = 40.0;
    rig.manager->ShowInterstitial(true);
    // The fake does not report the advert as shown by itself. This call does, and it restarts the
    // waiting time at 40 s.
    rig.manager->OnInterstitialShownEvent("unit");
    ASSERT_EQ(rig.ads.interstitialShows, 1);

    rig.profile.level = 4;
    rig.clock.now = 400.0;
    // 360 s have passed, but level 4 is only one after level 3, so the spacing refuses alone.
    // Level 5 then passes at the same clock time.
    rig.manager->ShowInterstitial(true);
    EXPECT_EQ(rig.ads.interstitialShows, 1);

    rig.profile.level = 5;
    rig.manager->ShowInterstitial(true);
    EXPECT_EQ(rig.ads.interstitialShows, 2);
}

TEST(InterstitialPacingFlow, RewardedCompletionTenSecondsBeforeRestartsTheWait) {
    AdRig rig;
    rig.profile.level = 4;
    rig.clock.now = 100.0;
    rig.manager->ShowRewarded(RewardedAdsType::CLAIMX3);
    rig.ads.Answer(PBRewardedAdResult::Finished);
    // A finished rewarded advert restarts the wait at 100 s. At 110 only 10 s have gone by and the
    // interstitial is refused; at 130.5 it is 30.5 s and it goes out.
    EXPECT_DOUBLE_EQ(rig.manager->mLastAdShowedTime(), 100.0);

    rig.clock.now = 110.0;
    rig.manager->ShowInterstitial(true);
    EXPECT_EQ(rig.ads.interstitialShows, 0);
    rig.clock.now = 130.5;
    rig.manager->ShowInterstitial(true);
    EXPECT_EQ(rig.ads.interstitialShows, 1);
}

TEST(InterstitialPacingFlow, SkippedRewardedAdvertDoesNotMoveThePacingClock) {
    AdRig rig;
    rig.profile.level = 4;
    rig.clock.now = 100.0;
    rig.manager->ShowRewarded(RewardedAdsType::CLAIMX3);
    rig.ads.Answer(PBRewardedAdResult::Skipped);
    // The clock still reads 100. Had the skipped advert restarted the wait, no time would have
    // passed and this request would be refused.
    rig.manager->ShowInterstitial(true);
    EXPECT_EQ(rig.ads.interstitialShows, 1);
}

TEST(InterstitialPacingFlow, LevelSpacingSurvivesARestart) {
    AdRig rig;
    rig.profile.level = 7;
    rig.clock.now = 50.0;
    rig.manager->ShowInterstitial(true);
    ASSERT_EQ(rig.ads.interstitialShows, 1);

    // The game restarts on the next level: a new manager, a new clock, the same profile.
    rig.clock.now = 60.0;
    // Replaces the manager only, so the level of the last interstitial can reach the new one
    // through the profile alone.
    rig.Create();
    rig.profile.level = 8;
    // Well past the interval whether it is counted from 0 or from 60, so the refusal can come only
    // from level 8 being one after level 7.
    rig.clock.now = 500.0;
    rig.manager->ShowInterstitial(true);
    EXPECT_EQ(rig.ads.interstitialShows, 1);
    rig.profile.level = 9;
    rig.manager->ShowInterstitial(true);
    EXPECT_EQ(rig.ads.interstitialShows, 2);
}

TEST(InterstitialPacingFlow, ImpressionIsSentWhenShownWithTheLevelBeforeTheWin) {
    AdRig rig;
    // Without a loaded banner its area would stay hidden throughout, and the hiding and restoring
    // checked below would prove nothing.
    rig.manager->LoadBanner("unit");
    rig.profile.level = 6;
    rig.clock.now = 45.0;
    rig.manager->ShowInterstitial(true);
    EXPECT_TRUE(rig.analytics.Events().empty()) << "asked for, not yet shown";
    EXPECT_FALSE(rig.screens.bannerAreaShown);
    rig.clock.now = 46.0;
    rig.manager->OnInterstitialShownEvent("unit");
    ASSERT_EQ(rig.analytics.Events().size(), 1u);
    EXPECT_EQ(rig.analytics.Events()[0].name, "int_ad_impression");
    // The request passed true, so the event carries 6 - 1 = 5: the profile has already moved on to
    // the next level by then.
    EXPECT_EQ(rig.analytics.Events()[0].level, 5);
    EXPECT_TRUE(rig.screens.bannerAreaShown);
    // The wait counts from the moment the advert was shown, 46, not from the request at 45.
    EXPECT_DOUBLE_EQ(rig.manager->mLastAdShowedTime(), 46.0);

    // A shown event nobody asked for (another network's) sends no second impression.
    rig.manager->OnInterstitialShownEvent("unit");
    EXPECT_EQ(rig.analytics.Events().size(), 1u);
}

TEST(InterstitialPacingFlow, ImpressionKeepsTheLevelWhenNotAskedToDecrease) {
    AdRig rig;
    rig.profile.level = 6;
    rig.clock.now = 45.0;
    // False leaves the level as it is: 6 is reported where true would give 5.
    rig.manager->ShowInterstitial(false);
    rig.manager->OnInterstitialShownEvent("unit");
    ASSERT_EQ(rig.analytics.Events().size(), 1u);
    EXPECT_EQ(rig.analytics.Events()[0].level, 6);
}

// --- rewarded adverts ---

// The purpose names in event names, letter for letter, written out rather than built.
TEST(RewardedEvents, NamesCarryThePurposeVerbatim) {
    const struct {
        RewardedAdsType type;
        const char* tapped;
        const char* completed;
    } cases[] = {
        {RewardedAdsType::SHOP_MONEY, "rw_SHOP_MONEY_tapped", "rw_SHOP_MONEY_completed"},
        {RewardedAdsType::CLAIMX3, "rw_CLAIMX3_tapped", "rw_CLAIMX3_completed"},
        {RewardedAdsType::SPEED_UP_AGAIN, "rw_SPEED_UP_AGAIN_tapped", "rw_SPEED_UP_AGAIN_completed"},
        {RewardedAdsType::CONTINUE, "rw_CONTINUE_tapped", "rw_CONTINUE_completed"},
        {RewardedAdsType::ROCKET_LAUNCH, "rw_ROCKET_LAUNCH_tapped", "rw_ROCKET_LAUNCH_completed"},
        {RewardedAdsType::NITRO, "rw_NITRO_tapped", "rw_NITRO_completed"},
        {RewardedAdsType::GET_CAR, "rw_GET_CAR_tapped", "rw_GET_CAR_completed"},
        {RewardedAdsType::UPGRADE_ENGINE, "rw_UPGRADE_ENGINE_tapped", "rw_UPGRADE_ENGINE_completed"},
        {RewardedAdsType::UPGRADE_TRANMISSION, "rw_UPGRADE_TRANMISSION_tapped", "rw_UPGRADE_TRANMISSION_completed"},
        {RewardedAdsType::UPGRADE_OFFLINE, "rw_UPGRADE_OFFLINE_tapped", "rw_UPGRADE_OFFLINE_completed"},
        {RewardedAdsType::UPGRADE_COOLER, "rw_UPGRADE_COOLER_tapped", "rw_UPGRADE_COOLER_completed"},
    };
    // A new rig for each row keeps the first three events at fixed positions.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tapped);
        AdRig rig;
        rig.manager->ShowRewarded(c.type);
        rig.ads.Answer(PBRewardedAdResult::Finished);
        const Strings names = rig.EventNames();
        // At least three, not exactly: CONTINUE, ROCKET_LAUNCH and NITRO add an event of their own
        // at the end. The assert also guards the indexing below.
        ASSERT_GE(names.size(), 3u);
        EXPECT_EQ(names[0], c.tapped);
        EXPECT_EQ(names[1], "rw_ad_completed");
        EXPECT_EQ(names[2], c.completed);
    }
    // The spelling of the enumerator is part of the event name, so correcting it in one place
    // would change what is reported.
    EXPECT_EQ(AdManager::RewardedEventName(RewardedAdsType::UPGRADE_TRANMISSION, "_skipped"),
              "rw_UPGRADE_TRANMISSION_skipped");
}

// What each purpose's completion runs on the screens and in the profile.
TEST(RewardedDispatch, CompletionRunsThePurposesAction) {
    const struct {
        RewardedAdsType type;
        // The one call the screens must receive. The four upgrades share ShowAllUpgrades and are
        // told apart by the profile slot they raise.
        const char* screenStep;
        int upgradeIndex;  // -1: no upgrade
    } cases[] = {
        {RewardedAdsType::SHOP_MONEY, "ShopWatchAdRewardTrigger", -1},
        {RewardedAdsType::CLAIMX3, "WatchAdsX3RewardTrigger", -1},
        {RewardedAdsType::SPEED_UP_AGAIN, "WatchAdsSpeedUpRewardTrigger", -1},
        {RewardedAdsType::CONTINUE, "ExplodePanelRewardedTrigger", -1},
        {RewardedAdsType::ROCKET_LAUNCH, "NitroLaunchAdsRewardTrigger", -1},
        {RewardedAdsType::NITRO, "NitroGameplayAdsRewardTrigger", -1},
        {RewardedAdsType::GET_CAR, "NewCarClaimRewardTrigger", -1},
        {RewardedAdsType::UPGRADE_ENGINE, "ShowAllUpgrades", 0},
        {RewardedAdsType::UPGRADE_TRANMISSION, "ShowAllUpgrades", 1},
        {RewardedAdsType::UPGRADE_OFFLINE, "ShowAllUpgrades", 2},
        {RewardedAdsType::UPGRADE_COOLER, "ShowAllUpgrades", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screenStep);
        AdRig rig;
        // Four different starting values make a raised wrong slot, or a count set instead of
        // raised, show up.
        rig.profile.upgrades = {2, 1, 3, 0};
        rig.manager->ShowRewarded(c.type);
        EXPECT_TRUE(rig.screens.calls.empty()) << "nothing is paid before the advert ends";
        rig.ads.Answer(PBRewardedAdResult::Finished);
        EXPECT_EQ(rig.screens.calls, Strings{c.screenStep});
        std::array<int, 4> expected{2, 1, 3, 0};
        // For UPGRADE_OFFLINE, slot 2 goes from 3 to 4 and gives {2, 1, 4, 0}. Purposes with -1
        // must leave all four counts alone.
        if (c.upgradeIndex >= 0) ++expected[static_cast<size_t>(c.upgradeIndex)];
        EXPECT_EQ(rig.profile.upgrades, expected);
    }
}

TEST(RewardedDispatch, SkipAndFailPayNothing) {
    for (const PBRewardedAdResult result : {PBRewardedAdResult::Skipped, PBRewardedAdResult::Failed}) {
        const std::string outcome = result == PBRewardedAdResult::Skipped ? "skipped" : "failed";
        SCOPED_TRACE(outcome);
        AdRig rig;
        // An upgrade is used because it would leave traces in both places, a screen call and a
        // raised count, if it were paid by mistake.
        rig.manager->ShowRewarded(RewardedAdsType::UPGRADE_COOLER);
        rig.ads.Answer(result);
        EXPECT_TRUE(rig.screens.calls.empty());
        EXPECT_EQ(rig.profile.upgrades, (std::array<int, 4>{0, 0, 0, 0}));
        // The tap is reported at the request. The result then sends the general event first and
        // the purpose's own after it.
        EXPECT_EQ(rig.EventNames(),
                  (Strings{"rw_UPGRADE_COOLER_tapped", "rw_ad_" + outcome, "rw_UPGRADE_COOLER_" + outcome}));
    }
}

TEST(RewardedNitro, FreezesTheRaceWhileItPlaysAndReleasesOnEveryOutcome) {
    for (const PBRewardedAdResult result :
         {PBRewardedAdResult::Skipped, PBRewardedAdResult::Failed, PBRewardedAdResult::Finished}) {
        SCOPED_TRACE(static_cast<int>(result));
        AdRig rig;
        rig.manager->ShowRewarded(RewardedAdsType::NITRO);
        // The freeze starts with the request, before any result; a result that did not lift it
        // would leave the race standing still.
        EXPECT_EQ(rig.clock.scale, 0.0f);
        rig.ads.Answer(result);
        EXPECT_EQ(rig.clock.scale, 1.0f);
    }
}

TEST(RewardedNitro, NoFreezeWhenNoAdvertIsReady) {
    AdRig rig;
    rig.ads.rewardedReady = false;
    rig.manager->ShowRewarded(RewardedAdsType::NITRO);
    EXPECT_EQ(rig.clock.scale, 1.0f);
    // The tap is still reported, but the freeze depends on an advert really starting: with none,
    // no result would come to lift it.
    EXPECT_EQ(rig.EventNames(), Strings{"rw_NITRO_tapped"});
    EXPECT_EQ(rig.ads.rewardedShows, 0);
}

TEST(RewardedNitro, FinishedAfterTheSceneWentStillLiftsTheFreeze) {
    AdRig rig;
    rig.manager->ShowRewarded(RewardedAdsType::NITRO);
    // The reward needs the screen, the time scale does not. The result must therefore lift the
    // freeze before or apart from looking for the screen, while the reward itself is dropped.
    rig.screens.Destroy();
    rig.ads.Answer(PBRewardedAdResult::Finished);
    EXPECT_EQ(rig.clock.scale, 1.0f);
    EXPECT_TRUE(rig.screens.calls.empty());
}

TEST(RewardedNitro, KeepsASlowMotionThatIsNotItsFreeze) {
    AdRig rig;
    rig.manager->ShowRewarded(RewardedAdsType::NITRO);
    rig.clock.scale = 0.3f;  // the finish slow motion took over meanwhile
    rig.ads.Answer(PBRewardedAdResult::Skipped);
    // The scale is put back only while it is still the freeze's 0. At 0.3 something else owns it,
    // and resetting it to 1 would cut that short.
    EXPECT_EQ(rig.clock.scale, 0.3f);
}

TEST(RewardedContinue, SkippedOrFailedRestartsTheLevelAndReportsNoContinue) {
    for (const PBRewardedAdResult result : {PBRewardedAdResult::Skipped, PBRewardedAdResult::Failed}) {
        SCOPED_TRACE(static_cast<int>(result));
        AdRig rig;
        rig.manager->ShowRewarded(RewardedAdsType::CONTINUE);
        rig.ads.Answer(result);
        // For this purpose a missed reward is not simply nothing: the screen has to be told, or
        // the player would be left at the exploded panel.
        EXPECT_EQ(rig.screens.calls, Strings{"ExplodedPanelOpenerAfterSkippedAds"});
        for (const std::string& name : rig.EventNames()) EXPECT_NE(name, "user_continue_ads_speed_up");
    }
}

TEST(RewardedContinue, CompletedContinuesAndReportsTheContinue) {
    AdRig rig;
    rig.manager->ShowRewarded(RewardedAdsType::CONTINUE);
    rig.ads.Answer(PBRewardedAdResult::Finished);
    EXPECT_EQ(rig.screens.calls, Strings{"ExplodePanelRewardedTrigger"});
    // The continue is reported last, after the reward's own events, and only on completion.
    EXPECT_EQ(rig.EventNames(), (Strings{"rw_CONTINUE_tapped", "rw_ad_completed", "rw_CONTINUE_completed",
                                         "user_continue_ads_speed_up"}));
}

// Four rigs per purpose cover the ways a request can end: no video, skipped, finished with the
// screen gone, and paid. Only the last may report a grant.
TEST(RewardedGrantedEvents, SentOnlyForARewardThatWasPaid) {
    const struct {
        RewardedAdsType type;
        const char* granted;
    } cases[] = {{RewardedAdsType::ROCKET_LAUNCH, "user_rocketLaunch_ads_rewarded"},
                 {RewardedAdsType::NITRO, "user_nitroGameplay_ads_rewarded"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.granted);
        auto count = [&](const AdRig& rig) {
            const Strings names = rig.EventNames();
            return std::count(names.begin(), names.end(), c.granted);
        };
        AdRig unavailable;
        unavailable.ads.rewardedReady = false;
        unavailable.manager->ShowRewarded(c.type);
        EXPECT_EQ(count(unavailable), 0);

        AdRig skipped;
        skipped.manager->ShowRewarded(c.type);
        skipped.ads.Answer(PBRewardedAdResult::Skipped);
        EXPECT_EQ(count(skipped), 0);

        AdRig gone;
        gone.manager->ShowRewarded(c.type);
        gone.screens.Destroy();
        // The advert was watched to its end, yet nobody was there to receive the reward, so it
        // does not count as granted.
        gone.ads.Answer(PBRewardedAdResult::Finished);
        EXPECT_EQ(count(gone), 0);

        AdRig paid;
        paid.manager->ShowRewarded(c.type);
        paid.ads.Answer(PBRewardedAdResult::Finished);
        EXPECT_EQ(count(paid), 1);
    }
}

TEST(RewardedRequests, SecondRequestWhileOneShowsIsRefused) {
    AdRig rig;
    // A second set of screens. Passing its Ref to ShowRewarded sends the reward there; without one
    // it goes to the rig's own screens.
    FakeScreens shop;
    ASSERT_TRUE(rig.manager->ShowRewarded(RewardedAdsType::CLAIMX3));
    EXPECT_TRUE(rig.manager->RewardedPending());
    EXPECT_FALSE(rig.manager->ShowRewarded(RewardedAdsType::SHOP_MONEY, shop.Ref()));
    EXPECT_EQ(rig.ads.rewardedShows, 1);
    // The refused request must not overwrite the purpose in progress, or the CLAIMX3 video would
    // be paid out as SHOP_MONEY.
    EXPECT_EQ(rig.manager->rewardedAdsType(), RewardedAdsType::CLAIMX3);

    rig.ads.Answer(PBRewardedAdResult::Finished);
    EXPECT_EQ(rig.screens.calls, Strings{"WatchAdsX3RewardTrigger"});
    EXPECT_TRUE(shop.calls.empty());
    // No SHOP_MONEY tap appears: a refused request leaves no event either.
    EXPECT_EQ(rig.EventNames(), (Strings{"rw_CLAIMX3_tapped", "rw_ad_completed", "rw_CLAIMX3_completed"}));

    // Once the result is in, the next request goes through.
    EXPECT_FALSE(rig.manager->RewardedPending());
    EXPECT_TRUE(rig.manager->ShowRewarded(RewardedAdsType::SHOP_MONEY, shop.Ref()));
    rig.ads.Answer(PBRewardedAdResult::Finished);
    EXPECT_EQ(shop.calls, Strings{"ShopWatchAdRewardTrigger"});
}

TEST(RewardedRequests, UnavailableVideoLeavesNothingPending) {
    AdRig rig;
    rig.ads.rewardedReady = false;
    // True means the request was accepted, not that a video played. Nothing is shown, so nothing
    // may stay pending, or later requests would be refused for good.
    EXPECT_TRUE(rig.manager->ShowRewarded(RewardedAdsType::CLAIMX3));
    EXPECT_FALSE(rig.manager->RewardedPending());
    rig.ads.rewardedReady = true;
    EXPECT_TRUE(rig.manager->ShowRewarded(RewardedAdsType::CLAIMX3));
    EXPECT_EQ(rig.ads.rewardedShows, 1);
}

TEST(RewardedRequests, RewardForAScreenThatWasDestroyedIsDropped) {
    AdRig rig;
    rig.manager->ShowRewarded(RewardedAdsType::CLAIMX3);
    rig.screens.Destroy();
    FakeScreens nextScene;
    // A new scene registers its screens before the result arrives. The reward stays tied to the
    // screens that asked and does not pass to the new ones.
    rig.manager->OnSceneStarted(nextScene.Ref());
    rig.ads.Answer(PBRewardedAdResult::Finished);
    EXPECT_TRUE(rig.screens.calls.empty());
    EXPECT_TRUE(nextScene.calls.empty()) << "the next race's screen did not ask";
}

TEST(RewardedRequests, UpgradeIsKeptEvenWhenTheScreenWentAway) {
    AdRig rig;
    rig.manager->ShowRewarded(RewardedAdsType::UPGRADE_ENGINE);
    rig.screens.Destroy();
    rig.ads.Answer(PBRewardedAdResult::Finished);
    // The count lives in the profile, so it is raised even though there is no screen left to
    // refresh.
    EXPECT_EQ(rig.profile.upgrades[0], 1);
}

TEST(RewardedRequests, AStrayResultPaysNothing) {
    AdRig rig;
    rig.manager->ShowRewarded(RewardedAdsType::CLAIMX3);
    rig.ads.Answer(PBRewardedAdResult::Finished);
    // The first result used up the request, so this one finds nothing pending and must not pay
    // again.
    rig.ads.Answer(PBRewardedAdResult::Finished);
    EXPECT_EQ(rig.screens.calls, Strings{"WatchAdsX3RewardTrigger"});
}

// --- development build ---

TEST(EditorBuild, GrantsAtOnceWithoutTheServicesOrEvents) {
    AdSettings settings;
    settings.isEditorBuild = true;
    AdRig rig(settings);
    EXPECT_EQ(rig.ads.inits, 0);
    // The manager never hooks itself up to the mediation here, so no SDK event can load a banner
    // later.
    EXPECT_FALSE(rig.mediation.onSdkInitialized);
    EXPECT_TRUE(rig.manager->ShowRewarded(RewardedAdsType::UPGRADE_TRANMISSION));
    EXPECT_EQ(rig.screens.calls, Strings{"ShowAllUpgrades"});
    EXPECT_EQ(rig.profile.upgrades[1], 1);
    EXPECT_TRUE(rig.manager->ShowRewarded(RewardedAdsType::ROCKET_LAUNCH));
    // The calls pile up on the same rig, so only the latest belongs to this request.
    EXPECT_EQ(rig.screens.calls.back(), "NitroLaunchAdsRewardTrigger");
    EXPECT_EQ(rig.ads.rewardedShows, 0);
    EXPECT_TRUE(rig.analytics.Events().empty());

    // Level and time would satisfy the pacing rules, so the refusal comes from the development
    // build itself.
    rig.profile.level = 9;
    rig.clock.now = 1000.0;
    rig.manager->ShowInterstitial(true);
    EXPECT_EQ(rig.ads.interstitialShows, 0);
}

TEST(EditorBuild, HidesTheBannerPlaceholderAndSendsNoMilestone) {
    AdSettings settings;
    settings.isEditorBuild = true;
    AdRig rig(settings);
    rig.screens.bannerAreaShown = true;
    // Level 10 is a milestone in a normal build, so an empty attribution list shows that it was
    // held back.
    rig.profile.level = 10;
    rig.manager->OnSceneStarted(rig.screens.Ref());
    EXPECT_FALSE(rig.screens.bannerAreaShown);
    EXPECT_TRUE(rig.attribution.Tracked().empty());
}

// --- creation ---

TEST(AdManagerCreation, SetsTheTimeScaleAndStartsTheServices) {
    AdSettings settings;
    // Different from the normal 1, so the check cannot pass by leaving the clock alone.
    settings.timeScale = 1.5f;
    AdRig rig(settings);
    EXPECT_EQ(rig.clock.scale, 1.5f);
    EXPECT_EQ(rig.ads.inits, 1);
    EXPECT_TRUE(rig.manager->mIsBannerNeedsToOpen());
    ASSERT_TRUE(rig.mediation.onSdkInitialized);
    // The banner waits for this callback: creating the manager starts the service, and only the
    // SDK reporting ready loads the banner, once.
    rig.mediation.onSdkInitialized("unit");
    EXPECT_TRUE(rig.manager->mBannerLoaded());
    EXPECT_EQ(rig.ads.bannerLoads, 1);
}

TEST(AdManagerCreation, MediationClicksAndShowsBecomeEvents) {
    AdRig rig;
    // These four callbacks turn into events without any request having been made, unlike an
    // interstitial's shown callback, which needs one before it counts as an impression.
    AdMediation::Raise(rig.mediation.onAdClicked, "u");
    AdMediation::Raise(rig.mediation.onInterstitialClicked, "u");
    AdMediation::Raise(rig.mediation.onRewardedVideoClicked, "u");
    AdMediation::Raise(rig.mediation.onRewardedVideoShown, "u");
    EXPECT_EQ(rig.EventNames(), (Strings{"banner_ad_tapped", "int_ad_tapped", "rw_ad_tapped", "rw_ad_impression"}));
}

TEST(AdManagerCreation, DestroyedManagerLeavesNoCallbacksBehind) {
    AdRig rig;
    rig.manager->ShowRewarded(RewardedAdsType::CLAIMX3);
    // Destroyed in the middle of a rewarded advert. A result arriving later would otherwise call
    // into a manager that no longer exists.
    rig.manager.reset();
    EXPECT_FALSE(rig.ads.rewardedAdResultCallback);
    EXPECT_FALSE(rig.mediation.onInterstitialShown);
}

// --- banner ---

TEST(Banner, SwitchedOffIsNeverLoadedOrShown) {
    AdSettings settings;
    settings.bannerActive = false;
    AdRig rig(settings);
    rig.mediation.onSdkInitialized("unit");
    EXPECT_FALSE(rig.manager->mBannerLoaded());
    EXPECT_EQ(rig.ads.bannerLoads, 0);
    // From here the test tries three ways a banner could appear: a direct request, the end of a
    // full-screen advert and regained focus. The setting must hold against each.
    rig.manager->ShowHideBanner(true, true);
    rig.manager->ShowRewarded(RewardedAdsType::CLAIMX3);
    rig.ads.Answer(PBRewardedAdResult::Finished);
    rig.manager->OnApplicationFocus(true);
    EXPECT_EQ(rig.ads.bannerShows, 0);
    EXPECT_FALSE(rig.screens.bannerAreaShown);
}

TEST(Banner, HiddenWhileAFullScreenAdvertPlaysAndBackAfter) {
    AdRig rig;
    rig.mediation.onSdkInitialized("unit");
    EXPECT_TRUE(rig.screens.bannerAreaShown);
    rig.manager->ShowRewarded(RewardedAdsType::CLAIMX3);
    EXPECT_FALSE(rig.screens.bannerAreaShown);
    // A failed advert is used because the banner must come back whatever the result, not only
    // after a paid one.
    rig.ads.Answer(PBRewardedAdResult::Failed);
    EXPECT_TRUE(rig.screens.bannerAreaShown);
}

TEST(Banner, FocusHidesAndRestoresOnlyWhatIsWanted) {
    AdRig rig;
    rig.mediation.onSdkInitialized("unit");
    rig.manager->OnApplicationFocus(false);
    EXPECT_FALSE(rig.screens.bannerAreaShown);
    EXPECT_TRUE(rig.manager->mIsBannerNeedsToOpen()) << "losing focus does not change what is wanted";
    rig.manager->OnApplicationFocus(true);
    EXPECT_TRUE(rig.screens.bannerAreaShown);

    // Now the banner is not wanted, so the same loss and return of focus must leave it hidden.
    rig.manager->ShowHideBanner(false, true);
    rig.manager->OnApplicationFocus(false);
    rig.manager->OnApplicationFocus(true);
    EXPECT_FALSE(rig.screens.bannerAreaShown);
}

TEST(Banner, NotShownBeforeItIsLoadedOrWithoutAPlaceholder) {
    AdRig rig;
    rig.manager->ShowHideBanner(true, true);
    EXPECT_EQ(rig.ads.bannerShows, 0);
    // With the area gone, even the SDK reporting ready must not show a banner, since there is
    // nowhere to put it.
    rig.screens.bannerArea = false;
    rig.mediation.onSdkInitialized("unit");
    EXPECT_EQ(rig.ads.bannerShows, 0);
}

TEST(Banner, HeightFollowsTheScreenDensity) {
    // The height is 54 for every 160 of density: 480 / 160 = 3, and 3 x 54 = 162.
    EXPECT_EQ(AdManager::CalculateBannerHeight(160.0f), 54);
    EXPECT_EQ(AdManager::CalculateBannerHeight(480.0f), 162);
    EXPECT_EQ(AdManager::CalculateBannerHeight(401.0f), 135);  // 135.3 rounds down
}

TEST(Banner, RefreshAsksForTheUnitByIndex) {
    AdSettings settings;
    settings.bannerAdUnits = {"aaaa", "bbbb"};
    AdRig rig(settings);
    rig.manager->forceRefreshBanner(1);
    EXPECT_EQ(rig.mediation.lastRefreshedBanner, "bbbb");
    // Only indexes 0 and 1 exist. An index past the end is ignored, so the last refreshed unit
    // stays the earlier one.
    rig.manager->forceRefreshBanner(2);
    EXPECT_EQ(rig.mediation.lastRefreshedBanner, "bbbb");
}

// --- attribution ---

TEST(Attribution, MilestonesAtLevelsTenTwentyAndThirtyOnly) {
    AdSettings settings;
    settings.milestoneTokens = {"tok010", "tok020", "tok030"};
    AdRig rig(settings);
    // Forty levels started twice each make 80 scene starts, of which only three may send a token.
    // Level 40 is included to show that the multiples of ten stop at 30.
    for (int level = 1; level <= 40; ++level) {
        rig.profile.level = level;
        rig.manager->OnSceneStarted(rig.screens.Ref());
        // Lost and raced again: the same level starts once more.
        rig.manager->OnSceneStarted(rig.screens.Ref());
    }
    EXPECT_EQ(rig.attribution.Tracked(), (Strings{"tok010", "tok020", "tok030"}));

    // The next run reports a milestone level it starts on.
    rig.profile.level = 20;
    // Creating the manager is enough to report the level it starts on. Milestones already sent are
    // remembered per manager, not in the profile, so level 20 is reported a second time, as the
    // fourth entry.
    rig.Create(settings);
    EXPECT_EQ(rig.attribution.Tracked().back(), "tok020");
    EXPECT_EQ(rig.attribution.Tracked().size(), 4u);
}

}  // namespace
}  // namespace game
