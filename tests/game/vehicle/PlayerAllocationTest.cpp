#include <cstdlib>
#include <new>

#include "engine/core/MathUtil.h"
#include "engine/physics/WheelCollider.h"
#include "tests/game/vehicle/CarScene.h"

// Counts heap allocations while a test holds the gate open. Every plain form of new and delete
// is replaced, so that no block from one allocator reaches the other's delete.
namespace {
bool gCounting = false;
long gAllocations = 0;

void* Allocate(std::size_t size) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
// Out of line: inlined into a caller, GCC takes the pairing of new with free for a mistake.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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

    gAllocations = 0;
    gCounting = true;
    for (int gear = 0; gear <= 8; ++gear) {
        player->currentGear = gear;
        for (float kmh = 0; kmh < 260; kmh += 3.7f) {
            player->KMh = kmh;
            LevelManager::gameState = GameState::Normal;
            player->FixedUpdate();
            for (const auto& w : player->wheelPhysicsList) checksum += player->VehicleTorque(*w.Get());
            LevelManager::gameState = GameState::Failed;
            player->overheatCountdownActive = true;
            player->FixedUpdate();
            player->overheatCountdownActive = false;
        }
    }
    gCounting = false;
    EXPECT_EQ(gAllocations, 0);
    EXPECT_GT(checksum, 0.0f);  // the loop did real work
}

}  // namespace
}  // namespace game
