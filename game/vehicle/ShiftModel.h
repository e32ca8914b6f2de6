#pragma once

#include <array>

#include "game/vehicle/EngineRecord.h"

namespace game {

// The car's straight-line acceleration in each gear, from the same torque curves the wheels
// get, and what follows from it for the gearbox: the speed at which each upshift is fastest
// and the time a shift at another speed costs. Pure maths over a snapshot of the car, taken
// once the race starts (upgrades and the retry boost have rebuilt the curves by then).
class ShiftModel {
public:
    static constexpr int kTopGear = 8;

    // The car as the torque reaches the road.
    struct Drive {
        float engineInput = 0.0f;
        float vehicleScale = 1.0f;
        // Sum over the driven wheels of 1 / radius (1/m): wheel torque to push.
        float leverPerMetre = 0.0f;
        float massKg = 1.0f;
    };

    ShiftModel() = default;
    ShiftModel(const EngineRecord& record, const Drive& drive);

    // m/s² in forward gear `gear` at `kmh`: the wheels' push less the rigid body's linear drag.
    [[nodiscard]] float Acceleration(int gear, float kmh) const;
    // Speed at which leaving `gear` for the next one is fastest, searched over the gear's band up
    // to the red line (holding on past it only overheats the engine).
    [[nodiscard]] float IdealShiftKmh(int gear) const;
    // Seconds an upshift out of `gear` at `kmh` loses against one at the ideal speed, capped at
    // kMaxCostSeconds (a shift into a gear that gives no torque would otherwise cost forever).
    // A gear engaged at `engagedKmh`, above its ideal speed (after a stall, say), only loses
    // what it was held past the higher of the two.
    [[nodiscard]] float ShiftCostSeconds(int gear, float kmh, float engagedKmh = 0.0f) const;
    // Red-line speed of `gear`.
    [[nodiscard]] float RedLineKmh(int gear) const;

    static constexpr float kMaxCostSeconds = 9.99f;

private:
    [[nodiscard]] float FindIdealShift(int gear) const;

    EngineRecord record_;
    Drive drive_;
    // Index g - 1 holds gear g's ideal; the top gear has none.
    std::array<float, kTopGear> ideal_{};
};

}  // namespace game
