#include "game/track/Enemy.h"

#include "game/vehicle/CarBody.h"
#include "game/vehicle/EngineModel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/session/GameManager.h"
#include "game/race/GameState.h"
#include "game/track/LevelManager.h"
#include "game/track/LevelRules.h"
#include "game/vehicle/Player.h"
#include "game/session/GameSession.h"
#include "game/race/RaceContext.h"

namespace game {
namespace {

// Shift points around a gear's ideal speed, in speed units.
constexpr float kUpshiftPastIdeal = 7.0f;
constexpr float kDownshiftBelowIdeal = 15.0f;
// Wheels turning slower than this (rpm) with no gear in: the car is at rest, put it in first.
constexpr float kRestingWheelRpm = 5.0f;
constexpr float kUpshiftHold = 1.5f;
constexpr float kShiftDelay = 0.4f;
constexpr int kLastQuickShiftGear = 2;

constexpr float kThrottleShifts = 0.1f;

constexpr float kFinishBrakeTorque = 1000.0f;
constexpr float kFinishStopSeconds = 1.0f;
// A finished car moving slower than this (m/s, and rad/s turning) has settled on its springs.
// Held still from then on, it costs the physics nothing for the rest of the race, and nothing
// that is decided after an opponent's finish reads where it stands.
constexpr float kParkedSpeed = 0.05f;

}  // namespace

void Enemy::Start() {
    CoefficientOfTorque();
    SetValues();
}

void Enemy::CoefficientOfTorque() {
    const int level = Session(*this).profile.Level();
    const LevelManager* manager = Race(*this).levelManager.Get();
    const int density = manager ? manager->bossLevelDensityLocal : LevelManager::kBossLevelDensityDefault;
    const bool boss = LevelRules::IsBossLevel(level, density);
    EngineModel::BuildOpponentPattern(_vehicleTorque, EngineModel::OpponentCurveStretch(level, boss));
}

void Enemy::SetValues() {
    engineInput = EngineModel::Throttle(EngineModel::kOpponent, verticalInput);
    vehicleScale = transform().LossyScale().y;

    const WheelClassFree* wheels[kWheelCount] = {&_wheels.rightFrontWheel, &_wheels.leftFrontWheel,
                                                 &_wheels.rightRearWheel, &_wheels.leftRearWheel};
    for (int i = 0; i < kWheelCount; ++i) {
        wheelPhysicsList[i] = wheels[i]->wheelPhysics;
        wheelMeshList[i] = wheels[i]->wheelMesh;
    }

    carBody = GetComponent<engine::Rigidbody>();
    engine::Rigidbody* body = carBody.Get();
    CarBody::SetUpDrive(gameObject(), body, _vehicleSettings.vehicleMass);
    if (body) {
        const engine::GameObject* com = _vehicleSettings.centerOfMass.Get();
        body->SetCenterOfMass(com ? transform().InverseTransformPoint(com->transform().Position()) : glm::vec3(0.0f));
    }
}

void Enemy::Update() {
    if (!world().Unseen()) {
        FaceNameLabelToCamera();
        meshMove();
    }

    const GameState state = Race(*this).state;
    engine::Rigidbody* body = carBody.Get();
    if (state == GameState::Normal) {
        if (body && body->IsKinematic() && !parked) {
            // Frozen while the player's engine had blown; a continue lets it drive on.
            body->SetIsKinematic(false);
            body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Discrete);
        }
        if (body) {
            KMh = glm::length(body->Velocity()) * EngineModel::kMsToKmh;
            body->SetDrag(EngineModel::AirDrag(KMh, _vehicleTorque.maxVelocityKMh));
        }
        AutomaticGears();
    } else if (state == GameState::Failed && Race(*this).player.Get() &&
               Race(*this).player.Get()->overheatCountdownActive) {
        if (body) {
            body->SetIsKinematic(true);
            body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        }
    }

    if (isCompleteLevel && !parked && body && !body->IsKinematic() && glm::length(body->Velocity()) < kParkedSpeed &&
        glm::length(body->AngularVelocity()) < kParkedSpeed) {
        parked = true;
        body->SetIsKinematic(true);
    }

