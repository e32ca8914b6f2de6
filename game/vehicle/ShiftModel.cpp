#include "game/vehicle/ShiftModel.h"

#include <algorithm>
#include <cmath>

#include "game/vehicle/EngineModel.h"

namespace game {
namespace {

// Speed grid of the ideal-point search and the cost integral: fine enough that the search's
// error costs well under a millisecond, coarse enough to run for every shift.
constexpr float kSearchStepKmh = 0.05f;
constexpr int kCostSlices = 64;
// Below this the car is taken to creep, so that a gear with no torque costs a bounded time.
constexpr float kCreepAcceleration = 0.1f;

}  // namespace

ShiftModel::ShiftModel(const EngineRecord& record, const Drive& drive) : record_(record), drive_(drive) {
    for (int g = 1; g < kTopGear; ++g) ideal_[g - 1] = FindIdealShift(g);
    ideal_[kTopGear - 1] = RedLineKmh(kTopGear);
}

float ShiftModel::Acceleration(int gear, float kmh) const {
    EngineModel::TorqueQuery q;
    q.currentGear = gear;
    q.KMh = kmh;
    // Only the engine input scales the push; the minimum-input rule is the car's, not the gear's.
    q.verticalInput = 1.0f;
    q.engineInput = drive_.engineInput;
    q.vehicleScale = drive_.vehicleScale;
    const float torque = EngineModel::VehicleTorque(record_, EngineModel::kPlayer, q).torque;
    const float push = torque * drive_.leverPerMetre / drive_.massKg;
    const float drag = EngineModel::AirDrag(kmh, record_.maxVelocityKMh) * kmh / EngineModel::kMsToKmh;
    return push - drag;
}

float ShiftModel::RedLineKmh(int gear) const {
    const int i = std::clamp(gear, 1, EngineRecord::kGearSlots) - 1;
    return record_.maxVelocityGears[i] * record_.speedOfGear;
}

float ShiftModel::FindIdealShift(int gear) const {
    // The race time to any speed past the red line, as a function of the shift speed s, is a
    // constant plus the integral up to s of 1/a(gear) - 1/a(next gear): its lowest point over the
    // gear's band is the fastest shift. Where the next gear cannot pull yet, shifting never pays.
    const float bottom = record_.minVelocityGears[gear - 1] * record_.speedOfGear;
    const float redLine = RedLineKmh(gear);
    const float dv = kSearchStepKmh / EngineModel::kMsToKmh;
    double sum = 0.0;
    double best = 0.0;
    float bestKmh = bottom;
    for (float v = bottom; v < redLine; v += kSearchStepKmh) {
        const float here = std::max(Acceleration(gear, v + 0.5f * kSearchStepKmh), kCreepAcceleration);
        const float next = std::max(Acceleration(gear + 1, v + 0.5f * kSearchStepKmh), kCreepAcceleration);
        sum += (1.0 / here - 1.0 / next) * dv;
        if (sum < best) {
            best = sum;
            bestKmh = v + kSearchStepKmh;
        }
    }
    // The float steps can overshoot the band's end by a hair.
    return std::min(bestKmh, redLine);
}

float ShiftModel::IdealShiftKmh(int gear) const { return ideal_[std::clamp(gear, 1, kTopGear) - 1]; }

float ShiftModel::ShiftCostSeconds(int gear, float kmh, float engagedKmh) const {
    const float ideal = IdealShiftKmh(gear);
    const float lo = kmh < ideal ? kmh : std::max(ideal, engagedKmh);
    const float hi = std::max(kmh, ideal);
    if (hi - lo <= 0.0f) return 0.0f;
    // Between the two speeds one car pulls in the old gear while the other already pulls in the
    // new one; past the higher speed both drive the same. The difference of dt = dv / a over the
    // stretch is the time lost (midpoint rule).
    const int slow = kmh < ideal ? gear + 1 : gear;
    const int fast = kmh < ideal ? gear : gear + 1;
    const float dv = (hi - lo) / kCostSlices;
    double lost = 0.0;
    for (int s = 0; s < kCostSlices; ++s) {
        const float v = lo + (static_cast<float>(s) + 0.5f) * dv;
        const float aSlow = std::max(Acceleration(slow, v), kCreepAcceleration);
        const float aFast = std::max(Acceleration(fast, v), kCreepAcceleration);
        lost += (1.0 / aSlow - 1.0 / aFast) * (dv / EngineModel::kMsToKmh);
    }
    return std::clamp(static_cast<float>(lost), 0.0f, kMaxCostSeconds);
}

}  // namespace game
