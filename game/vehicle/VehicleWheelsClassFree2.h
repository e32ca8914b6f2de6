#pragma once

#include <array>

#include "game/vehicle/WheelClassFree2.h"

namespace game {

// The four wheels of the player's car.
struct VehicleWheelsClassFree2 {
    WheelClassFree2 rightFrontWheel;
    WheelClassFree2 leftFrontWheel;
    WheelClassFree2 rightRearWheel;
    WheelClassFree2 leftRearWheel;

    // Which wheels the engine drives, in the order of a car's wheel colliders.
    [[nodiscard]] std::array<bool, 4> Driven() const {
        return {rightFrontWheel.wheelDrive, leftFrontWheel.wheelDrive, rightRearWheel.wheelDrive,
                leftRearWheel.wheelDrive};
    }
};

}  // namespace game