    if (state != GameState::Victory && body && std::fabs(transform().Rotation().x) > kAntiFlipLimit) {
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void Enemy::FaceNameLabelToCamera() { CarBody::FaceNameLabelToCamera(world(), nameCanvas.Get()); }

void Enemy::meshMove() { CarBody::PoseVisibleWheels(wheelPhysicsList, wheelMeshList); }

float Enemy::UpshiftAboveKmh(int gear) const {
    const float u = _vehicleTorque.speedOfGear;
    return (_vehicleTorque.idealVelocityGears[static_cast<size_t>(gear - 1)] + kUpshiftPastIdeal) * u;
}

float Enemy::DownshiftBelowKmh(int gear) const {
    const float u = _vehicleTorque.speedOfGear;
    return (_vehicleTorque.idealVelocityGears[static_cast<size_t>(gear - 1)] - kDownshiftBelowIdeal) * u;
}

void Enemy::AutomaticGears() {
    const engine::WheelCollider* rightFront = wheelPhysicsList[0].Get();
    const float r = rightFront ? rightFront->rpm() : 0.0f;
    if (r >= 0.0f && currentGear == 0 && r < kRestingWheelRpm) {
        currentGear = 1;
    } else if (currentGear < 1) {
        return;
    }
    const int topGear = std::min(_vehicleTorque.numberOfGears, EngineRecord::kGearSlots);

    const int g = std::min(currentGear, EngineRecord::kGearSlots);
    if (KMh > UpshiftAboveKmh(g)) {
        if (g < topGear && !changinGearsAuto) {
            timeAutoGear = kUpshiftHold;
            StartRoutine(TimeAutoGears(g + 1));
        }
    } else if (g > 1 && KMh < DownshiftBelowKmh(g) && !changinGearsAuto) {
        timeAutoGear = 0.0f;
        StartRoutine(TimeAutoGears(g - 1));
    }

    // With the throttle open the gearbox keeps asking for the next gear every frame it is past
    // the shift point, whatever shift is under way; this is what makes the upshift hold 0 s.
    if (verticalInput > kThrottleShifts) {
        const int now = std::min(currentGear, EngineRecord::kGearSlots);
        if (now >= 1 && KMh > UpshiftAboveKmh(now) && now < topGear) {
            timeAutoGear = 0.0f;
            StartRoutine(TimeAutoGears(now + 1));
        }
    }
}

engine::Routine Enemy::TimeAutoGears(int gear) {
    changinGearsAuto = true;
    co_await engine::WaitForSeconds(gear <= kLastQuickShiftGear ? kShiftDelay : timeAutoGearDelayTime + kShiftDelay);
    currentGear = gear;
    co_await engine::WaitForSeconds(timeAutoGear);
    changinGearsAuto = false;
}

void Enemy::FixedUpdate() {
    if (Race(*this).state == GameState::Normal) ApplyTorque();
}

void Enemy::ApplyTorque() {
    const bool drives[kWheelCount] = {_wheels.rightFrontWheel.wheelDrive, _wheels.leftFrontWheel.wheelDrive,
                                      _wheels.rightRearWheel.wheelDrive, _wheels.leftRearWheel.wheelDrive};
    for (int i = 0; i < kWheelCount; ++i) {
        engine::WheelCollider* w = wheelPhysicsList[i].Get();
        if (!drives[i] || !w) continue;
        const float torque = VehicleTorque(*w);
        // Past its finish the engine is still worked out, but it no longer drives: in this wheel
        // model a full-throttle wheel out-pulls the finish brake and the car would race on.
        w->SetMotorTorque(isCompleteLevel ? 0.0f : torque);
    }
    engine::Rigidbody* body = carBody.Get();
    if (body && EngineModel::LaunchPushDue(KMh, currentGear, transform().LocalRotation().x)) {
        body->AddForce(transform().Forward() * EngineModel::kLaunchPushAcceleration, engine::ForceMode::Acceleration);
    }
}

float Enemy::VehicleTorque(const engine::WheelCollider& wheel) { return VehicleTorque(wheel.rpm(), wheel.Radius()); }

float Enemy::VehicleTorque(float wheelRpm, float wheelRadius) {
    return EngineModel::WheelTorque(*this, EngineModel::kOpponent, false, wheelRpm, wheelRadius);
}

void Enemy::OnTriggerEnter(engine::Collider& other) {
    if (isCompleteLevel || !other.gameObject().CompareTag("Finish")) return;
    Finish();
}

void Enemy::Finish() {
    isCompleteLevel = true;
    if (Race(*this).levelManager.Get()) Race(*this).levelManager.Get()->FailPanelRankSort(*this);
    for (const auto& ref : wheelPhysicsList) {
        if (engine::WheelCollider* w = ref.Get()) {
            w->SetMotorTorque(0.0f);
            w->SetBrakeTorque(kFinishBrakeTorque);
        }
    }
    engine::Rigidbody* body = carBody.Get();
    if (!body) return;
    engine::Ref<engine::Rigidbody> ref = body;
    // The tween slows the car along the road only. Driving the vertical speed too would hold
    // the body at the bounce it had on the line, lifted off its springs for the whole second,
    // and drop it when the tween ends: a car at rest that seems to start moving again.
    engine::Tweens::To<glm::vec2>(
        [ref]() { return ref ? glm::vec2(ref->Velocity().x, ref->Velocity().z) : glm::vec2(0.0f); },
        [ref](glm::vec2 v) {
            if (ref) ref->SetVelocity({v.x, ref->Velocity().y, v.y});
        },
        glm::vec2(0.0f), kFinishStopSeconds, *this);
}

}  // namespace game
