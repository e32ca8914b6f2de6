#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Body settings of the player's car.
struct VehicleAdjustmentClassFree2 {
    // Given to the rigid body at set-up, in kilograms.
    int vehicleMass = 2000;
    // The body's centre of mass, and the anchor of the overheat effects. Empty: the body's origin.
    engine::Ref<engine::GameObject> centerOfMass;
};

}  // namespace game
