#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "app/RaceDriver.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/storage/MemoryStore.h"
#include "game/profile/AudioManager.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/publisher/MemoryAnalyticsSink.h"
#include "game/publisher/Oskalo.h"
#include "game/publisher/RemoteConfig.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/RaceScene.h"
#include "game/track/LevelContent.h"
#include "game/track/LevelManager.h"
#include "game/track/MapTemplates.h"
#include "game/track/PrizeLineHooks.h"
#include "game/ads/AdManager.h"
#include "game/ads/AdSession.h"
#include "game/publisher/LocalAdvertisementManager.h"
#include "game/ui/HUD.h"
#include "game/ui/ResultCard.h"
#include "game/vehicle/FinishXlines.h"
#include "game/vehicle/Player.h"
#include "tests/support/RegisterChecks.h"

namespace game::test {
namespace {

// Sixty steps per simulated second, so a limit of 120 s allows about 7200 ticks.
constexpr float kFrame = 1.0f / 60.0f;

// The real race scene on real physics, driven by the computer player through the pointer,
// from the tap to play to the result panel's button and the next race.
class ResultRaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheSession().profile.UseStore(&store);
        TheSession().analytics.UseSink(&events);
        app::AddEngineSubsystems(world, app::RunMode::Headless);
        RegisterGameScenes(world);
        // The maps with their prize lines, as the game's scene registration is to give them.
        MapTemplates::Register(world.Assets(), LevelContent::Maps(), WithPrizeLines({}));
        // Registered after RegisterGameScenes, on the race's own index, so each load of the race,
        // the reload after the result included, comes with its own driver.
        world.Scenes().Register(kRaceSceneIndex, "Race", [](engine::World& w) {
            BuildRaceScene(w);
            w.CreateObject("ComputerPlayer")->AddComponent<app::RaceDriver>(app::Driver::Perfect);
        });
    }
    // Checks the whole run's events and tuning reads, so a test can still fail here after its body
    // has passed.
    void TearDown() override { ExpectOnlyRegisteredEventsAndReads(events, TheSession().tuning); }
    GameSession& TheSession() { return Session(world); }
    Profile& TheProfile() { return Session(world).profile; }
    RaceContext& TheRace() { return Race(world); }
    // Asks the race context each time instead of keeping the pointer, since a reload brings a new
    // card. It can be null, which the waiting conditions test first.
    const ResultCard* Card() { return TheRace().resultCard.Get(); }

    // The condition is tested before each tick, so one that already holds costs no time, and once
    // more after the last tick. A false return means the limit ran out.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            if (done()) return true;
            world.Tick(kFrame);
        }
        return done();
    }

    // The store and the sink are declared ahead of the world, because members are destroyed in
    // reverse order and the session in the world keeps pointers to both.
    engine::MemoryStore store;
    MemoryAnalyticsSink events;
    // Outlives the world, whose ad manager holds on to it.
    std::unique_ptr<LocalAdvertisementManager> ads;
    engine::World world;
};

