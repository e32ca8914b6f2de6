#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/EngineSetup.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/storage/MemoryStore.h"
#include "game/controls/ShiftKnob.h"
#include "game/controls/SmallCircle.h"
#include "game/publisher/MemoryAnalyticsSink.h"
#include "game/race/RaceContext.h"
#include "game/scenes/GameScenes.h"
#include "game/session/GameSession.h"
#include "game/track/LevelManager.h"
#include "game/ui/PreRaceScreen.h"
#include "game/ui/ResultCard.h"
#include "game/vehicle/Player.h"

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The real race scene on level 2 in the drag mode, played by hand through the pointer.
class HeldKnobTest : public ::testing::Test {
protected:
    void SetUp() override {
        Session(world).profile.UseStore(&store);
        Session(world).analytics.UseSink(&events);
        Session(world).profile.SetLevel(2);
        // The drag mode, as `--drive-mode 0` asks for it.
        for (const char* key : {"driveModeEasy_tapDrive", "driveModeM_swipeDrive", "driveModeM_tapDrive"}) {
            Session(world).tuning.Set(key, "false");
        }
        app::AddEngineSubsystems(world, app::RunMode::Headless);
        input = world.GetSubsystem<engine::Input>();
        RegisterGameScenes(world);
        world.LoadSceneNow(kRaceSceneIndex);
        Frames(2);
    }

    RaceContext& TheRace() { return Race(world); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Tick(kFrame);
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            if (done()) return true;
            world.Tick(kFrame);
        }
        return done();
    }
    void Tap(glm::vec2 at) {
        input->PointerDown(at);
        input->PointerUp(at);
        Frames(2);
    }
    void TapToPlay() {
        const auto point = TheRace().preRace->TapToPlayScreenPoint();
        ASSERT_TRUE(point.has_value());
        Tap(*point);
    }
    // With the pointer still down on the knob, over the gates on the way to `gear`.
    void DragOnTo(int gear) {
        ShiftKnob& knob = *TheRace().knob;
        for (SmallCircle* gate : knob.DragPathTo(knob.GateOfGear(gear))) {
            input->PointerMove(ShiftKnob::ScreenPointOf(gate->gameObject()));
            Frames(1);
        }
        Frames(12);
    }
    int GearChanges() const {
        int n = 0;
        for (const AnalyticsEvent& e : events.Events()) n += e.name == "user_changedGear" ? 1 : 0;
        return n;
    }

    engine::MemoryStore store;
    MemoryAnalyticsSink events;
    engine::World world;
    engine::Input* input = nullptr;
};

// The finish hides the pattern while the knob is held; its release never reaches it. After
// TRY AGAIN, the next race's knob must not believe it is held: a pointer that merely passes over
// a neighbouring gate leaves the gear alone.
TEST_F(HeldKnobTest, AKnobHeldThroughTheFinishIsNotHeldInTheNextRace) {
    TapToPlay();
    ASSERT_TRUE(TheRace().knob);
    ShiftKnob* held = TheRace().knob.Get();
    input->PointerDown(ShiftKnob::ScreenPointOf(held->gameObject()));
    Frames(1);
    ASSERT_TRUE(held->isOnClick);
    // First gear while the lights count down, and the lever held all the way to the line.
    DragOnTo(1);
    ASSERT_EQ(TheRace().player->currentGear, 1);
    ASSERT_TRUE(RunUntil([this] { return TheRace().state == GameState::Normal; }, 5.0f))
        << "the lights never turned green";
    // Someone is home already: this finish is a loss, and the card offers TRY AGAIN.
    TheRace().levelManager->finishSiralamasi.push_back("Rival");
    ASSERT_TRUE(RunUntil([this] { return TheRace().state == GameState::Failed; }, 90.0f)) << "never reached the finish";
    EXPECT_FALSE(held->gameObject().ActiveInHierarchy()) << "the result hides the pattern";
    EXPECT_FALSE(held->isOnClick) << "a hidden knob is not held";

    input->PointerUp(ShiftKnob::ScreenPointOf(held->gameObject()));  // heard by nobody
    Frames(1);
    const int loads = world.Scenes().LoadCount();
    ASSERT_TRUE(RunUntil([this] { return TheRace().resultCard->ResultButtonScreenPoint().has_value(); }, 10.0f));
    Tap(*TheRace().resultCard->ResultButtonScreenPoint());
    ASSERT_TRUE(RunUntil([&] { return world.Scenes().LoadCount() > loads; }, 5.0f));
    Frames(2);

    TapToPlay();
    ShiftKnob* fresh = TheRace().knob.Get();
    ASSERT_NE(fresh, nullptr);
    const int changesBefore = GearChanges();
    SmallCircle* rest = fresh->startingSmallCircle.Get();
    ASSERT_NE(rest, nullptr);
    ASSERT_FALSE(rest->gidilebilecekYollar.empty());
    for (const engine::Ref<SmallCircle>& neighbour : rest->gidilebilecekYollar) {
        input->PointerMove(ShiftKnob::ScreenPointOf(neighbour->gameObject()));
        Frames(2);
    }
    Frames(20);
    EXPECT_FALSE(fresh->isOnClick);
    EXPECT_EQ(fresh->currentSmallCircle.Get(), rest);
    EXPECT_EQ(TheRace().player->currentGear, 0);
    EXPECT_EQ(GearChanges(), changesBefore);
}

}  // namespace
}  // namespace game::test
