
#include "engine/core/MathUtil.h"
#include "tests/support/AllocationCounter.h"
#include "engine/physics/WheelCollider.h"
#include "tests/game/vehicle/CarScene.h"


namespace game {
namespace {

using PlayerAllocationTest = testing::CarScene;

// The car's physics step runs 50 times a second for the whole race: torque through every gear's
// curve, both pushes and both brake rules, without touching the heap.
TEST_F(PlayerAllocationTest, PhysicsStepAndTorqueAllocateNothing) {
    SpawnCar();
    Seconds(0.5f);
    player->isNitroOnline = true;
    player->transform().SetLocalRotation(engine::EulerDegrees({-20, 0, 0}));
    float checksum = 0;

    ::test::AllocationCounter::Start();
    for (int gear = 0; gear <= 8; ++gear) {
        player->currentGear = gear;
        for (float kmh = 0; kmh < 260; kmh += 3.7f) {
            player->KMh = kmh;
            TheRace().state = GameState::Normal;
            player->FixedUpdate();
            for (const auto& w : player->wheelPhysicsList) checksum += player->VehicleTorque(*w.Get());
            TheRace().state = GameState::Failed;
            player->overheatCountdownActive = true;
            player->FixedUpdate();
            player->overheatCountdownActive = false;
        }
    }
    EXPECT_EQ(::test::AllocationCounter::Stop(), 0);
    EXPECT_GT(checksum, 0.0f);  // the loop did real work
}

}  // namespace
}  // namespace game
