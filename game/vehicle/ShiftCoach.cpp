#include "game/vehicle/ShiftCoach.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "game/profile/BestTimes.h"
#include "game/publisher/GearEvents.h"
#include "game/publisher/RemoteConfig.h"
#include "game/race/RaceContext.h"
#include "game/session/GameSession.h"
#include "game/vehicle/EngineModel.h"
#include "game/vehicle/Player.h"

namespace game {
namespace {
// Seven upshifts a clean race, with room for stalls and second tries.
constexpr std::size_t kReservedShifts = 64;
}  // namespace

void ShiftCoach::Awake() {
    Race(*this).events.Subscribe(*this, [this](const RaceEvent& event) {
        if (event.kind == RaceEventKind::FinishCrossed) CrossedTheLine();
    });
}

void ShiftCoach::CrossedTheLine() {
    const Player* car = GetComponent<Player>();
    if (finish_ || !car) return;
    Finish finish;
    finish.seconds = raceTime_;
    finish.kmh = car->KMh;
    Profile& profile = Session(*this).profile;
    BestTimes best = BestTimes::Parse(profile.BestTimes());
    finish.previousBest = best.Of(profile.Level());
    finish.newBest = best.Offer(profile.Level(), raceTime_);
    if (finish.newBest) profile.SetBestTimes(best.Text());
    finish_ = finish;
}

void ShiftCoach::Start() {
    const RemoteConfig& tuning = Session(*this).tuning;
    thresholds_.perfectSeconds = tuning.GetFloat("shiftRatingPerfectSeconds", 0.02f);
    thresholds_.goodSeconds = tuning.GetFloat("shiftRatingGoodSeconds", 0.08f);
    // Allocated here so that recording a step never allocates.
    trace_.samples.reserve(kMaxSamples);
    trace_.shifts.reserve(kReservedShifts);
}

void ShiftCoach::BuildModel(const Player& car) {
    ShiftModel::Drive drive;
    drive.engineInput = car.engineInput * car.wheelManuelTorque;
    drive.vehicleScale = car.vehicleScale;
    drive.massKg = car._vehicleSettings.vehicleMass;
    const bool drives[Player::kWheelCount] = {
        car._wheels.rightFrontWheel.wheelDrive, car._wheels.leftFrontWheel.wheelDrive,
        car._wheels.rightRearWheel.wheelDrive, car._wheels.leftRearWheel.wheelDrive};
    for (int i = 0; i < Player::kWheelCount; ++i) {
        const engine::WheelCollider* w = car.wheelPhysicsList[i].Get();
        if (drives[i] && w && w->Radius() > 0.0f) drive.leverPerMetre += 1.0f / w->Radius();
    }
    if (const engine::Rigidbody* body = car.carBody.Get(); body && body->Mass() > 0.0f) drive.massKg = body->Mass();
    model_.emplace(car._vehicleTorque, drive);
}

void ShiftCoach::FixedUpdate() {
    const Player* car = GetComponent<Player>();
    if (!car || Race(*this).state != GameState::Normal) return;
    if (!model_) BuildModel(*car);
    const engine::Rigidbody* body = car->carBody.Get();
    const float kmh = body ? glm::length(body->Velocity()) * EngineModel::kMsToKmh : car->KMh;
    const int gear = car->currentGear;
    const float ratio = gear > 0 ? car->EngineSpeedRatio() : 0.0f;

    if (gear != seenGear_) {
        if (seenGear_ > 0) {
            leftGear_ = seenGear_;
            leftKmh_ = kmh;
            leftRatio_ = EngineModel::SpeedRatio(car->_vehicleTorque, seenGear_, kmh);
            leftEngagedKmh_ = engagedKmh_;
        }
        if (gear > 0 && leftGear_ > 0 && gear == leftGear_ + 1) Rate(*car, leftGear_);
        if (gear > 0) {
            leftGear_ = 0;
            engagedKmh_ = kmh;
        }
        seenGear_ = gear;
    }

    if (static_cast<int>(trace_.samples.size()) < kMaxSamples) {
        trace_.samples.push_back({raceTime_, kmh, ratio, gear, car->transform().Position().z, car->engineInput});
    }
    raceTime_ += engine::Time::fixedDeltaTime();
}

void ShiftCoach::Rate(const Player& car, int fromGear) {
    RatedShift shift;
    shift.time = raceTime_;
    shift.fromGear = fromGear;
    shift.kmh = leftKmh_;
    shift.ratio = leftRatio_;
    shift.idealKmh = model_->IdealShiftKmh(fromGear);
    shift.costSeconds = model_->ShiftCostSeconds(fromGear, leftKmh_, leftEngagedKmh_);
    shift.rating = RateShift(shift.costSeconds, leftKmh_ < shift.idealKmh, thresholds_);
    // A gear that went in past its ideal point and straight out again (running up the gears
    // after a stall) was passed through, not driven: nothing to rate unless it was held.
    if (leftEngagedKmh_ >= shift.idealKmh && shift.rating == ShiftRating::Perfect) return;
    trace_.shifts.push_back(shift);
    ++trace_.counts[static_cast<int>(shift.rating)];
    trace_.timeLost += shift.costSeconds;
    GameSession& session = Session(*this);
    GearEvents::ShiftRated(session.analytics, session.profile.Level(), fromGear, ShiftRatingName(shift.rating),
                           shift.costSeconds, car.KMh);
    Race(*this).events.Publish(RaceEventKind::ShiftRated, fromGear + 1, true);
}

}  // namespace game
