#include "game/vehicle/EngineModel.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// One gear of a gear table: three curve keys (time:value) and the band min/ideal/max.
struct GearRow {
    engine::Keyframe keys[3];
    float minVelocity;
    float idealVelocity;
    float maxVelocity;
};

// The player's upgrade table, unstretched. Every key time and band end is multiplied by k;
// gear 1's first key sits at 0 so it stays at a standstill whatever k is. Gears 9 to 12 are
// built for the record's sake only: the knob never goes past gear 8.
constexpr GearRow kUpgradeTable[EngineRecord::kGearSlots] = {
    {{{0, 1.8f}, {10, 2.0f}, {35, 0.2f}}, 0, 10, 30}, {{{5, 0.2f}, {35, 1}, {50, 0.2f}}, 15, 35, 45},
    {{{5, 0.2f}, {50, 1}, {70, 0.2f}}, 35, 50, 60},   {{{30, 0}, {65, 1}, {75, 0.2f}}, 45, 65, 70},
    {{{30, 0}, {75, 1}, {85, 0.2f}}, 65, 75, 77},     {{{45, 0}, {85, 1}, {95, 0.2f}}, 75, 80, 85},
    {{{50, 0.1f}, {85, 1}, {100, 0.2f}}, 80, 85, 90}, {{{50, 0.3f}, {90, 1.3f}, {105, 0.4f}}, 85, 90, 95},
    {{{50, 0.1f}, {85, 1}, {100, 0.2f}}, 80, 85, 90}, {{{105, 0}, {150, 1}, {165, 0}}, 140, 150, 185},
    {{{120, 0}, {165, 1}, {180, 0}}, 155, 165, 205},  {{{135, 0}, {180, 1}, {195, 0}}, 170, 180, 225},
};

// The opponents' pattern, one row per gear, unstretched. From gear 4 on the rows follow
// 15(g-3):0, 15g:1, 15(g+1):0 and 15(g-1), 15g, 15(g+1).
constexpr GearRow kOpponentPattern[EngineRecord::kGearSlots] = {
    {{{0, 1.5f}, {10, 2}, {30, 0}}, 0, 10, 30},      {{{0, 0.2f}, {30, 1}, {45, 0}}, 15, 30, 45},
    {{{0, 0.2f}, {45, 1}, {60, 0}}, 30, 45, 60},     {{{15, 0}, {60, 1}, {75, 0}}, 45, 60, 75},
    {{{30, 0}, {75, 1}, {90, 0}}, 60, 75, 90},       {{{45, 0}, {90, 1}, {105, 0}}, 75, 90, 105},
    {{{60, 0}, {105, 1}, {120, 0}}, 90, 105, 120},   {{{75, 0}, {120, 1}, {135, 0}}, 105, 120, 135},
    {{{90, 0}, {135, 1}, {150, 0}}, 120, 135, 150},  {{{105, 0}, {150, 1}, {165, 0}}, 135, 150, 165},
    {{{120, 0}, {165, 1}, {180, 0}}, 150, 165, 180}, {{{135, 0}, {180, 1}, {195, 0}}, 165, 180, 195},
};

constexpr float kOpponentStretchPerLevel = 0.0024f;
constexpr float kOpponentBossStretch = 0.05f;
constexpr float kOpponentMaxStretch = 1.32f;

constexpr float kRetryBoostStretch = 1.2f;
constexpr float kStretchPerEngineLevel = 0.014f;
// Five engine levels' worth.
constexpr float kRetryBoostLeastGain = 5 * kStretchPerEngineLevel;
constexpr float kDriveFactorBase = 0.8f;
constexpr float kDriveFactorPerLevel = 0.01f;
constexpr float kTorquePerEngineUnit = 500.0f;
constexpr float kMinimumInput = 0.5f;
// The torque function's own ceiling on the throttle, whatever the policy fed it.
constexpr float kMaximumEngineInput = 1.1f;
// Wheel-spin caps: the wheel's rim speed limit is speedOfGear * numberOfGears * 50, and a car
// standing still may not spin its wheels faster than 25 / radius rpm.
constexpr float kSpinCapPerGear = 50.0f;
constexpr float kStandstillKMh = 0.5f;
constexpr float kLaunchSpinRimSpeed = 25.0f;
constexpr float kTopSpeedDrag = 0.075f;
constexpr float kMinimumDrag = 0.001f;
constexpr float kLaunchPushBelowKmh = 15.0f;
constexpr float kLaunchNoseUpX = -0.15f;

