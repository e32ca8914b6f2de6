#pragma once

#include "game/vehicle/WheelClassFree2.h"

namespace game {

// The four wheels of the player's car.
struct VehicleWheelsClassFree2 {
    WheelClassFree2 rightFrontWheel;
    WheelClassFree2 leftFrontWheel;
    WheelClassFree2 rightRearWheel;
    WheelClassFree2 leftRearWheel;
};

}  // namespace game
