
#include "engine/core/MathUtil.h"
#include "tests/support/AllocationCounter.h"
#include "engine/physics/WheelCollider.h"
#include "tests/game/vehicle/CarScene.h"
#include "tests/game/vehicle/OverheatCountdown.h"

namespace game {
namespace {

using PlayerAllocationTest = testing::CarScene;

// The car's physics step runs 50 times a second for the whole race: torque through every gear's
// curve, both pushes and both brake rules, without touching the heap.
TEST_F(PlayerAllocationTest, PhysicsStepAndTorqueAllocateNothing) {
    SpawnCar();
    Seconds(0.5f);
    player->transform().SetLocalRotation(engine::EulerDegrees({-20, 0, 0}));
    float checksum = 0;

    long allocations = 0;
    for (int gear = 0; gear <= 8; ++gear) {
        // A gear change ends the countdown; starting it again is set-up, not the measured step.
        // The nitro comes on after the countdown started, or there would be no countdown.
        player->SelectGear(gear);
        player->SetNitro(false);
        testing::StartOverheatCountdown(*player);
        player->SetNitro(true);
        ASSERT_TRUE(player->overheatCountdownActive);
        ::test::AllocationCounter::Start();
        for (float kmh = 0; kmh < 260; kmh += 3.7f) {
            player->KMh = kmh;
            TheRace().state = GameState::Normal;
            player->FixedUpdate();
            for (const auto& w : player->wheelPhysicsList) checksum += player->VehicleTorque(*w.Get());
            // Blown: the wheels lock.
            TheRace().state = GameState::Failed;
            player->FixedUpdate();
        }
        allocations += ::test::AllocationCounter::Stop();
    }
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(checksum, 0.0f);  // the loop did real work
}

}  // namespace
}  // namespace game
