#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.h"
#include "game/vehicle/EngineModel.h"
#include "tests/game/vehicle/CarScene.h"
#include "tests/game/vehicle/OverheatCountdown.h"

namespace game {
namespace {

// The operations the knob, the swipe panel, the continue flow and the screens drive the car by.
using PlayerDriverInputTest = testing::CarScene;

// Every way the lever changes the gear ends a running overheat countdown, and only the
// engagement starts the engine and clears a stall.
TEST_F(PlayerDriverInputTest, EveryGearChangeEndsTheCountdownAndOnlyAnEngagementRunsTheEngine) {
    SpawnCar();
    struct Case {
        const char* name;
        void (*change)(Player&);
        int gear;
        bool engineRunning;
    };
    const Case cases[] = {
        {"engage", [](Player& p) { p.EngageGear(4); }, 4, true},
        {"neutral", [](Player& p) { p.DropToNeutral(); }, 0, false},
        {"select", [](Player& p) { p.SelectGear(2); }, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player->DropToNeutral();
        player->BeginShift();
        testing::StartOverheatCountdown(*player);
        ASSERT_TRUE(player->overheatCountdownActive);
        c.change(*player);
        EXPECT_FALSE(player->overheatCountdownActive);
        EXPECT_EQ(world.Routines().CountOwnedBy(*player), 0);
        EXPECT_EQ(player->currentGear, c.gear);
        EXPECT_EQ(player->theEngineIsRunning, c.engineRunning);
        // Only the lever's travel (SelectGear) leaves the shift under way.
        EXPECT_EQ(player->changinGearsAuto, c.gear == 2);
    }
}

TEST_F(PlayerDriverInputTest, EngagingAGearEndsTheStartCheck) {
    SpawnCar();
    player->PlayerStartCheck();
    ASSERT_TRUE(player->startCheckPending);
    player->EngageGear(1);
    EXPECT_EQ(world.Routines().CountOwnedBy(*player), 0);
    Seconds(1.0f);
    EXPECT_EQ(player->currentGear, 1);
}

// After the blast a continue starts the layouts without a neutral gate in gear 1 and watches
// the others with the start check.
TEST_F(PlayerDriverInputTest, AContinueRecoversInTheGearOfTheLayout) {
    struct Case {
        int driveMode;
        int gear;
        bool startCheck;
    };
    const Case cases[] = {{0, 0, true}, {1, 0, true}, {2, 1, false}, {3, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.driveMode);
        TheProfile().SetDriveMode(c.driveMode);
        SpawnCar();
        TheRace().state = GameState::Normal;
        player->EngageGear(3);
        player->ExplodeEngine();
        ASSERT_TRUE(player->Exploded());
        EXPECT_EQ(player->currentGear, 0);
        TheRace().state = GameState::Normal;
        player->ResumeAfterContinue();
        EXPECT_FALSE(player->Exploded());
        EXPECT_FALSE(player->overheatCountdownActive);
        EXPECT_TRUE(player->theEngineIsRunning);
        EXPECT_EQ(player->currentGear, c.gear);
        EXPECT_EQ(player->startCheckPending, c.startCheck);
        EXPECT_FALSE(player->carBody->IsKinematic());
        world.Destroy(root);
        Frames(1);
    }
}

// A purchase in the running race reaches the car as the start would have set it up.
TEST_F(PlayerDriverInputTest, BoughtEngineAndCoolerLevelsMatchACarStartedWithThem) {
    TheProfile().SetEngineUpgrade(0);
    TheProfile().SetCoolerUpgrade(0);
    SpawnCar();
    TheProfile().SetEngineUpgrade(12);
    TheProfile().SetCoolerUpgrade(4);
    player->ApplyEngineUpgrade();
    player->ApplyCoolerUpgrade();
    const float drive = player->verticalInput;
    const float overheat = player->engineBombTimeLocal;
    const float firstGearTop = player->_vehicleTorque.maxVelocityGears[0];
    EXPECT_FLOAT_EQ(drive, EngineModel::DriveFactor(12, TheRace().coefficientOfSpeed));
    EXPECT_FLOAT_EQ(overheat, 3.0f + 4 * 0.25f);

    world.Destroy(root);
    Frames(1);
    SpawnCar();
    EXPECT_EQ(player->verticalInput, drive);
    EXPECT_EQ(player->engineBombTimeLocal, overheat);
    EXPECT_EQ(player->_vehicleTorque.maxVelocityGears[0], firstGearTop);
}

TEST_F(PlayerDriverInputTest, TheFinishNitroPushesAlongTheNoseAndReopensTheRestCheck) {
    SpawnCar();
    TheRace().state = GameState::Victory;
    Seconds(1.0f);
    ASSERT_TRUE(player->isLevelFinish) << "a car standing after a win is at rest";
    player->carBody->SetIsKinematic(false);
    player->FinishNitroPush(500.0f);
    EXPECT_FALSE(player->isLevelFinish);
    const glm::vec3 v = player->carBody->Velocity();
    EXPECT_GT(glm::dot(v, player->transform().Forward()), 0.0f);
}

}  // namespace
}  // namespace game
