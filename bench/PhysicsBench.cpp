// A race steps the physics 50 times a second with the player and three opponents on the road:
// four bodies, sixteen wheels at up to twenty sub-steps each and sixteen suspension ray casts
// per step. The whole step should stay under 100 µs so that headless races run far faster
// than real time. The four-car step runs with twenty sub-steps fixed (argument 0) and with the
// adaptive count the game uses (argument 1).

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "demo/BoxCar.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace {

using namespace engine;
using namespace demo;

constexpr float kStep = 0.02f;
constexpr float kLaunchTorque = 2376.0f;
constexpr float kCruise = 40.0f;        // m/s: the cars hold a race-like speed
constexpr float kRoadLength = 2000.0f;  // m: then they start again, to keep coordinates small

struct Car {
    Rigidbody* body;
    std::array<WheelCollider*, 4> wheels;
};

Car AddRaceCar(World& world, int lane, bool adaptive) {
    BoxCarSettings s;
    s.name = "car" + std::to_string(lane);
    s.position = {4.0f * static_cast<float>(lane), BoxCarRestHeight(s), 0};
    GameObject* object = BuildBoxCar(world, s);
    Car car{object->GetComponent<Rigidbody>(), BoxCarWheels(*object)};
    // As the game sets its cars up.
    car.body->SetAngularDrag(0.05f);
    car.body->SetMaxAngularVelocity(14.0f);
    car.body->SetMaxDepenetrationVelocity(8.0f);
    car.body->SetInterpolation(RigidbodyInterpolation::Interpolate);
    car.body->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousDynamic);
    car.wheels[0]->ConfigureVehicleSubsteps(1000.0f, 20, 20);
    car.wheels[0]->SetAdaptiveSubsteps(adaptive);
    return car;
}

// Full throttle up to cruising speed, then coasting, like a car between gear changes.
void Drive(Car& car) {
    const float torque = glm::length(car.body->Velocity()) < kCruise ? kLaunchTorque : 0.0f;
    for (WheelCollider* w : car.wheels) w->SetMotorTorque(torque);
    if (car.body->Position().z > kRoadLength) {
        glm::vec3 p = car.body->Position();
        p.z = 0.0f;
        car.body->transform().SetPosition(p);
    }
}

void BM_PhysicsStepFourCars(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = world.AddSubsystem<PhysicsWorld>(world);
    world.CreateObject("Road")->AddComponent<PlaneCollider>();
    std::vector<Car> cars;
    const bool adaptive = state.range(0) != 0;
    for (int lane = 0; lane < 4; ++lane) cars.push_back(AddRaceCar(world, lane, adaptive));
    for (int i = 0; i < 100; ++i) {
        for (Car& car : cars) Drive(car);
        physics.FixedStep(kStep);
    }
    double substeps = 0.0;
    for (auto _ : state) {
        for (Car& car : cars) Drive(car);
        physics.FixedStep(kStep);
        for (const Car& car : cars) {
            for (const WheelCollider* w : car.wheels) substeps += w->LastSubsteps();
        }
    }
    state.counters["wheels"] = 16;
    state.counters["substeps_per_wheel"] = benchmark::Counter(substeps / 16.0, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStepFourCars)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The wheel model alone: one wheel's ray cast, twenty sub-steps and its push on the body.
void BM_WheelModelOneWheel(benchmark::State& state) {
    World world;
    PhysicsWorld& physics = world.AddSubsystem<PhysicsWorld>(world);
    world.CreateObject("Road")->AddComponent<PlaneCollider>();
    GameObject* cart = world.CreateObject("cart");
    cart->transform().SetPosition({0, 0.8f, 0});
    auto* body = cart->AddComponent<Rigidbody>();
    body->SetMass(500.0f);
    GameObject* hub = world.CreateObject("hub", &cart->transform());
    auto* wheel = hub->AddComponent<WheelCollider>();
    wheel->ConfigureVehicleSubsteps(1000.0f, 20, 20);
    wheel->SetMotorTorque(kLaunchTorque);
    physics.FixedStep(kStep);
    body->SetVelocity({0, 0, 20.0f});
    for (auto _ : state) {
        physics.StepWheels(kStep);
        benchmark::DoNotOptimize(wheel->rpm());
    }
}
BENCHMARK(BM_WheelModelOneWheel)->Unit(benchmark::kNanosecond);

}  // namespace
