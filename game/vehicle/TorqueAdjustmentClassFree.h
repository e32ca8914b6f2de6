#pragma once

#include <array>

#include "engine/core/AnimationCurve.h"

namespace game {

// Engine and gearbox of an opponent: the same fields and units as the player's
// TorqueAdjustmentClassFree2, with the opponents' gear pattern as its constructed curves.
struct TorqueAdjustmentClassFree {
    static constexpr int kGearSlots = 12;

    TorqueAdjustmentClassFree();

    // Replaces the curves and the three bands with the opponents' pattern stretched by
    // `stretch` (key times and band values scaled, curve values not). The constructor uses 1.
    void BuildGearPattern(float stretch);

    int maxVelocityKMh = 250;
    float engineTorque = 3.0f;
    // Highest gear the automatic gearbox engages; also the wheel-spin cap.
    int numberOfGears = 6;
    float speedOfGear = 1.5f;
    std::array<float, kGearSlots> manualAdjustmentOfTorques{1.1f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::array<engine::AnimationCurve, kGearSlots> gears;
    std::array<float, kGearSlots> minVelocityGears{};
    std::array<float, kGearSlots> idealVelocityGears{};
    std::array<float, kGearSlots> maxVelocityGears{};
};

}  // namespace game
