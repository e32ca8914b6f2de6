#pragma once

#include <array>
#include <optional>
#include <string>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class GameObject;
class WheelCollider;
class World;
}  // namespace engine

namespace demo {

// A plain car for tests, benchmarks and the headless demo: a box body on four wheels. It lives
// outside the engine, which knows nothing of cars; the game's own cars are game/vehicle's.
struct BoxCarSettings {
    std::string name = "BoxCar";
    // Where the body's origin (the centre of its box) starts, and its heading.
    glm::vec3 position{0.0f, 1.0f, 0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float mass = 2000.0f;
    glm::vec3 bodySize{1.8f, 0.6f, 4.2f};
    float wheelBase = 2.8f;   // front to rear hub, m
    float trackWidth = 1.6f;  // left to right hub, m
    // Hubs (top of their travel) sit this far below the body's centre.
    float hubDrop = 0.2f;
    float wheelRadius = 0.5f;
    float wheelMass = 20.0f;
    float suspensionDistance = 0.3f;
    float spring = 35000.0f;
    float damper = 4500.0f;
    // Local centre of mass; by default at the wheel centres' height at rest, so traction,
    // applied at the wheel centres, neither squats nor lifts the body.
    std::optional<glm::vec3> centerOfMass;
};

// Wheel order everywhere: right front, left front, right rear, left rear.
inline constexpr std::array<const char*, 4> kBoxCarWheelNames = {"WheelRF", "WheelLF", "WheelRR", "WheelLR"};

// Builds the car: the root holds the Rigidbody and a BoxCollider; the children named in
// kBoxCarWheelNames hold the WheelColliders and "<name> Visual" children stand for the
// visible wheels (posed from GetWorldPose by whoever draws them).
engine::GameObject* BuildBoxCar(engine::World& world, const BoxCarSettings& settings = {});

// The four wheels of a car built by BuildBoxCar, in kBoxCarWheelNames order.
std::array<engine::WheelCollider*, 4> BoxCarWheels(const engine::GameObject& car);

// Height of the body's origin above flat ground once the car rests on its springs.
[[nodiscard]] float BoxCarRestHeight(const BoxCarSettings& settings);

}  // namespace demo
