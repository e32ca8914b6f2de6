#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace game {

// Body settings of the player's car.
struct VehicleAdjustmentClassFree2 {
    // Not read by the car; kept so scene data written for it still loads.
    bool startOn = true;
    // Given to the rigid body at set-up, in kilograms.
    int vehicleMass = 2000;
    // The body's centre of mass, and the anchor of the overheat effects. Empty: the body's origin.
    engine::Ref<engine::GameObject> centerOfMass;
    // Not read by the car.
    engine::AnimationCurve angle_x_Velocity{{0, 1.0f}, {500, 0.8f}};
};

}  // namespace game
