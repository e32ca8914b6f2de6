#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class WheelCollider;
}

namespace game {

// One wheel of the player's car: the visible wheel and the wheel physics that drives it.
struct WheelClassFree2 {
    // Posed from the wheel physics every frame.
    engine::Ref<engine::GameObject> wheelMesh;
    engine::Ref<engine::WheelCollider> wheelPhysics;
    // The engine drives this wheel.
    bool wheelDrive = true;
    // The three below are not read by the car.
    bool wheelHandBrake = true;
    bool wheelTurn = false;
    glm::vec3 wheelWorldPosition{0.0f};
    float wheelPhysicsRPM = 0.0f;
};

}  // namespace game
