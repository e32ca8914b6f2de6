// The opponents in a physics step: VehicleTorque runs once per driven wheel of every opponent
// and a race steps the player's car with three opponents. The four-car step must stay under
// its 100 µs budget and the torque function must not allocate.

#include <benchmark/benchmark.h>

#include <array>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/track/Enemy.h"
#include "game/race/GameState.h"
#include "game/track/LevelManager.h"
#include "game/vehicle/CarTemplates.h"
#include "game/track/EnemyTemplates.h"
#include "game/vehicle/Player.h"
#include "game/race/RaceContext.h"

namespace {

using namespace game;

constexpr float kStep = 0.02f;
constexpr std::array<float, 3> kLanes{-3.5f, -7.0f, -10.5f};

// The stock car and three opponents on flat ground, started, settled and racing in third gear.
struct FourCars {
    FourCars() {
        engine::PhysicsWorld::Of(world);
        world.CreateObject("Ground")->AddComponent<engine::PlaneCollider>();
        RegisterCarTemplates(world);
        RegisterEnemyTemplates(world);
        engine::GameObject* root = world.Instantiate(CarTemplateName(0));
        player = root->transform().GetChild(0)->gameObject().GetComponent<Player>();
        for (size_t i = 0; i < opponents.size(); ++i) {
            engine::GameObject* car = world.Instantiate(EnemyTemplateName(static_cast<int>(i)));
            car->transform().SetPosition({kLanes[i], 0.0f, 0.0f});
            opponents[i] = car->transform().GetChild(0)->gameObject().GetComponent<Enemy>();
        }
        world.RunFrames(30);
        Race(world).state = GameState::Normal;
        player->SelectGear(3);
        player->KMh = 80;
        player->engineInput = player->verticalInput;
        for (Enemy* enemy : opponents) {
            enemy->currentGear = 3;
            enemy->KMh = 80;
        }
    }

    engine::World world;
    Player* player = nullptr;
    std::array<Enemy*, 3> opponents{};
};

void BM_EnemyVehicleTorque(benchmark::State& state) {
    FourCars cars;
    Enemy& enemy = *cars.opponents[0];
    const engine::WheelCollider& wheel = *enemy.wheelPhysicsList[2].Get();
    float kmh = 0;
    for (auto _ : state) {
        enemy.KMh = kmh;
        benchmark::DoNotOptimize(enemy.VehicleTorque(wheel));
        kmh = kmh > 200 ? 0 : kmh + 0.37f;  // walk the whole curve
    }
}
BENCHMARK(BM_EnemyVehicleTorque);

// What the four cars' fixed steps and the physics world's step cost together.
void BM_FourCarPhysicsStep(benchmark::State& state) {
    FourCars cars;
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(cars.world);
    for (auto _ : state) {
        cars.player->FixedUpdate();
        for (Enemy* enemy : cars.opponents) enemy->FixedUpdate();
        physics.FixedStep(kStep);
        // Keep coordinates small and the cars in their bands.
        if (cars.player->carBody->Position().z > 1000) {
            state.PauseTiming();
            for (engine::Rigidbody* body : {cars.player->carBody.Get(), cars.opponents[0]->carBody.Get(),
                                            cars.opponents[1]->carBody.Get(), cars.opponents[2]->carBody.Get()}) {
                glm::vec3 p = body->Position();
                p.z = 0;
                body->transform().SetPosition(p);
            }
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FourCarPhysicsStep);

}  // namespace
