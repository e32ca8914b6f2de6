/*
 * Assembles a four-wheeled test car from a settings struct and works out where it settles on its
 * springs. One static estimate of spring travel feeds the rest height, the default centre of mass
 * and the starting pose of the visible wheels, so the three agree. Wheels are found again by child
 * name, so renaming those children breaks the lookup.
 */
#include "demo/BoxCar.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

namespace demo {

using namespace engine;

namespace {

// The rest figures hold only while the physics world pulls with this same gravity.
constexpr float kGravity = 9.81f;

// Static compression of one of four equally loaded springs.
float RestCompression(const BoxCarSettings& s) { return s.mass * kGravity / (4.0f * s.spring); }

// Extension of the hub below its top at rest (0 = fully compressed).
float RestExtension(const BoxCarSettings& s) {
    // With the defaults, 2000 * 9.81 / (4 * 35000) is about 0.14 m of compression, leaving 0.16 m
    // of the 0.3 m travel. Springs too soft for the mass would give a negative extension, so it
    // stops at 0.
    const float extension = s.suspensionDistance - RestCompression(s);
    return extension > 0.0f ? extension : 0.0f;
}

}  // namespace

float BoxCarRestHeight(const BoxCarSettings& s) { return s.hubDrop + RestExtension(s) + s.wheelRadius; }

GameObject* BuildBoxCar(World& world, const BoxCarSettings& s) {
    GameObject* car = world.CreateObject(s.name);
    car->transform().SetPositionAndRotation(s.position, s.rotation);
    auto* box = car->AddComponent<BoxCollider>();
    box->SetSize(s.bodySize);
    auto* body = car->AddComponent<Rigidbody>();
    body->SetMass(s.mass);
    body->SetCenterOfMass(s.centerOfMass.value_or(glm::vec3(0.0f, -(s.hubDrop + RestExtension(s)), 0.0f)));

    const float x = 0.5f * s.trackWidth;
    const float z = 0.5f * s.wheelBase;
    // Same order as kBoxCarWheelNames, since one index picks both: +x is right, +z is front.
    const glm::vec3 hubs[4] = {{x, -s.hubDrop, z}, {-x, -s.hubDrop, z}, {x, -s.hubDrop, -z}, {-x, -s.hubDrop, -z}};
    for (int i = 0; i < 4; ++i) {
        GameObject* hub = world.CreateObject(kBoxCarWheelNames[i], &car->transform());
        hub->transform().SetLocalPosition(hubs[i]);
        auto* wheel = hub->AddComponent<WheelCollider>();
        wheel->SetRadius(s.wheelRadius);
        wheel->SetMass(s.wheelMass);
        wheel->SetSuspensionDistance(s.suspensionDistance);
        wheel->SetSpring({s.spring, s.damper, 0.5f});
        GameObject* visual = world.CreateObject(std::string(kBoxCarWheelNames[i]) + " Visual", &car->transform());
        // Parented to the car, not the hub, and already lowered to the resting wheel centre.
        visual->transform().SetLocalPosition(hubs[i] - glm::vec3(0.0f, RestExtension(s), 0.0f));
    }
    return car;
}

std::array<WheelCollider*, 4> BoxCarWheels(const GameObject& car) {
    std::array<WheelCollider*, 4> wheels{};
    for (int i = 0; i < 4; ++i) {
        // A missing child leaves its slot null.
        if (Transform* t = car.transform().Find(kBoxCarWheelNames[i]))
            wheels[i] = t->gameObject().GetComponent<WheelCollider>();
    }
    return wheels;
}

}  // namespace demo
