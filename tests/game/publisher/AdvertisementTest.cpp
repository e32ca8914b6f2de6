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
    ads.showRewardedVideo();
    EXPECT_EQ(results, std::vector<PBRewardedAdResult>{PBRewardedAdResult::Failed});
}

TEST(LocalAdvertisementManager, BannerFollowsLoadShowAndHide) {
    LocalAdvertisementManager ads;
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
    PBAdvertisementManager* previous = session.InstallAds(&installed);
    EXPECT_EQ(&session.Ads(), &installed);
    EXPECT_NE(&other.Ads(), &installed) << "another world's game keeps its own";
    session.InstallAds(previous);
    EXPECT_EQ(&session.Ads(), &local);
}

TEST(PBRewardedAdResult, ValuesMatchThePublishersCodes) {
    EXPECT_EQ(static_cast<int>(PBRewardedAdResult::Failed), 0);
    EXPECT_EQ(static_cast<int>(PBRewardedAdResult::Skipped), 1);
    EXPECT_EQ(static_cast<int>(PBRewardedAdResult::Finished), 2);
}

}  // namespace
}  // namespace game
