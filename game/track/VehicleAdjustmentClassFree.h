#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Body settings of an opponent.
struct VehicleAdjustmentClassFree {
    // Given to the rigid body at set-up, in kilograms.
    int vehicleMass = 2000;
    // The body's centre of mass. Empty: the body's origin.
    engine::Ref<engine::GameObject> centerOfMass;
};

}  // namespace game
