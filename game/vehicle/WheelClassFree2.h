#pragma once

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
};

}  // namespace game
