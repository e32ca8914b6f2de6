/*
 * Checks the nitro that a rewarded video pays for, offered at the launch and during the race. A
 * handler asks for the video, the scripted service answers on the next frame as adAnswer says, and
 * the tests follow the car's nitro flag, its flames and the time scale from there. Settings go
 * into the session before Load. SetUp makes the nitro last two seconds, so the tests look just
 * before and just after that time.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "tests/game/ui/ScriptedAds.h"

namespace game::test {
namespace {

// The nitro bought with a rewarded video, on the strip: before the start and during the race.
class NitroOffersTest : public FinishSceneWithAds {
protected:
    void SetUp() override {
        FinishSceneWithAds::SetUp();
        TheSession().tuning.Set("nitroTimer", "2");
    }
    // Counts the emitters that are enabled at this moment; the tests expect nine with the nitro
    // burning and none otherwise.
    int Flames() {
        int n = 0;
        for (const auto& h : car().effects.fireParticleEmission) n += h.Enabled() ? 1 : 0;
        return n;
    }
};

TEST_F(NitroOffersTest, AWatchedInRaceNitroRunsItsTimeWithFlamesAndBlur) {
    Load();
    // Written directly, so the in-race offer can be used without going through the start.
    TheRace().state = GameState::Normal;
    nitro().NitroGameplayAdsHandleEvent();
    // Held still until the service answers, on the next frame.
    EXPECT_FLOAT_EQ(world->clock().timeScale, 0.0f);
    Frame();
    EXPECT_EQ(EventsNamed("user_nitroGameplay_ads_rewarded"), 1);
    EXPECT_TRUE(car().isNitroOnline);
    EXPECT_FLOAT_EQ(world->clock().timeScale, 1.0f);
    EXPECT_EQ(Flames(), 9);
    EXPECT_TRUE(camera().motionBlur);
    RunSeconds(1.9f);
    EXPECT_TRUE(car().isNitroOnline);
    RunSeconds(0.2f);
    EXPECT_FALSE(car().isNitroOnline);
    EXPECT_EQ(Flames(), 0);
    EXPECT_FALSE(camera().motionBlur);
}

TEST_F(NitroOffersTest, ASecondRewardIsNotCutShortByTheFirstOnesTime) {
    Load();
    TheRace().state = GameState::Normal;
    nitro().NitroGameplayAdsHandleEvent();
    RunSeconds(1.5f);
    nitro().NitroGameplayAdsHandleEvent();
    // The rewards come at about 0 s and 1.5 s, so their times end near 2 s and 3.5 s. At 2.5 s the
    // second must still burn, and at 3.6 s it must be over.
    RunSeconds(1.0f);  // the first one's time is over
    ASSERT_EQ(EventsNamed("user_nitroGameplay_ads_rewarded"), 2);
    EXPECT_TRUE(car().isNitroOnline);
    EXPECT_EQ(Flames(), 9);
    RunSeconds(1.1f);
    EXPECT_FALSE(car().isNitroOnline);
}

class NitroVideoSkipped : public NitroOffersTest {
protected:
    // The constructor runs before SetUp and Load, so the answer is settled before the scene
    // exists.
    NitroVideoSkipped() { adAnswer = LocalAdAnswer::Skip; }
};

TEST_F(NitroVideoSkipped, TheRaceStandsStillWhileTheVideoPlaysAndGoesOnWithoutTheNitro) {
    Load();
    TheRace().state = GameState::Normal;
    // Switched on by hand, because the test does not wait for the offer to appear; the last check
    // then shows that a skip leaves it on.
    nitro().gameplayNitroButton->SetActive(true);
    nitro().NitroGameplayAdsHandleEvent();
    EXPECT_FLOAT_EQ(world->clock().timeScale, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(world->clock().timeScale, 1.0f);
    EXPECT_FALSE(car().isNitroOnline);
    EXPECT_EQ(EventsNamed("user_nitroGameplay_ads_rewarded"), 0);
    // The offer stays: it can be taken again.
    EXPECT_TRUE(Shown(nitro().gameplayNitroButton));
}

class LaunchNitro : public NitroOffersTest, public ::testing::WithParamInterface<LocalAdAnswer> {
protected:
    LaunchNitro() { adAnswer = GetParam(); }
};

TEST_P(LaunchNitro, TheButtonGoesEitherWayAndAWatchedNitroWaitsForTheMoveOff) {
    const bool watched = GetParam() == LocalAdAnswer::Ready;
    Load();
    TheRace().preRace->rocketStartButton->SetActive(true);
    nitro().NitroLaunchAdsHandleEvent();
    // The button goes with the press itself, before the service has answered.
    EXPECT_FALSE(Shown(TheRace().preRace->rocketStartButton));
    Frame();
    // A watched video sets the nitro flag at once, but the flames stay out while the car stands at
    // the line.
    EXPECT_EQ(car().isNitroOnline, watched);
    EXPECT_EQ(EventsNamed("user_rocketLaunch_ads_rewarded"), watched ? 1 : 0);
    EXPECT_EQ(Flames(), 0);
    if (!watched) return;
    RunSeconds(1.0f);
    EXPECT_EQ(Flames(), 0);
    // Moving off in first gear starts the nitro's time.
    car().SelectGear(1);
    Launch(10.0f);
    car().SelectGear(1);
    Frame();
    EXPECT_EQ(Flames(), 9);
    RunSeconds(2.1f);
    EXPECT_FALSE(car().isNitroOnline);
}

// A video that ends after the car has left the line: the move-off that starts the nitro's time
// is past, so the time starts with the reward instead of never.
TEST_F(NitroOffersTest, ALaunchNitroGrantedAfterTheMoveOffEndsOnItsTimer) {
    Load();
    car().SelectGear(1);
    Launch(10.0f);
    car().SelectGear(1);
    Frame();
    // Makes sure that moving off alone gives no nitro, so what follows comes from the video.
    ASSERT_FALSE(car().isNitroOnline);
    nitro().NitroLaunchAdsHandleEvent();
    Frame();
    ASSERT_TRUE(car().isNitroOnline);
    EXPECT_EQ(Flames(), 9);
    RunSeconds(2.1f);
    EXPECT_FALSE(car().isNitroOnline);
    EXPECT_EQ(Flames(), 0);
}

TEST_F(NitroOffersTest, TapToPlayTakesTheLaunchOfferAway) {
    TheSession().tuning.Set("rocketLaunchActivateLevel", "1");
    Load();
    // Without this check the last line would also pass if the offer had not appeared at all.
    ASSERT_TRUE(Shown(TheRace().preRace->rocketStartButton));
    TheRace().preRace->TapToPlayHandleEvent();
    EXPECT_FALSE(Shown(TheRace().preRace->rocketStartButton));
}

// Runs the launch test once with a watched video and once with the answer None, which must leave
// the car without nitro.
INSTANTIATE_TEST_SUITE_P(Answers, LaunchNitro, ::testing::Values(LocalAdAnswer::Ready, LocalAdAnswer::None));

TEST_F(NitroOffersTest, TheInRaceOfferComesFourSecondsAfterItsSecond) {
    TheSession().tuning.Set("nitroActivateLevel", "1");
    TheSession().tuning.Set("nitroActivateSecond", "2");
    Load();
    TheRace().preRace->TapToPlayHandleEvent();
    // The offer is due at 2 + 4 = 6 s after the tap, so it is still hidden at 5.9 s and shown at
    // 6.1 s.
    RunSeconds(5.9f);
    EXPECT_FALSE(Shown(nitro().gameplayNitroButton));
    RunSeconds(0.2f);
    EXPECT_TRUE(Shown(nitro().gameplayNitroButton));
}

}  // namespace
}  // namespace game::test
