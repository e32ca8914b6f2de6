/*
 * Drives the launch scene in a real World, from the stored last visit through the claim to the
 * race scene. A test writes the store and the tuning first, then Launch builds a fresh world over
 * them and ticks one frame. The store outlives the worlds, so a second Launch acts as a restart of
 * the game on the same profile. A separate test at the end checks the time-away text.
 */
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/storage/MemoryStore.h"
#include "engine/tween/TweenRunner.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/OfflineHUD.h"
#include "game/economy/OfflineProgress.h"
#include "game/profile/DateTimeText.h"
#include "game/session/GameSession.h"
#include "game/publisher/RemoteConfig.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LaunchScene.h"

namespace game {
namespace {

using namespace std::chrono_literals;

// The launch screen over an in-memory profile, with a pinned clock and an empty race scene
// after it, launched the way the application does: build position 0 first.
class OfflineScreenTest : public testing::Test {
protected:
    // The world's profile points at store and its clock reads now, so the world is destroyed while
    // both still exist.
    void TearDown() override { world.reset(); }

    // Store, clock and tuning are set before the scene loads, so the scene finds the test's values
    // from its first read. The tick runs one frame of the screen; tests that expect the race scene
    // tick once more.
    void Launch() {
        world = std::make_unique<engine::World>();
        Profile& profile = Session(*world).profile;
        profile.UseStore(&store);
        profile.SetClock([this] { return now; });
        Session(*world).tuning = tuning;
        input = &world->AddSubsystem<engine::Input>();
        input->SetScreenSize(540, 1170);
        world->AddSubsystem<engine::UiSystem>(*world);
        world->AddSubsystem<engine::TweenRunner>();
        world->Scenes().Register(kLaunchSceneIndex, "Launch", BuildLaunchScene);
        world->Scenes().Register(kRaceSceneIndex, "Race", [](engine::World&) {});
        world->LoadSceneNow(kLaunchSceneIndex);
        world->Tick(1.0f / 60.0f);
    }
    OfflineHUD* Screen() { return world->FindObjectOfType<OfflineHUD>(); }
    bool InRace() const { return world->Scenes().ActiveSceneIndex() == kRaceSceneIndex; }
    // Written straight to the store, so it has to come before Launch to be seen at start-up. A
    // negative value gives a stamp in the future.
    void LastVisit(std::chrono::seconds ago) { store.SetString("lastLogin", DateTimeText::Format(now - ago)); }
    void Claim() {
        // Corners 0 and 2 are opposite, so their midpoint is the button's centre. Down and up at
        // the same point before one tick make a click.
        const auto* rect = Screen()->claimButton->GetComponent<engine::RectTransform>();
        const auto corners = rect->GetWorldCorners();
        const glm::vec2 at = (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
        input->PointerDown(at);
        input->PointerUp(at);
        world->Tick(1.0f / 60.0f);
    }

    Profile& TheProfile() { return Session(*world).profile; }

    engine::MemoryStore store;
    // The remote tuning each launch starts with.
    RemoteConfig tuning;
    DateTimeText::TimePoint now = std::chrono::system_clock::from_time_t(1798000000);
    std::unique_ptr<engine::World> world;
    engine::Input* input = nullptr;
};

// Ten hours at 1 coin an hour give 10, and the claim turns 40 into 50. The claim also moves
// lastLogin to now, so the same hours are not paid again. The race scene is checked one tick after
// the claim's own.
TEST_F(OfflineScreenTest, TenHoursAwayAreOfferedThenBankedByTheClaim) {
    LastVisit(10h);
    store.SetInt("totalCoin", 40);
    Launch();
    ASSERT_NE(Screen(), nullptr);
    ASSERT_TRUE(Screen()->offlineEarningPanel->ActiveInHierarchy());
    EXPECT_EQ(Screen()->offlineGainText->text, "10");
    EXPECT_EQ(Screen()->levelText->text, "LEVEL 1");
    EXPECT_EQ(Screen()->coinText->text, "40");
    EXPECT_FALSE(InRace());

    Claim();
    EXPECT_EQ(TheProfile().TotalCoin(), 50);
    EXPECT_EQ(TheProfile().LastLogin(), DateTimeText::Format(now));
    world->Tick(1.0f / 60.0f);
    EXPECT_TRUE(InRace());
}

// The payout's inputs are the developer's trace: on every launch, so never on a player's terminal
// unless --verbose asks for them.
TEST_F(OfflineScreenTest, ThePayoutsTraceLinesAreDebugLines) {
    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    // The sink writes into a local vector, so the previous sink goes back before the vector is
    // gone.
    const engine::Log::Sink previous =
        engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    LastVisit(10h);
    Launch();
    engine::Log::SetSink(previous);
    int traced = 0;
    for (const auto& [level, line] : lines) {
        if (line.starts_with("KAZANILAN PARA") || line.starts_with("TOTAL HOURS")) {
            ++traced;
            EXPECT_EQ(level, engine::LogLevel::Debug) << line;
        }
    }
    // Without this count the loop above would pass even if no trace line had been logged.
    EXPECT_EQ(traced, 2);
}

// 90 minutes at level 1 pay 1.5 * 2 = 3 coins. Quitting must leave lastLogin as it was, so the
// second launch sees 91 minutes, worth about 3.03 coins, and still shows 3.
TEST_F(OfflineScreenTest, QuittingOnThePanelKeepsThePayoutOwed) {
    LastVisit(90min);
    store.SetInt("offlineEarningUpgrade", 1);
    Launch();
    ASSERT_TRUE(Screen()->PayoutPending());
    EXPECT_EQ(Screen()->offlineGainText->text, "3");
    world->NotifyApplicationQuit();
    world.reset();

    // Launched again a minute later: still owed, plus the minute (a fraction of a coin).
    now += 1min;
    Launch();
    ASSERT_TRUE(Screen()->PayoutPending());
    EXPECT_EQ(Screen()->offlineGainText->text, "3");
    EXPECT_EQ(TheProfile().TotalCoin(), 0);
}

TEST_F(OfflineScreenTest, NothingToPayMovesOnAndSpendsTheTimeAway) {
    // A null stamp stores nothing, a stamp with text in it is stored as it stands, and otherwise
    // `ago` sets the visit through LastVisit.
    struct Case {
        const char* what;
        bool coolerMode;
        const char* stamp;  // empty: a visit 10 hours ago
        std::chrono::seconds ago;
    };
    const Case cases[] = {
        {"cooler mode", true, "", 10h},      {"half an hour", false, "", 30min},
        {"clock set back", false, "", -3h},  {"unreadable stamp", false, "23.12.2026 06:11", 0s},
        {"first start", false, nullptr, 0s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a new store, or the lastLogin left by the row before would count as a
        // visit.
        store = engine::MemoryStore();
        tuning.Set("engineBombActive", c.coolerMode ? "true" : "false");
        if (c.stamp == nullptr) {
            // nothing stored
        } else if (*c.stamp) {
            store.SetString("lastLogin", c.stamp);
        } else {
            LastVisit(c.ago);
        }
        Launch();
        world->Tick(1.0f / 60.0f);
        EXPECT_TRUE(InRace());
        EXPECT_EQ(TheProfile().TotalCoin(), 0);
        // The stamp moves to now even where it was missing or unreadable, so the next launch
        // counts from here.
        EXPECT_EQ(TheProfile().LastLogin(), DateTimeText::Format(now));
        EXPECT_EQ(TheProfile().OfflineOrCooler(), c.coolerMode ? 1 : 0);
    }
}

// 90061 seconds are 86400 + 3600 + 60 + 1, one of each unit. Hours roll over into days, so 49
// hours read as 2 days and 1 hour, and a negative time reads as zeros.
TEST(OfflineProgressTest, TimeAwayInDaysHoursMinutesAndSeconds) {
    EXPECT_EQ(OfflineProgress::TimeAwayText(std::chrono::seconds(90061)), "1 Days 1 Hours 1 Minutes 1 Second Ago");
    EXPECT_EQ(OfflineProgress::TimeAwayText(std::chrono::hours(49) + std::chrono::seconds(59)),
              "2 Days 1 Hours 0 Minutes 59 Second Ago");
    EXPECT_EQ(OfflineProgress::TimeAwayText(std::chrono::seconds(-40)), "0 Days 0 Hours 0 Minutes 0 Second Ago");
}

}  // namespace
}  // namespace game
