#pragma once

#include <array>
#include <vector>

#include "engine/physics/WheelFrictionCurve.h"
#include "game/vehicle/EngineRecord.h"

namespace game {

// The car's straight-line acceleration in each gear, from the same torque curves the wheels
// get and the physics values of its body and wheels, and what follows from it for the
// gearbox: the speed at which each upshift is fastest and the race time a shift at another
// speed costs. Pure maths over a snapshot of the car, taken once the race starts (upgrades and
// the retry boost have rebuilt the curves by then).
//
// A race is won over a distance, not to a speed. A car that reaches a speed later has also
// covered more road by then, and on the way to the line that road is worth dx / v_line. So a
// stretch dv that one gear pulls slower than another loses (1/a_slow - 1/a_fast) dv of time
// to that speed, but only (1 - v / v_line) of it at the line: shifts late in the race cost
// little, and none past the speed the car crosses the line at.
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
        // Sum over the wheels, and over the driven ones, of inertia / radius²: a rolling wheel
        // spins up with the car, so to the engine the car weighs this much more.
        float wheelSpinKg = 0.0f;
        float drivenSpinKg = 0.0f;
        // The tyres' rolling resistance coefficient and the car's weight (N), all of it and
        // the share on the driven wheels.
        float rollingResistance = 0.0f;
        float weightN = 0.0f;
        float drivenLoadN = 0.0f;
        // The driven tyres' grip against slip; with no load on them they never break loose.
        engine::WheelFrictionCurve tyre;
        // The driven wheels' radius, and whether the car's wheel-spin caps are on (the engine
        // model then cuts the torque of a wheel spinning too fast).
        float wheelRadius = 0.0f;
        bool spinCaps = false;
        // The physics' fixed step (s); 0 for a car moving as smoothly as the maths.
        float physicsStepSeconds = 0.0f;
        // The highest gear the knob offers; the car stays in it to the line.
        int topGear = kTopGear;
        // From the start to the finish line; 0 when there is no line (costs are then the time
        // to a speed past the shift, as on an endless road).
        float lineMetres = 0.0f;
    };

    ShiftModel() = default;
    ShiftModel(const EngineRecord& record, const Drive& drive);

    // m/s² in forward gear `gear` at `kmh`: the wheels' push less rolling resistance and the
    // rigid body's linear drag, over the car's mass and its wheels' spin. Where the gear's push
    // breaks the tyres loose (first gear of a strong engine, pulling away) they spin, and the
    // car gets what they grip with at that slip, until they hold again.
    [[nodiscard]] float Acceleration(int gear, float kmh) const;
    // Speed at which leaving `gear` for the next one is fastest, searched over the gear's band up
    // to the red line (holding on past it only overheats the engine).
    [[nodiscard]] float IdealShiftKmh(int gear) const;
    // An upshift as the car made it.
    struct Shift {
        int gear = 1;  // the gear left
        float kmh = 0.0f;
        // Where the gear went in: one engaged above its ideal speed (after a stall, say) only
        // loses what it was held past the higher of the two.
        float engagedKmh = 0.0f;
        // Time in neutral on the way (the easy-tap knob's path takes a while): the same pause
        // at the other speed is what it is compared with, and it costs less the faster the car
        // goes.
        float neutralSeconds = 0.0f;
        // Speed of the driven wheels' rims where this shift and the ideal one part (at the shift
        // when it came early, at the ideal or engaged speed when late); slower than the car
        // means the tyres were holding. Wheels still spinning from the launch carry the car on
        // through an early shift.
        float rimKmh = 0.0f;
        // Road left to the line where the two part; 0 without a line (they are then compared
        // at a speed past both shifts).
        float metresToLine = 0.0f;
    };
    // Seconds `shift` loses at the line against the same shift at the ideal speed, capped at
    // kMaxCostSeconds (a shift into a gear that gives no torque would otherwise cost forever):
    // both are driven on to the line, tyres, pauses and all, the later gears shifted at their
    // ideal points.
    [[nodiscard]] float ShiftCostSeconds(const Shift& shift) const;
    // The same for a clean shift with the tyres holding.
    [[nodiscard]] float ShiftCostSeconds(int gear, float kmh, float engagedKmh = 0.0f) const;
    // Red-line speed of `gear`.
    [[nodiscard]] float RedLineKmh(int gear) const;
    // Speed at which the car crosses the line when every shift is at its ideal point; infinite
    // without a line.
    [[nodiscard]] float LineKmh() const { return lineKmh_; }

    static constexpr float kMaxCostSeconds = 9.99f;

private:
    [[nodiscard]] float FindIdealShift(int gear) const;
    // What the car pulls with at `kmh` once out of `gear`: in the next gear, or in one further
    // up where the next is already past its own ideal point (seventh, say, when eighth pulls
    // harder all through its band).
    [[nodiscard]] float AccelerationAfterShift(int gear, float kmh) const;
    // N at the driven wheels' rims, their rims turning at `rimMs`.
    [[nodiscard]] float Push(int gear, float kmh, float rimMs) const;
    // With the tyres holding.
    [[nodiscard]] float RollingAcceleration(int gear, float kmh) const;
    [[nodiscard]] float PeakGripN() const;

    // The car along the road: speed, the driven rims' speed (m/s) and whether its tyres spin.
    struct Motion {
        float v = 0.0f;
        float rim = 0.0f;
        bool spinning = false;
        double seconds = 0.0;
        double metres = 0.0;
    };
    // One step in `gear` (0: neutral), small while the tyres spin.
    void Step(int gear, Motion& m) const;
    // Where a drive ends: after `metres` of road, or without a line where the speed first
    // reaches `kmh` with the tyres holding.
    struct Goal {
        double metres = 0.0;
        float kmh = 0.0f;
    };
    // Drives on from `m` in `gear` up to `shiftKmh`, `neutralSeconds` in neutral, then in the
    // next gear (and towards a line the gears after it, at their ideal points, with the same
    // pause) to the goal, `m` left where it is reached; false if it never gets there.
    [[nodiscard]] bool DriveOn(int gear, Motion& m, float shiftKmh, float neutralSeconds, const Goal& goal) const;
    // Steps `gear` from the bottom of its band (first gear: from a standstill) as long as its
    // tyres spin, keeping the car's acceleration along the way.
    void FindWheelSpin(int gear);
    [[nodiscard]] float RaceToTheLine() const;
    // Share of a second lost at `kmh` that is still lost at the line.
    [[nodiscard]] double LineWeight(float kmh) const;

    EngineRecord record_;
    Drive drive_;
    // Index g - 1 holds gear g's ideal; the top gear has none.
    std::array<float, kTopGear> ideal_{};
    // A stretch of speeds over which a gear spins its tyres, and the car's acceleration there
    // every kSpinBinKmh from `fromKmh` on; empty when the tyres hold.
    struct WheelSpin {
        float fromKmh = 0.0f;
        std::vector<float> acceleration;
    };
    std::array<WheelSpin, kTopGear> spin_{};
    float lineKmh_ = 0.0f;
};

}  // namespace game
