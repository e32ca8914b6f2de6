#pragma once

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/CarSettings.h"

namespace engine {
class Rigidbody;
class WheelCollider;
class World;
}  // namespace engine

namespace game {

// Builds the physical car every driver uses, the player's and the opponents': a root object
// whose first child is the car body (rigid body, body box, wheels, centre of mass, nose ray
// origin, name label). The driver component is added by the caller.
//
//   root "<name>"
//     body "CarBody"               Rigidbody, BoxCollider, layer 9
//       "RF" "LF" "RR" "LR"        WheelCollider at the hub's top of travel
//       "RF_mesh" ...              the visible wheels, posed by the driver every frame
//       "centerOfMass"  "rayCastObj"
//       "nameCanvas" / "Holder" / "Name"   the label; its text widget is added by the UI
class CarBody {
public:
    // The anti-flip ray ignores layer 9, so the car's own body sits there.
    static constexpr int kCarLayer = 9;

    struct Wheel {
        engine::WheelCollider* physics = nullptr;
        engine::GameObject* mesh = nullptr;
    };
    struct Parts {
        engine::GameObject* root = nullptr;
        engine::GameObject* body = nullptr;
        engine::Rigidbody* rigidbody = nullptr;
        // Right front, left front, right rear, left rear.
        std::array<Wheel, 4> wheels;
        engine::GameObject* centerOfMass = nullptr;
        engine::GameObject* rayCastObj = nullptr;
        engine::GameObject* nameCanvas = nullptr;
    };

    static Parts Build(engine::World& world, const std::string& name, const CarSettings& car);
    // The car as it is drawn, without physics: the car shop's turning preview. The body's
    // paint is its first material, as on the racing car.
    static engine::GameObject* BuildPreview(engine::World& world, const std::string& name, const CarSettings& car,
                                            engine::Transform* parent);
    // Hub height at the top of the suspension's travel, relative to the body's centre.
    [[nodiscard]] static float HubHeight(const CarSettings& car);
    // Height of the body's centre above the root when the suspension carries the car at rest.
    [[nodiscard]] static float RestHeight(const CarSettings& car);

    // At set-up, for the player's car and the opponents alike: gravity on, the car's mass, no
    // drag (the drive loop sets it from the speed), angular drag 0.05, at most 14 rad/s of
    // spin, 8 m/s of depenetration, interpolated, continuous dynamic collision detection; and
    // the wheels' sub-stepping (threshold 1000, 20 sub-steps below and above, as the most a
    // wheel takes: adaptive, so a tyre rolling well inside its grip takes one).
    static void SetUpDrive(engine::GameObject& car, engine::Rigidbody* body, int vehicleMass);

    // Every frame, for the player's car and the opponents alike: the visible wheels take their
    // wheel physics' world pose (missing entries are skipped), and the name label turns to the
    // main camera about its vertical axis only.
    static void PoseVisibleWheels(const std::array<engine::Ref<engine::WheelCollider>, 4>& physics,
                                  const std::array<engine::Ref<engine::GameObject>, 4>& meshes);
    static void FaceNameLabelToCamera(engine::World& world, engine::GameObject* nameCanvas);

private:
    static constexpr int kWheelCount = 4;
    // The drawn shell, cabin and wheels on `body`; the wheels right front, left front, right
    // rear, left rear, at their hubs.
    static std::array<engine::GameObject*, kWheelCount> AddLook(engine::World& world, engine::GameObject& body,
                                                                const CarSettings& car);
};

}  // namespace game
