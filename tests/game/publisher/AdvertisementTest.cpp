/*
 * Covers the local advertising service that stands in when no other manager is installed, and how
 * a session chooses between the two. Requests are answered according to a script given at
 * construction, and the answer normally arrives on a later Tick. Results go to the callback on the
 * manager, while shown and initialised events go through its mediation object. With a presenter
 * attached, the presenter's close call gives the answer instead of Tick.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/publisher/LocalAdvertisementManager.h"
#include "game/publisher/PBAdvertisementManager.h"
#include "game/session/GameSession.h"

namespace game {
namespace {

TEST(LocalAdvertisementManager, NeverHasAnAdvertReady) {
    LocalAdvertisementManager ads;
    ads.init({"rewarded-1"}, {"banner-1"}, {"inter-1", "inter-2"});
    EXPECT_TRUE(ads.Initialized());
    EXPECT_EQ(ads.InterstitialAdUnits(), (std::vector<std::string>{"inter-1", "inter-2"}));
    EXPECT_FALSE(ads.isRewardedVideoAvailable());
    EXPECT_FALSE(ads.isInterstitialReady());

    // A show asked for anyway must still answer, or the screen waiting for it would hang.
    std::vector<PBRewardedAdResult> results;
    ads.rewardedAdResultCallback = [&](PBRewardedAdResult r) { results.push_back(r); };
    // The result is expected without a Tick: a refused request has no video to wait for.
    ads.showRewardedVideo();
    EXPECT_EQ(results, std::vector<PBRewardedAdResult>{PBRewardedAdResult::Failed});
}

TEST(LocalAdvertisementManager, BannerFollowsLoadShowAndHide) {
    LocalAdvertisementManager ads;
    // Nothing is loaded at the start; load and show are separate steps, and the banner becomes
    // visible only after both.
    EXPECT_FALSE(ads.BannerLoaded());
    ads.loadBanner();
    ads.showBanner();
    EXPECT_TRUE(ads.BannerLoaded());
    EXPECT_TRUE(ads.BannerVisible());
    ads.hideBanner();
    EXPECT_FALSE(ads.BannerVisible());
}

TEST(PBAdvertisementManager, TheSessionUsesTheInstalledManagerOrItsLocalOne) {
    GameSession session;
    GameSession other;
    PBAdvertisementManager& local = session.Ads();
    EXPECT_FALSE(local.isRewardedVideoAvailable());
    LocalAdvertisementManager installed;
    // The returned value is what was installed before; giving it back to InstallAds restores the
    // earlier state, as the last check shows.
    PBAdvertisementManager* previous = session.InstallAds(&installed);
    EXPECT_EQ(&session.Ads(), &installed);
    EXPECT_NE(&other.Ads(), &installed) << "another world's game keeps its own";
    // The installed manager was declared after the session and is destroyed first, so it is taken
    // out while it is still alive.
    session.InstallAds(previous);
    EXPECT_EQ(&session.Ads(), &local);
}

TEST(PBRewardedAdResult, ValuesMatchThePublishersCodes) {
    // The numbers are part of the interface to the publisher, so reordering the enumerators would
    // change the meaning of a result without a compile error.
    EXPECT_EQ(static_cast<int>(PBRewardedAdResult::Failed), 0);
    EXPECT_EQ(static_cast<int>(PBRewardedAdResult::Skipped), 1);
    EXPECT_EQ(static_cast<int>(PBRewardedAdResult::Finished), 2);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// What a request gets from the local service under each scripted answer: readiness, then the
// result after the next tick, and the mediation layer's shown events.
TEST(LocalAdvertisementManager, AnswersAsScripted) {
    // Readiness and outcome are separate columns because they can differ: Fail reports an advert
    // as ready, yet shows nothing and ends in Failed. None is never ready, so no request is made
    // and no result is expected.
    const struct {
        LocalAdAnswer answer;
        bool ready;
        std::vector<PBRewardedAdResult> results;
        int rewardedShown;
        int interstitialShown;
    } cases[] = {
        {LocalAdAnswer::Ready, true, {PBRewardedAdResult::Finished}, 1, 1},
        {LocalAdAnswer::None, false, {}, 0, 0},
        {LocalAdAnswer::Skip, true, {PBRewardedAdResult::Skipped}, 1, 1},
        {LocalAdAnswer::Fail, true, {PBRewardedAdResult::Failed}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        LocalAdvertisementManager ads(c.answer, 0.0f, 7);
        std::vector<PBRewardedAdResult> results;
        int rewardedShown = 0;
        int interstitialShown = 0;
        // The counters are kept apart from the results so that a failed video can be seen to
        // answer without having been shown.
        ads.Mediation().onRewardedVideoShown = [&](const std::string&) { ++rewardedShown; };
        ads.Mediation().onInterstitialShown = [&](const std::string&) { ++interstitialShown; };
        ads.rewardedAdResultCallback = [&](PBRewardedAdResult r) { results.push_back(r); };

        EXPECT_EQ(ads.isRewardedVideoAvailable(), c.ready);
        // A show without readiness would still answer with Failed, which would spoil the empty
        // result list expected for None.
        if (c.ready) {
            ads.showRewardedVideo();
            EXPECT_TRUE(results.empty()) << "the answer comes once the video has closed";
            EXPECT_FALSE(ads.isRewardedVideoAvailable()) << "one video at a time";
            // Delivers the pending answer and ends the video, which frees the service for the
            // interstitial below.
            ads.Tick();
        }
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(rewardedShown, c.rewardedShown);

        EXPECT_EQ(ads.isInterstitialReady(), c.ready);
        if (c.ready) ads.showInterstitial();
        ads.Tick();
        EXPECT_EQ(interstitialShown, c.interstitialShown);
    }
}

TEST(LocalAdvertisementManager, RaisesInitialisedOnceAfterInit) {
    LocalAdvertisementManager ads(LocalAdAnswer::Ready, 0.0f, 1);
    std::vector<std::string> units;
    ads.Mediation().onSdkInitialized = [&](const std::string& unit) { units.push_back(unit); };
    // A tick before init must stay silent, or listeners would be told of a service that is not set
    // up.
    ads.Tick();
    EXPECT_TRUE(units.empty());
    ads.init({"r"}, {"b"}, {"i"});
    ads.Tick();
    // The second tick would expose an event that is repeated on each tick.
    ads.Tick();
    // The event carries the banner unit, the second list given to init.
    EXPECT_EQ(units, std::vector<std::string>{"b"});
}

TEST(LocalAdvertisementManager, NoFillProbabilityLeavesThatShareOfQueriesEmpty) {
    LocalAdvertisementManager ads(LocalAdAnswer::Ready, 0.25f, 42);
    int ready = 0;
    // Each query draws afresh, so asking often is enough to measure the share. With a quarter left
    // empty about 3000 of the 4000 are ready, and the tolerance accepts roughly 2880 to 3120.
    for (int i = 0; i < 4000; ++i) ready += ads.isInterstitialReady() ? 1 : 0;
    EXPECT_NEAR(ready / 4000.0, 0.75, 0.03);
    // At probability 1 even an answer of Ready must never offer an advert.
    LocalAdvertisementManager never(LocalAdAnswer::Ready, 1.0f, 42);
    EXPECT_FALSE(never.isRewardedVideoAvailable());
}

// A window's presenter draws the rewarded video and answers when it closes.
TEST(LocalAdvertisementManager, PresenterShowsTheVideoAndItsCloseIsTheAnswer) {
    struct Presenter final : HouseAdPresenter {
        std::function<void(PBRewardedAdResult)> closed;
        std::vector<Kind> kinds;
        bool banner = false;
        void Present(Kind kind, std::function<void(PBRewardedAdResult)> c) override {
            kinds.push_back(kind);
            // Keeps the completion call, so the test can play the viewer and decide when and how
            // the video closes.
            closed = std::move(c);
        }
        void SetBannerVisible(bool visible) override { banner = visible; }
    } presenter;
    LocalAdvertisementManager ads(LocalAdAnswer::Ready, 0.0f, 1);
    ads.AttachPresenter(&presenter);
    std::vector<PBRewardedAdResult> results;
    ads.rewardedAdResultCallback = [&](PBRewardedAdResult r) { results.push_back(r); };
    ads.showRewardedVideo();
    // Without a presenter this tick would finish the video; with one attached the request must
    // stay open until the close.
    ads.Tick();
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(ads.Showing());
    // The answer is passed on within this call, with no Tick in between.
    presenter.closed(PBRewardedAdResult::Skipped);
    EXPECT_EQ(results, std::vector<PBRewardedAdResult>{PBRewardedAdResult::Skipped});
    EXPECT_FALSE(ads.Showing());

    // An early show is dropped and must reach neither the service's state nor the presenter; it is
    // asked for again after loading.
    ads.showBanner();
    EXPECT_FALSE(presenter.banner) << "not before it is loaded";
    ads.loadBanner();
    ads.showBanner();
    EXPECT_TRUE(presenter.banner);
    ads.hideBanner();
    EXPECT_FALSE(presenter.banner);
}

}  // namespace
}  // namespace game
