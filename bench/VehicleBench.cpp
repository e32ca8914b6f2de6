// The player's car in a physics step: VehicleTorque runs once per driven wheel and the car's
// physics step (torque on four wheels, brakes, launch and nitro pushes) once per step. Both
// must stay far below the 100 µs budget of a four-car step and allocate nothing.

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/race/GameState.h"
#include "game/track/LevelManager.h"
#include "game/vehicle/CarTemplates.h"
#include "game/vehicle/EngineModel.h"
#include "game/vehicle/Player.h"
#include "game/race/RaceContext.h"

namespace {

using namespace game;

constexpr float kStep = 0.02f;

// One stock car standing on flat ground, started and settled, racing in third gear.
struct OneCar {
    OneCar() {
        engine::PhysicsWorld::Of(world);
        world.CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
        RegisterCarTemplates(world);
        engine::GameObject* root = world.Instantiate(CarTemplateName(0));
        player = root->transform().GetChild(0)->gameObject().GetComponent<Player>();
        world.RunFrames(30);
        Race(world).state = GameState::Normal;
        player->SelectGear(3);
        player->KMh = 80;
        player->engineInput = player->verticalInput;
    }

    engine::World world;
    Player* player = nullptr;
};

void BM_EngineModelVehicleTorque(benchmark::State& state) {
    EngineRecord record;
    EngineModel::BuildCurveAndLimits(record, EngineModel::CurveStretch(10, 0));
    EngineModel::TorqueQuery q;
    q.currentGear = 3;
    q.verticalInput = q.engineInput = 0.9f;
    q.vehicleScale = 1;
    q.startBoolForTimer = true;
    q.wheelRadius = 0.36f;
    q.wheelRpm = 900;
    float kmh = 0;
    for (auto _ : state) {
        q.KMh = kmh;
        benchmark::DoNotOptimize(EngineModel::VehicleTorque(record, EngineModel::kPlayer, q));
        kmh = kmh > 200 ? 0 : kmh + 0.37f;  // walk the whole curve, every segment
    }
}
BENCHMARK(BM_EngineModelVehicleTorque);

void BM_PlayerVehicleTorque(benchmark::State& state) {
    OneCar car;
    const engine::WheelCollider& wheel = *car.player->wheelPhysicsList[2].Get();
    for (auto _ : state) benchmark::DoNotOptimize(car.player->VehicleTorque(wheel));
}
BENCHMARK(BM_PlayerVehicleTorque);

// The car's own share of a physics step: what FixedUpdate does before the world steps.
void BM_PlayerPhysicsStep(benchmark::State& state) {
    OneCar car;
    car.player->SetNitro(true);
    for (auto _ : state) car.player->FixedUpdate();
}
BENCHMARK(BM_PlayerPhysicsStep);

// The car's step together with the physics world's step for that one car.
void BM_PlayerAndPhysicsStep(benchmark::State& state) {
    OneCar car;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(car.world);
    engine::Rigidbody& body = *car.player->carBody.Get();
    for (auto _ : state) {
        car.player->FixedUpdate();
        physics.FixedStep(kStep);
        // Keep coordinates small and the car in its gear's band.
        if (body.Position().z > 1000) {
            state.PauseTiming();
            glm::vec3 p = body.Position();
            p.z = 0;
            body.transform().SetPosition(p);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_PlayerAndPhysicsStep);

}  // namespace
