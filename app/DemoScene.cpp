/*
 * Builds a road and a box car that gets the same motor torque at every fixed step, and reports on
 * the car through the world, finding it again by the name DemoCar alone.
 */
#include "app/DemoScene.h"

#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "demo/BoxCar.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace app {
namespace {

class ConstantTorque : public engine::Component {
public:
    void FixedUpdate() override {
        for (engine::WheelCollider* wheel : demo::BoxCarWheels(gameObject())) {
            if (wheel) wheel->SetMotorTorque(kDemoTorque);
        }
    }
};

}  // namespace

void BuildDemoScene(engine::World& world) {
    world.CreateObject("Road")->AddComponent<engine::PlaneCollider>();
    demo::BoxCarSettings settings;
    settings.name = "DemoCar";
    // The height comes from the same settings the car is built with, so set anything that changes
    // its shape before this line.
    settings.position = {0.0f, demo::BoxCarRestHeight(settings), 0.0f};
    engine::GameObject* car = demo::BuildBoxCar(world, settings);
    car->AddComponent<ConstantTorque>();
}

std::string DemoStatusLine(engine::World& world) {
    engine::GameObject* car = world.Find("DemoCar");
    if (!car) return R"({"demo":"boxcar","error":"no car"})";
    auto* body = car->GetComponent<engine::Rigidbody>();
    const glm::vec3 p = car->transform().Position();
    // Speed in any direction, falling included, turned from m/s to km/h: 10 m/s gives 36. Without
    // a rigidbody it reads 0.
    const float kmh = body ? glm::length(body->Velocity()) * 3.6f : 0.0f;
    char line[256];
    std::snprintf(line, sizeof line, R"({"demo":"boxcar","frame":%llu,"kmh":%.4f,"position":[%.4f,%.4f,%.4f]})",
                  engine::Time::frameCount(), kmh, p.x, p.y, p.z);
    return line;
}

}  // namespace app
