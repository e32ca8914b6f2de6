#pragma once

#include "game/track/WheelClassFree.h"

namespace game {

// The four wheels of an opponent.
struct VehicleWheelsClassFree {
    WheelClassFree rightFrontWheel;
    WheelClassFree leftFrontWheel;
    WheelClassFree rightRearWheel;
    WheelClassFree leftRearWheel;
};

}  // namespace game
