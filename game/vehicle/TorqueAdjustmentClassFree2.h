#pragma once

#include <array>

#include "engine/core/AnimationCurve.h"

namespace game {

// Engine and gearbox of the player's car. Speeds in the curves and bands are speed units:
// one unit is `speedOfGear` km/h, so a speed in km/h is looked up as KMh / speedOfGear.
// Gear g uses entry g - 1 of every per-gear array; gear 0 is neutral and has no entry.
struct TorqueAdjustmentClassFree2 {
    static constexpr int kGearSlots = 12;

    TorqueAdjustmentClassFree2();

    // Above this the engine gives no torque; it also scales the air drag.
    int maxVelocityKMh = 250;
    // Multiplied by 500 in the torque function.
    float engineTorque = 3.0f;
    // Only the wheel-spin cap reads it; the knob decides how many gears the car really has.
    int numberOfGears = 6;
    float speedOfGear = 2.0f;
    std::array<float, kGearSlots> manualAdjustmentOfTorques{1.1f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Torque factor of each gear over speed units.
    std::array<engine::AnimationCurve, kGearSlots> gears;
    std::array<float, kGearSlots> minVelocityGears{0, 20, 35, 50, 65, 80, 95, 110, 125, 140, 155, 170};
    // Nothing of the player's car reads it; kept so the record matches the opponents'.
    std::array<float, kGearSlots> idealVelocityGears{10, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180};
    std::array<float, kGearSlots> maxVelocityGears{35, 55, 75, 95, 110, 125, 140, 155, 165, 185, 205, 225};
};

}  // namespace game