// Every key time and band end of `rows` times k.
void BuildFromRows(EngineRecord& record, const GearRow (&rows)[EngineRecord::kGearSlots], float k) {
    for (int g = 0; g < EngineRecord::kGearSlots; ++g) {
        const GearRow& row = rows[g];
        engine::AnimationCurve curve;
        for (const engine::Keyframe& key : row.keys) curve.AddKey(key.time * k, key.value);
        record.gears[g] = std::move(curve);
        record.minVelocityGears[g] = row.minVelocity * k;
        record.idealVelocityGears[g] = row.idealVelocity * k;
        record.maxVelocityGears[g] = row.maxVelocity * k;
    }
}

}  // namespace

float EngineModel::CurveStretch(int engineUpgrade, int tryAgainBoost) {
    const float own = 1.0f + kStretchPerEngineLevel * static_cast<float>(engineUpgrade);
    // A flat 1.2 would be slower than the player's own engine from level 15 on: the boost a
    // player watched a video for always adds at least a few engine levels.
    if (tryAgainBoost == 1) return std::max(kRetryBoostStretch, own + kRetryBoostLeastGain);
    return own;
}

float EngineModel::DriveFactor(int engineUpgrade, float coefficientOfSpeed) {
    return (static_cast<float>(engineUpgrade) * kDriveFactorPerLevel + kDriveFactorBase) * coefficientOfSpeed;
}

void EngineModel::BuildCurveAndLimits(EngineRecord& record, float k) { BuildFromRows(record, kUpgradeTable, k); }

float EngineModel::OpponentCurveStretch(int level, bool bossLevel) {
    const float a = kOpponentStretchPerLevel * static_cast<float>(level) + (bossLevel ? kOpponentBossStretch : 0.0f);
    return std::clamp(1.0f + a, 1.0f, kOpponentMaxStretch);
}

void EngineModel::BuildOpponentPattern(EngineRecord& record, float stretch) {
    BuildFromRows(record, kOpponentPattern, stretch);
}

float EngineModel::Throttle(const Policy& policy, float verticalInput) {
    return std::clamp(verticalInput, 0.0f, policy.maxThrottle);
}

float EngineModel::SpeedRatio(const EngineRecord& record, int gear, float kmh) {
    const int i = std::clamp(gear, 1, EngineRecord::kGearSlots) - 1;
    const float lo = record.minVelocityGears[i] * record.speedOfGear;
    const float hi = record.maxVelocityGears[i] * record.speedOfGear;
    return (kmh - lo) / (hi - lo);
}

EngineModel::TorqueAnswer EngineModel::VehicleTorque(const EngineRecord& record, const Policy& policy,
                                                     const TorqueQuery& q) {
    TorqueAnswer a;
    const float r = std::fabs(q.wheelRpm);
    a.rpmTempTorque = r;
    if (std::fabs(q.verticalInput) < kMinimumInput) return a;
    if (q.KMh > static_cast<float>(record.maxVelocityKMh)) return a;
    if (policy.spinCapsAlways || q.startBoolForTimer) {
        if (r * q.wheelRadius > record.speedOfGear * (static_cast<float>(record.numberOfGears) * kSpinCapPerGear)) {
            return a;
        }
        if (q.KMh < kStandstillKMh && r > kLaunchSpinRimSpeed / q.wheelRadius) return a;
    }
    if (q.currentGear == 0) return a;
    // The knob keeps the gear within 0..8 and the automatic gearbox within its gear count; a
    // stray value reads the nearest table entry rather than past the end of it.
    const int i = std::clamp(q.currentGear, 1, EngineRecord::kGearSlots) - 1;
    const float f = record.gears[i].Evaluate(q.KMh / record.speedOfGear);
    a.geared = true;
    a.torqueM = record.engineTorque * kTorquePerEngineUnit * std::clamp(q.engineInput, 0.0f, kMaximumEngineInput) * f;
    // The last entry of the multiplier array is never used: gears index it only below its length.
    const float m = q.currentGear >= 1 && q.currentGear < EngineRecord::kGearSlots
                        ? record.manualAdjustmentOfTorques[q.currentGear - 1]
                        : 1.0f;
    a.adjustTorque = m;
    a.torque = a.torqueM * m * q.vehicleScale;
    return a;
}

float EngineModel::AirDrag(float kmh, int maxVelocityKMh) {
    return std::clamp(kmh / static_cast<float>(maxVelocityKMh) * kTopSpeedDrag, kMinimumDrag, kTopSpeedDrag);
}

bool EngineModel::LaunchPushDue(float kmh, int gear, float noseRotationX) {
    return kmh < kLaunchPushBelowKmh && gear == 1 && noseRotationX < kLaunchNoseUpX;
}

}  // namespace game
