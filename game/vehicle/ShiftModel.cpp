#include "game/vehicle/ShiftModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "game/vehicle/EngineModel.h"

namespace game {
namespace {

// Speed grid of the ideal-point search: fine enough that its error costs well under a
// millisecond.
constexpr float kSearchStepKmh = 0.1f;
// Below this the car is taken to creep, so that a gear with no torque costs a bounded time.
constexpr float kCreepAcceleration = 0.1f;
// The car is stepped this finely (s) where its tyres spin, as a spinning wheel gains speed
// fast, and by the coarser step while they hold. A shift's two drives are given up after this
// long (a gear with no pull never arrives).
constexpr float kSpinStepSeconds = 0.001f;
constexpr float kRollStepSeconds = 0.01f;
constexpr float kLongestSpinSeconds = 10.0f;
constexpr float kLongestDriveSeconds = 30.0f;
// Without a line, the two drives of a shift are compared this far past the later of the two
// shifts.
constexpr float kPastTheShiftsKmh = 10.0f;
// The spin table's speed step.
constexpr float kSpinBinKmh = 0.25f;
// The wheel's slip ratio is taken over at least this speed (m/s), as the wheel's own solve does.
constexpr float kSlipReferenceSpeed = 0.5f;
constexpr float kRadPerSecToRpm = 30.0f / std::numbers::pi_v<float>;

}  // namespace

ShiftModel::ShiftModel(const EngineRecord& record, const Drive& drive) : record_(record), drive_(drive) {
    // The ideal points set the speed at the line and that speed weighs the ideal points. Found
    // first as on an endless road, then once more with the line's weight: a further pass moves
    // them by less than the search's step.
    lineKmh_ = std::numeric_limits<float>::infinity();
    for (int g = 1; g <= kTopGear; ++g) FindWheelSpin(g);
    for (int pass = 0; pass < 2; ++pass) {
        // From the top down: a gear's shift leads into the gears above it.
        ideal_[kTopGear - 1] = RedLineKmh(kTopGear);
        for (int g = kTopGear - 1; g >= 1; --g) ideal_[g - 1] = FindIdealShift(g);
        lineKmh_ = RaceToTheLine();
    }
}

float ShiftModel::RaceToTheLine() const {
    if (drive_.lineMetres <= 0.0f) return std::numeric_limits<float>::infinity();
    Motion m;
    Goal goal;
    goal.metres = drive_.lineMetres;
    // A car that never gets there crosses no line: its best speed stands in.
    (void)DriveOn(1, m, ideal_[0], 0.0f, goal);
    return m.v * EngineModel::kMsToKmh;
}

double ShiftModel::LineWeight(float kmh) const { return std::max(0.0, 1.0 - static_cast<double>(kmh) / lineKmh_); }

float ShiftModel::PeakGripN() const { return drive_.drivenLoadN * drive_.tyre.Evaluate(drive_.tyre.extremumSlip); }

void ShiftModel::Step(int gear, Motion& m) const {
    const float kmh = m.v * EngineModel::kMsToKmh;
    const bool tyres = drive_.drivenLoadN > 0.0f && drive_.drivenSpinKg > 0.0f;
    if (!m.spinning && tyres && gear > 0 && Push(gear, kmh, m.v) > PeakGripN()) {
        m.spinning = true;
        m.rim = m.v;
    }
    const float dt = m.spinning ? kSpinStepSeconds : kRollStepSeconds;
    float a = 0.0f;
    if (m.spinning) {
        // The rims run ahead of the car, the tyres grip by their slip and the free wheels roll
        // with the car, until the slip is back under the grip's peak and the push cannot break
        // them loose again.
        const float slip = (m.rim - m.v) / std::max({m.rim, m.v, kSlipReferenceSpeed});
        const float grip = drive_.drivenLoadN * drive_.tyre.Evaluate(slip);
        const float drag = EngineModel::AirDrag(kmh, record_.maxVelocityKMh) * m.v * drive_.massKg;
        const float undrivenLoad = drive_.weightN - drive_.drivenLoadN;
        a = (grip - drive_.rollingResistance * undrivenLoad - drag) /
            (drive_.massKg + drive_.wheelSpinKg - drive_.drivenSpinKg);
        const float push = gear > 0 ? Push(gear, kmh, m.rim) : 0.0f;
        const float turning = push - grip - drive_.rollingResistance * drive_.drivenLoadN;
        m.rim = std::max(m.v, m.rim + turning / drive_.drivenSpinKg * dt);
        if (slip <= drive_.tyre.extremumSlip && push <= PeakGripN()) m.spinning = false;
    } else {
        a = RollingAcceleration(gear, kmh);
    }
    m.metres += m.v * dt;
    m.v = std::max(0.0f, m.v + a * dt);
    if (!m.spinning) m.rim = m.v;
    m.seconds += dt;
}

bool ShiftModel::DriveOn(int gear, Motion& m, float shiftKmh, float neutralSeconds, const Goal& goal) const {
    const double giveUp = m.seconds + kLongestDriveSeconds;
    const int top = std::clamp(drive_.topGear, 1, kTopGear);
    const bool toTheLine = goal.metres > 0.0;
    const float mark = goal.kmh / EngineModel::kMsToKmh;
    int engaged = gear;
    float nextShift = shiftKmh;
    double neutralUntil = -1.0;
    while (m.seconds < giveUp) {
        if (m.seconds >= neutralUntil && engaged < top && m.v * EngineModel::kMsToKmh >= nextShift) {
            neutralUntil = m.seconds + neutralSeconds;
            ++engaged;
            nextShift = toTheLine && engaged < top ? ideal_[engaged - 1] : std::numeric_limits<float>::infinity();
        }
        const Motion before = m;
        Step(m.seconds < neutralUntil ? 0 : engaged, m);
        // The goal is met between two steps: where, by the straight line between them.
        double share = -1.0;
        if (toTheLine && m.metres >= goal.metres) {
            share = (goal.metres - before.metres) / std::max(m.metres - before.metres, 1e-9);
        } else if (!toTheLine && engaged > gear && !m.spinning && m.v >= mark) {
            share = before.v < mark ? (mark - before.v) / (m.v - before.v) : 0.0;
        }
        if (share >= 0.0) {
            m.seconds = before.seconds + share * (m.seconds - before.seconds);
            return true;
        }
    }
    return false;
}

void ShiftModel::FindWheelSpin(int gear) {
    WheelSpin& spin = spin_[gear - 1];
    Motion m;
    m.v = gear == 1 ? 0.0f : record_.minVelocityGears[gear - 1] * record_.speedOfGear / EngineModel::kMsToKmh;
    m.rim = m.v;
    const float redLine = RedLineKmh(gear);
    // Holding until the push beats the tyres' best grip, then spinning until they hold again.
    while (m.seconds < kLongestSpinSeconds && m.v * EngineModel::kMsToKmh < redLine) {
        const Motion before = m;
        Step(gear, m);
        if (!m.spinning) {
            if (!spin.acceleration.empty()) return;
            if (m.v <= before.v) return;  // the gear cannot pull here
            continue;
        }
        // The step the tyres break loose in only sets the rims going.
        if (!before.spinning) continue;
        const float kmh = before.v * EngineModel::kMsToKmh;
        if (spin.acceleration.empty()) spin.fromKmh = kmh;
        if (kmh < spin.fromKmh) continue;  // drag held the car back a step while the rims wound up
        const auto bin = static_cast<std::size_t>((kmh - spin.fromKmh) / kSpinBinKmh);
        if (bin >= spin.acceleration.size()) spin.acceleration.resize(bin + 1, (m.v - before.v) / kSpinStepSeconds);
    }
}

float ShiftModel::Push(int gear, float kmh, float rimMs) const {
    EngineModel::TorqueQuery q;
    q.currentGear = gear;
    q.KMh = kmh;
    // Only the engine input scales the push; the minimum-input rule is the car's, not the gear's.
    q.verticalInput = 1.0f;
    q.engineInput = drive_.engineInput;
    q.vehicleScale = drive_.vehicleScale;
    q.startBoolForTimer = drive_.spinCaps;
    q.wheelRadius = drive_.wheelRadius;
    q.wheelRpm = drive_.wheelRadius > 0.0f ? rimMs / drive_.wheelRadius * kRadPerSecToRpm : 0.0f;
    return EngineModel::VehicleTorque(record_, EngineModel::kPlayer, q).torque * drive_.leverPerMetre;
}

float ShiftModel::RollingAcceleration(int gear, float kmh) const {
    const auto at = [this, gear](float pushKmh, float kmh) {
        const float v = kmh / EngineModel::kMsToKmh;
        float push = Push(gear, pushKmh, pushKmh / EngineModel::kMsToKmh);
        if (drive_.drivenLoadN > 0.0f) push = std::min(push, PeakGripN());
        const float resist = drive_.rollingResistance * drive_.weightN;
        const float drag = EngineModel::AirDrag(kmh, record_.maxVelocityKMh) * v * drive_.massKg;
        return (push - resist - drag) / (drive_.massKg + drive_.wheelSpinKg);
    };
    // The physics takes a step's push at the speed the step starts from: over the step the
    // car pulls as at the speed half a step back.
    const float a = at(kmh, kmh);
    if (drive_.physicsStepSeconds <= 0.0f) return a;
    return at(kmh - 0.5f * drive_.physicsStepSeconds * a * EngineModel::kMsToKmh, kmh);
}

float ShiftModel::Acceleration(int gear, float kmh) const {
    if (gear >= 1 && gear <= kTopGear) {
        const WheelSpin& spin = spin_[gear - 1];
        const float at = (kmh - spin.fromKmh) / kSpinBinKmh;
        if (at >= 0.0f && at < static_cast<float>(spin.acceleration.size()))
            return spin.acceleration[static_cast<std::size_t>(at)];
    }
    return RollingAcceleration(gear, kmh);
}

float ShiftModel::RedLineKmh(int gear) const {
    const int i = std::clamp(gear, 1, EngineRecord::kGearSlots) - 1;
    return record_.maxVelocityGears[i] * record_.speedOfGear;
}

float ShiftModel::FindIdealShift(int gear) const {
    // The race time, as a function of the shift speed s, is a constant plus the integral up to s
    // of 1/a(gear) - 1/a(after the shift), weighed for the line: its lowest point over the
    // gear's band is the fastest shift. Where the next gear cannot pull yet, shifting never pays.
    const float bottom = record_.minVelocityGears[gear - 1] * record_.speedOfGear;
    const float redLine = RedLineKmh(gear);
    const float dv = kSearchStepKmh / EngineModel::kMsToKmh;
    // A pause in neutral would move the point up a little (it costs less at speed), by well
    // under a millisecond's worth: the search takes the shift as clean.
    double sum = 0.0;
    double best = 0.0;
    float bestKmh = bottom;
    for (float v = bottom; v < redLine; v += kSearchStepKmh) {
        const float here = std::max(Acceleration(gear, v + 0.5f * kSearchStepKmh), kCreepAcceleration);
        const float next = std::max(AccelerationAfterShift(gear, v + 0.5f * kSearchStepKmh), kCreepAcceleration);
        sum += (1.0 / here - 1.0 / next) * LineWeight(v + 0.5f * kSearchStepKmh) * dv;
        if (sum < best) {
            best = sum;
            bestKmh = v + kSearchStepKmh;
        }
    }
    // The float steps can overshoot the band's end by a hair.
    return std::min(bestKmh, redLine);
}

float ShiftModel::AccelerationAfterShift(int gear, float kmh) const {
    const int top = std::max(std::clamp(drive_.topGear, 1, kTopGear), gear + 1);
    int next = gear + 1;
    while (next < top && kmh >= ideal_[next - 1]) ++next;
    return Acceleration(next, kmh);
}

float ShiftModel::IdealShiftKmh(int gear) const { return ideal_[std::clamp(gear, 1, kTopGear) - 1]; }

float ShiftModel::ShiftCostSeconds(int gear, float kmh, float engagedKmh) const {
    Shift shift;
    shift.gear = gear;
    shift.kmh = kmh;
    shift.engagedKmh = engagedKmh;
    return ShiftCostSeconds(shift);
}

float ShiftModel::ShiftCostSeconds(const Shift& shift) const {
    const float ideal = IdealShiftKmh(shift.gear);
    const bool early = shift.kmh < ideal;
    // Where the two drives part, and where the other one shifts.
    const float part = early ? shift.kmh : std::max(ideal, shift.engagedKmh);
    const float other = early ? ideal : part;
    if (std::fabs(shift.kmh - other) <= 0.0f || (!early && shift.kmh <= part)) return 0.0f;
    Motion start;
    start.v = part / EngineModel::kMsToKmh;
    start.rim = std::max(shift.rimKmh, part) / EngineModel::kMsToKmh;
    start.spinning = (start.rim - start.v) / std::max(start.rim, kSlipReferenceSpeed) > drive_.tyre.extremumSlip;
    Goal goal;
    goal.metres = shift.metresToLine;
    goal.kmh = std::max(shift.kmh, ideal) + kPastTheShiftsKmh;
    Motion made = start;
    Motion best = start;
    if (!DriveOn(shift.gear, made, shift.kmh, shift.neutralSeconds, goal)) return kMaxCostSeconds;
    if (!DriveOn(shift.gear, best, other, shift.neutralSeconds, goal)) return 0.0f;
    return std::clamp(static_cast<float>(made.seconds - best.seconds), 0.0f, kMaxCostSeconds);
}

}  // namespace game
