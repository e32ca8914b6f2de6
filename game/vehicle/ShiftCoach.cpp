#include "game/vehicle/ShiftCoach.h"

#include <algorithm>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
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
// m/s², for a scene without a physics world.
constexpr float kEarthGravity = 9.81f;
constexpr float kRpmToRadPerSec = std::numbers::pi_v<float> / 30.0f;
// A gear that gains less than this between going in and coming out did not pull the car on.
constexpr float kPulledOnKmh = 1.0f;

// How far along the road the car is, as the physics has it: its Transform shows a pose
// between two physics steps, a frame behind.
float RoadZ(const Player& car) {
    if (const engine::Rigidbody* body = car.carBody.Get()) return body->Position().z;
    return car.transform().Position().z;
}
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

std::optional<float> ShiftCoach::FindTheLine(const Player& car) const {
    // The race's time is taken as the car's centre passes the line: the nearest line ahead.
    const float from = RoadZ(car);
    std::optional<float> nearest;
    for (const engine::GameObject* line : world().FindObjectsWithTag(Player::kFinishTag)) {
        const float z = line->transform().Position().z;
        if (z > from && (!nearest || z < *nearest)) nearest = z;
    }
    return nearest;
}

ShiftCoach::Mark ShiftCoach::MarkNow(const Player& car) const {
    Mark mark;
    if (lineZ_) mark.metresToLine = std::max(0.0f, *lineZ_ - RoadZ(car));
    const auto drives = car._wheels.Driven();
    float sum = 0.0f;
    int driven = 0;
    for (int i = 0; i < Player::kWheelCount; ++i) {
        const engine::WheelCollider* w = car.wheelPhysicsList[i].Get();
        if (!drives[i] || !w) continue;
        sum += w->rpm() * kRpmToRadPerSec * w->Radius() * EngineModel::kMsToKmh;
        ++driven;
    }
    if (driven > 0) mark.rimKmh = sum / static_cast<float>(driven);
    return mark;
}

void ShiftCoach::BuildModel(const Player& car) {
    ShiftModel::Drive drive;
    drive.engineInput = car.engineInput * car.wheelManuelTorque;
    drive.vehicleScale = car.vehicleScale;
    drive.massKg = car._vehicleSettings.vehicleMass;
    const auto drives = car._wheels.Driven();
    if (const engine::Rigidbody* body = car.carBody.Get(); body && body->Mass() > 0.0f) drive.massKg = body->Mass();
    const engine::PhysicsWorld* physics = world().GetSubsystem<engine::PhysicsWorld>();
    const float gravity = physics ? glm::length(physics->Gravity()) : kEarthGravity;
    int wheels = 0;
    int driven = 0;
    float rolling = 0.0f;
    float radii = 0.0f;
    for (int i = 0; i < Player::kWheelCount; ++i) {
        const engine::WheelCollider* w = car.wheelPhysicsList[i].Get();
        if (!w || w->Radius() <= 0.0f) continue;
        const float spinKg = w->Inertia() / (w->Radius() * w->Radius());
        drive.wheelSpinKg += spinKg;
        rolling += w->RollingResistance();
        ++wheels;
        if (!drives[i]) continue;
        drive.leverPerMetre += 1.0f / w->Radius();
        drive.drivenSpinKg += spinKg;
        radii += w->Radius();
        // The car's tyres are all of one make.
        drive.tyre = w->ForwardFriction();
        ++driven;
    }
    // The car's weight rests evenly on its wheels: the shift of load as it pulls away is left out.
    drive.weightN = drive.massKg * gravity;
    if (wheels > 0) {
        drive.rollingResistance = rolling / static_cast<float>(wheels);
        drive.drivenLoadN = drive.weightN * static_cast<float>(driven) / static_cast<float>(wheels);
    }
    if (driven > 0) drive.wheelRadius = radii / static_cast<float>(driven);
    drive.spinCaps = car.startBoolForTimer;
    drive.physicsStepSeconds = engine::Time::fixedDeltaTime();
    drive.topGear = car.TopGear();
    lineZ_ = FindTheLine(car);
    drive.lineMetres = MarkNow(car).metresToLine;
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
            leftTime_ = raceTime_;
            leftMark_ = MarkNow(*car);
            leftPassedMark_ = passedMark_;
        }
        if (gear > 0 && leftGear_ > 0 && gear == leftGear_ + 1) Rate(*car, leftGear_);
        if (gear > 0) {
            leftGear_ = 0;
            engagedKmh_ = kmh;
            passedMark_.reset();
        }
        seenGear_ = gear;
    }
    if (gear > 0 && !passedMark_ && kmh >= std::max(model_->IdealShiftKmh(gear), engagedKmh_))
        passedMark_ = MarkNow(*car);

    if (static_cast<int>(trace_.samples.size()) < kMaxSamples) {
        trace_.samples.push_back({raceTime_, kmh, ratio, gear, RoadZ(*car), car->engineInput});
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
    // A gear that went in past its ideal point and out again without pulling the car on
    // (running up the gears after a stall) was passed through, not driven: nothing to rate.
    if (leftEngagedKmh_ >= shift.idealKmh && leftKmh_ < leftEngagedKmh_ + kPulledOnKmh) return;
    ShiftModel::Shift made;
    made.gear = fromGear;
    made.kmh = leftKmh_;
    made.engagedKmh = leftEngagedKmh_;
    made.neutralSeconds = raceTime_ - leftTime_;
    const bool early = leftKmh_ < shift.idealKmh;
    const Mark parting = early || !leftPassedMark_ ? leftMark_ : *leftPassedMark_;
    made.rimKmh = parting.rimKmh;
    made.metresToLine = parting.metresToLine;
    shift.costSeconds = model_->ShiftCostSeconds(made);
    shift.rating = RateShift(shift.costSeconds, early, thresholds_);
    trace_.shifts.push_back(shift);
    ++trace_.counts[static_cast<int>(shift.rating)];
    trace_.timeLost += shift.costSeconds;
    GameSession& session = Session(*this);
    GearEvents::ShiftRated(session.analytics, session.profile.Level(), fromGear, ShiftRatingName(shift.rating),
                           shift.costSeconds, car.KMh);
    Race(*this).events.Publish(RaceEventKind::ShiftRated, fromGear + 1, true);
}

}  // namespace game
