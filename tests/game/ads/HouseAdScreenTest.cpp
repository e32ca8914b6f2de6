/*
 * Drives the house advert screen in a small headless world and checks what its callback is told.
 * The fixture builds the screen on top of input and UI, and each test presents an advert, advances
 * time in frames of 1/60 s and reads the answers gathered in a vector. The vectors show how often
 * the callback ran as well as with what, so a second answer to one advert would be noticed.
 */
#include "game/ads/HouseAdScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace game {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class HouseAdScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        input = &world.AddSubsystem<engine::Input>();
        input->SetScreenSize(540, 1170);
        world.AddSubsystem<engine::UiSystem>(world);
        screen = &HouseAdScreen::Build(world);
        world.Tick(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    // Presses and releases at the middle of the button before a single tick, so both halves of the
    // tap are handled in the same frame.
    void TapClose() {
        engine::GameObject* close = world.Find("CloseButton");
        ASSERT_NE(close, nullptr);
        const auto corners = close->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre.
        const glm::vec2 at = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        input->PointerDown(at);
        input->PointerUp(at);
        world.Tick(kFrame);
    }

    engine::World world;
    engine::Input* input = nullptr;
    HouseAdScreen* screen = nullptr;
    std::vector<PBRewardedAdResult> results;
};

TEST_F(HouseAdScreenTest, RewardedAdvertPaysWhenItsCountdownRunsOutEvenWhileTheRaceIsFrozen) {
    // With game time stopped, the countdown below can only pass if it runs on unscaled time.
    world.clock().timeScale = 0.0f;
    screen->Present(HouseAdPresenter::Kind::Rewarded, [this](PBRewardedAdResult r) { results.push_back(r); });
    EXPECT_TRUE(screen->advert->ActiveInHierarchy());
    EXPECT_EQ(screen->countdownText->text, "5");
    Frames(60);
    EXPECT_EQ(screen->countdownText->text, "4");
    EXPECT_TRUE(results.empty());
    // One second is already spent; the extra frame makes up for the cast dropping a fraction.
    Frames(static_cast<int>((HouseAdScreen::kRewardedSeconds - 1.0f) / kFrame) + 1);
    EXPECT_EQ(results, std::vector<PBRewardedAdResult>{PBRewardedAdResult::Finished});
    EXPECT_FALSE(screen->advert->ActiveInHierarchy());
}

TEST_F(HouseAdScreenTest, TheCloseButtonSkipsAndNothingElseIsAnswered) {
    screen->Present(HouseAdPresenter::Kind::Rewarded, [this](PBRewardedAdResult r) { results.push_back(r); });
    Frames(30);
    TapClose();
    EXPECT_EQ(results, std::vector<PBRewardedAdResult>{PBRewardedAdResult::Skipped});
    // 400 frames are about 6.7 s, longer than the countdown that starts at "5", so one left
    // running after the skip would add a second result.
    Frames(400);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(HouseAdScreenTest, ASecondAdvertWhileOneShowsFailsAtOnce) {
    screen->Present(HouseAdPresenter::Kind::Interstitial, [this](PBRewardedAdResult r) { results.push_back(r); });
    std::vector<PBRewardedAdResult> second;
    screen->Present(HouseAdPresenter::Kind::Rewarded, [&](PBRewardedAdResult r) { second.push_back(r); });
    // No tick separates this from Present, so the refusal must arrive inside the call.
    EXPECT_EQ(second, std::vector<PBRewardedAdResult>{PBRewardedAdResult::Failed});
    Frames(static_cast<int>(HouseAdScreen::kInterstitialSeconds / kFrame) + 2);
    EXPECT_EQ(results, std::vector<PBRewardedAdResult>{PBRewardedAdResult::Finished});
}

TEST_F(HouseAdScreenTest, SurvivesASceneLoad) {
    // The Ref tells after the load whether the screen object still lives, before the raw pointer
    // is used.
    const engine::Ref<HouseAdScreen> kept(screen);
    world.Scenes().Register(0, "Empty", [](engine::World&) {});
    world.LoadSceneNow(0);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(screen->banner);
    screen->SetBannerVisible(true);
    EXPECT_TRUE(screen->banner->ActiveInHierarchy());
}

}  // namespace
}  // namespace game
