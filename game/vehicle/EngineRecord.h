#pragma once

#include <array>

#include "engine/core/AnimationCurve.h"

namespace game {

// Engine and gearbox of a car, the player's and the opponents' alike (the design's
// EngineRecord and EngineRecord). Speeds in the curves and bands
// are speed units: one unit is `speedOfGear` km/h, so a speed in km/h is looked up as
// KMh / speedOfGear. Gear g uses entry g - 1 of every per-gear array; gear 0 is neutral and
// has no entry.
struct EngineRecord {
    static constexpr int kGearSlots = 12;

    // Above this the engine gives no torque; it also scales the air drag.
    int maxVelocityKMh = 250;
    // Multiplied by 500 in the torque function.
    float engineTorque = 3.0f;
    // The wheel-spin cap reads it; an opponent's automatic gearbox also stops at it. The
    // player's knob decides how many gears the player's car really has.
    int numberOfGears = 6;
    float speedOfGear = 2.0f;
    std::array<float, kGearSlots> manualAdjustmentOfTorques{1.1f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Torque factor of each gear over speed units.
    std::array<engine::AnimationCurve, kGearSlots> gears;
    std::array<float, kGearSlots> minVelocityGears{0, 20, 35, 50, 65, 80, 95, 110, 125, 140, 155, 170};
    // The opponents shift around it; nothing of the player's car reads it.
    std::array<float, kGearSlots> idealVelocityGears{10, 30, 45, 60, 75, 90, 105, 120, 135, 150, 165, 180};
    std::array<float, kGearSlots> maxVelocityGears{35, 55, 75, 95, 110, 125, 140, 155, 165, 185, 205, 225};
};

// The record a player's car starts from: the constructed curves. The car's start replaces them
// with the engine-upgrade curves, so these only matter for a record that never raced.
[[nodiscard]] EngineRecord PlayerEngineRecord();
// The record an opponent starts from: 1.5 km/h a speed unit and the opponents' gear pattern
// unstretched; the level stretches it when the opponent starts.
[[nodiscard]] EngineRecord OpponentEngineRecord();

}  // namespace game