TEST_F(ResultRaceTest, AWonRaceEndsAtRestOnThePanelAndItsButtonPaysAndLoadsTheNextLevel) {
    world.LoadSceneNow(kRaceSceneIndex);
    // Noted before the race, so that the later checks measure only what this race added.
    const int coinsBefore = TheProfile().TotalCoin();
    const int loadsBefore = world.Scenes().LoadCount();
    ASSERT_TRUE(RunUntil([this] { return Card() && Card()->ResultButtonScreenPoint().has_value(); }, 120.0f))
        << "race state " << static_cast<int>(TheRace().state);

    // These references belong to the loaded race and are good only until the button press below
    // brings in the next one.
    const Player& car = *TheRace().player.Get();
    const LevelManager& level = *TheRace().levelManager.Get();
    // The perfect driver leaves the first level's field behind; everyone is ranked behind it.
    EXPECT_EQ(TheRace().state, GameState::Victory);
    EXPECT_EQ(TheRace().playerFinishIndex, 0);
    ASSERT_FALSE(level.finishSiralamasi.empty());
    EXPECT_EQ(level.finishSiralamasi.front(), TheProfile().Username());
    EXPECT_EQ(static_cast<int>(level.finishSiralamasi.size()), 1 + level.levelEnemyCount);
    EXPECT_EQ(TheProfile().LevelStatus(), 1);
    // The win itself has moved the level from 1 to 2, before any button is pressed. The same check
    // after the reload shows that the button does not move it again.
    EXPECT_EQ(TheProfile().Level(), 2);
    EXPECT_TRUE(car.isLevelFinish);
    EXPECT_LE(car.KMh, 2.0f);
    EXPECT_GT(car.lastKmh, 100);

    // The prize is the one the farthest line reached pays, and the car stands past that line.
    const FinishXlines* last = car.lastFinishCollider.Get();
    ASSERT_NE(last, nullptr) << "stopped before the first prize line";
    EXPECT_EQ(car.lastMultiplier, last->carpanMiktari);
    // The integer division comes first and drops the last digit of the speed: 187 km/h on a times
    // 3 line gives 18 * 3 = 54, not 56. The result is held between 10 and 999999, so even a slow
    // finish pays 10.
    EXPECT_EQ(car.levelMoney, std::clamp(car.lastKmh / 10 * last->carpanMiktari, 10, 999999));
    // The 3 units allow for the car's position being a little short of the line it has touched.
    EXPECT_GT(car.transform().Position().z, last->transform().Position().z - 3.0f);
    for (FinishXlines* line : world.FindObjectsOfType<FinishXlines>()) {
        // Lines must be reached without gaps: if the last one pays times 4, every line up to 4 is
        // triggered and none above it.
        EXPECT_EQ(line->isTriggered, line->carpanMiktari <= last->carpanMiktari) << line->carpanMiktari;
    }
    // Copied as a number, because the car it comes from is gone once the next race has loaded.
    const int prize = car.levelMoney;

    auto* input = world.GetSubsystem<engine::Input>();
    // Safe to unwrap, as RunUntil has just seen a value and the world has not ticked since.
    const glm::vec2 button = *Card()->ResultButtonScreenPoint();
    input->PointerDown(button);
    input->PointerUp(button);
    ASSERT_TRUE(RunUntil([this] { return TheRace().state == GameState::BeforeStart; }, 5.0f));
    // Exactly one load: a press that started two reloads would fail here.
    EXPECT_EQ(world.Scenes().LoadCount(), loadsBefore + 1);
    EXPECT_EQ(TheProfile().TotalCoin(), coinsBefore + prize);
    EXPECT_EQ(TheProfile().Level(), 2);
    EXPECT_FALSE(Card()->ResultButtonScreenPoint().has_value()) << "a fresh race's card is shut";
}

// The run's ad manager outlives the race scene: the computer player takes the triple offer, the
// watched video pays three prizes, and the next race keeps the pacing clock and gets the banner.
TEST_F(ResultRaceTest, TheTripleOfferIsWatchedAndTheAdManagerCarriesIntoTheNextRace) {
    ads = std::make_unique<LocalAdvertisementManager>(LocalAdAnswer::Ready, 0.0f, 1);
    // The ads are installed before the scene loads, so the first race already finds them and can
    // show its banner.
    TheSession().InstallAds(ads.get());
    world.AddSubsystem<AdSession>(world, AdSession::Services{*ads, &ads->Mediation(), nullptr, [this] { ads->Tick(); }},
                                  AdSettings{});
    // Kept for the comparison after the reload, which must find this same manager and not a new
    // one.
    AdManager* manager = AdSession::ManagerOf(world);
    world.LoadSceneNow(kRaceSceneIndex);
    world.Tick(kFrame);
    EXPECT_TRUE(manager->mBannerLoaded());
    EXPECT_TRUE(TheRace().hud->bannerObject->ActiveInHierarchy());
    EXPECT_TRUE(ads->BannerVisible());

    const int coinsBefore = TheProfile().TotalCoin();
    const int loadsBefore = world.Scenes().LoadCount();
    ASSERT_TRUE(RunUntil([this] { return Card() && Card()->ResultButtonScreenPoint().has_value(); }, 120.0f));
    // Read while the finished race is still loaded; the loop below ends in the next one.
    const int prize = TheRace().player->levelMoney;
    // The test presses nothing here: the computer player takes the offer by itself. The 600 ticks
    // give it 10 s for the video, the payout and the reload.
    for (int i = 0; i < 600 && world.Scenes().LoadCount() == loadsBefore; ++i) world.Tick(kFrame);
    ASSERT_GT(world.Scenes().LoadCount(), loadsBefore);
    // A prize of 54 must add 162. Had the plain button been pressed instead, only 54 would have
    // come in.
    EXPECT_EQ(TheProfile().TotalCoin(), coinsBefore + 3 * prize);
    EXPECT_GT(manager->mLastAdShowedTime(), 0.0) << "the completed video restarted the pacing clock";
    EXPECT_EQ(AdSession::ManagerOf(world), manager);
    world.Tick(kFrame);
    EXPECT_TRUE(TheRace().hud->bannerObject->ActiveInHierarchy()) << "the new race's placeholder";
    // The sink collects across both races, so a reward reported again after the reload would show
    // up as a second event.
    int completed = 0;
    for (const AnalyticsEvent& e : events.Events()) completed += e.name == "rw_CLAIMX3_completed" ? 1 : 0;
    EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace game::test
