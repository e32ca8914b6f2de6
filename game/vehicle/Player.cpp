/*
 * Sets the player's car up from remote tuning and the profile, then drives it frame by frame.
 * Update measures speed and throttle, and each physics step turns them, with the engaged gear,
 * into wheel torque and body pushes. The race state gates both loops: engine drive belongs to a
 * running race, a lost race with an overheat countdown locks the wheels, and a win hands over to
 * the coasting and prize logic. The wheel arrays filled during set-up tie the two loops together,
 * so their order has to stay the same everywhere.
 */
#include "game/vehicle/Player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/publisher/RemoteConfig.h"
#include "game/race/GameState.h"
#include "game/vehicle/Timer.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/EngineModel.h"
#include "game/session/GameSession.h"
#include "game/race/RaceContext.h"

namespace game {

namespace {

// Every layer but 9, which the anti-flip ray must pass through.
constexpr int kAntiFlipLayerMask = -513;
constexpr float kAntiFlipRayLength = 2.0f;
// Replaces the x component of the angular velocity once the anti-flip ray hits again after a
// freeze.
constexpr float kAntiFlipRecoveryPitchRate = -0.5f;

constexpr float kSpeedLerpSoundAfterSetUp = 5.0f;

constexpr int kTopForwardGear = 8;
// Each transmission upgrade adds one gear to this base, so three upgrades give 5 + 3 = 8, the
// highest gear in which nitro still pushes.
constexpr int kBaseForwardGears = 5;

constexpr float kLockedWheelBrakeTorque = 100000.0f;

}  // namespace

void Player::Awake() { Race(*this).player = this; }

void Player::Start() {
    SetValues();
    ShowNameLabel();
    SetCurveAndLimits();
}

// The tuning reads come first because the cooler calculation and the timer decision below depend
// on them. They overwrite the header's initialisers, and the values passed here can differ from
// those: nitroMultiplierLocal starts at 30 but is read with 1.
void Player::SetValues() {
    RemoteConfig& tuning = Session(*this).tuning;
    gearSupportStoppedIsActiveLocal = tuning.GetBool("gearSupportStoppedIsActive", true);
    gearSupportGeneralIsActiveLocal = tuning.GetBool("gearSupportGeneralIsActive", true);
    gearSupportGeneralDelayTimeLocal = tuning.GetFloat("gearSupportGeneralDelayTime", 3.0f);
    playerStartCheckDelayTimeLocal = tuning.GetFloat("playerStartCheckDelayTime", 0.5f);
    engineBombActiveLocal = tuning.GetBool("engineBombActive", false);
    engineBombTimeTuned_ = tuning.GetFloat("engineBombTime", 3.0f);
    engineCoolerUpgradeIncreaseAmountLocal = tuning.GetFloat("engineCoolerUpgradeIncreaseAmount", 0.25f);
    explodedTimerSecondLocal = tuning.GetFloat("explodedPanelTimerSecond", 4.0f);
    engineBombLevelLocal = tuning.GetInt("engineBombLevel", 2);
    nitroMultiplierLocal = tuning.GetFloat("nitroMultiplier", 1.0f);
    nitroTimerLocal = tuning.GetFloat("nitroTimer", 7.0f);

    // Only a car that can explode carries the explosion panel's countdown.
    if (engineBombActiveLocal) timer = gameObject().AddComponent<Timer>();
    // With the overheat rule on, the upgrade panel's third upgrade is the engine cooler.
    Session(*this).profile.SetOfflineOrCooler(engineBombActiveLocal ? 1 : 0);
    // Needs engineBombTimeTuned_ and the increase amount to be loaded already. With 3.0 s tuned,
    // 0.25 per level and cooler level 2, the countdown lasts 3.0 + 0.25 * 2 = 3.5 s.
    ApplyCoolerUpgrade();
    verticalInput_ = EngineModel::DriveFactor(Session(*this).profile.EngineUpgrade(), Race(*this).coefficientOfSpeed);
    // A drive mode above 1 starts in gear 1, any other in neutral.
    currentGear_ = StartingGear();

    // -513 is ~(1 << 9), so every bit except bit 9 is set.
    layerMask = kAntiFlipLayerMask;
    CollectEffectHandles();
    vehicleScale = transform().LossyScale().y;

    const WheelClassFree2* wheels[kWheelCount] = {&_wheels.rightFrontWheel, &_wheels.leftFrontWheel,
                                                  &_wheels.rightRearWheel, &_wheels.leftRearWheel};
    // Slots run right front, left front, right rear, left rear. The grounded flags in Update and
    // the driven flags in ApplyTorque are matched to these slots by index, so a reordering here
    // must be made there too.
    for (int i = 0; i < kWheelCount; ++i) {
        wheelPhysicsList[i] = wheels[i]->wheelPhysics;
        wheelMeshList[i] = wheels[i]->wheelMesh;
    }

    carBody = GetComponent<engine::Rigidbody>();
    CarBody::SetUpDrive(gameObject(), carBody.Get(), _vehicleSettings.vehicleMass);
    if (engine::Rigidbody* body = carBody.Get()) {
        const engine::GameObject* com = _vehicleSettings.centerOfMass.Get();
        // The body takes its centre of mass in local space, so the marker's world position is
        // converted first. Without a marker the car's own origin is used.
        body->SetCenterOfMass(com ? transform().InverseTransformPoint(com->transform().Position()) : glm::vec3(0.0f));
    }

    speedLerpSound = kSpeedLerpSoundAfterSetUp;
    enableEngineSound = true;
    if (_sounds.engineSound) CreateEngineSound();
}

void Player::ShowNameLabel() {
    engine::GameObject* canvas = nameCanvas.Get();
    if (!canvas) return;
    engine::Transform* holder = canvas->transform().GetChild(0);
    engine::Transform* label = holder ? holder->GetChild(0) : nullptr;
    const std::string& username = Session(*this).profile.Username();
    if (engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr) {
        text->text = engine::RichText::Escape(username);  // a typed name is never markup
    }
    // No name yet: no empty plate over the car.
    if (auto* plate = holder ? holder->gameObject().GetComponent<engine::Image>() : nullptr)
        plate->SetEnabled(!username.empty());
    // On level 1 the start lights show the label at green.
    canvas->SetActive(Session(*this).profile.Level() != 1);
}

// Runs at start and again from ApplyEngineUpgrade, since the stretch factor depends on the engine
// level and the retry boost.
void Player::SetCurveAndLimits() {
    const float k =
        EngineModel::CurveStretch(Session(*this).profile.EngineUpgrade(), Session(*this).profile.TryAgainBoost());
    EngineModel::BuildCurveAndLimits(_vehicleTorque, k);
}

float Player::VehicleTorque(const engine::WheelCollider& wheel) { return VehicleTorque(wheel.rpm(), wheel.Radius()); }

float Player::VehicleTorque(float wheelRpm, float wheelRadius) {
    return EngineModel::WheelTorque(*this, EngineModel::kPlayer, startBoolForTimer, wheelRpm, wheelRadius);
}

int Player::TopGear() const { return kBaseForwardGears + Session(*this).profile.TransmissionUpgrade(); }

float Player::EngineSpeedRatio() const { return EngineModel::SpeedRatio(_vehicleTorque, currentGear, KMh); }

void Player::Update() {
    engineInput = EngineModel::Throttle(EngineModel::kPlayer, verticalInput);
    // The length of the velocity is never negative, so rolling backwards or falling also counts as
    // speed. Without a body the last value stays.
    if (const engine::Rigidbody* body = carBody.Get()) KMh = glm::length(body->Velocity()) * EngineModel::kMsToKmh;
    // Skips purely visual work when nothing is being watched; the rules below still run.
    if (!world().Unseen()) {
        FaceNameLabelToCamera();
        meshMove();
    }

    // Read once, so a state change made during this frame takes effect in these checks on the next
    // one.
    const GameState state = Race(*this).state;
    // These flags are refreshed further down, so this test sees the previous frame's contacts.
    // They start false, which means the first frame runs the anti-flip check. Once the race leaves
    // Normal they keep their last values, and VictoryStep reads the rear pair for its tyre trails.
    const bool allGrounded = wheelFDIsGrounded && wheelFEIsGrounded && wheelTDIsGrounded && wheelTEIsGrounded;
    if (state != GameState::Victory && !allGrounded) AntiFlip();

    if (state == GameState::Normal) {
        if (engine::Rigidbody* body = carBody.Get())
            body->SetDrag(EngineModel::AirDrag(KMh, _vehicleTorque.maxVelocityKMh));
        bool* flags[kWheelCount] = {&wheelFDIsGrounded, &wheelFEIsGrounded, &wheelTDIsGrounded, &wheelTEIsGrounded};
        for (int i = 0; i < kWheelCount; ++i) {
            if (const engine::WheelCollider* w = wheelPhysicsList[i].Get()) *flags[i] = w->isGrounded();
        }
        ShowGearPanel();
    }

    EngineSoundStep();
    SpeedEffect();
    if (state == GameState::Victory) VictoryStep();
}

void Player::FaceNameLabelToCamera() { CarBody::FaceNameLabelToCamera(world(), nameCanvas.Get()); }

void Player::meshMove() { CarBody::PoseVisibleWheels(wheelPhysicsList, wheelMeshList); }

// Casts a ray forward from the marker object. While it hits nothing, a tilt beyond the limit has
// its spin zeroed on every frame. The limit is a quaternion component, the sine of half the angle:
// for a pure pitch, 0.45 means about 53 degrees, nose up or nose down.
void Player::AntiFlip() {
    const engine::GameObject* origin = rayCastObj.Get();
    engine::Rigidbody* body = carBody.Get();
    if (!origin || !body) return;
    engine::RaycastHit hit;
    const bool hitSomething = engine::Physics::Raycast(origin->transform().Position(), transform().Forward(),
                                                       kAntiFlipRayLength, hit, layerMask);
    if (!hitSomething) {
        // Airborne and tipping over: freeze the spin rather than let the car land on its roof.
        if (std::fabs(transform().Rotation().x) > angularAngleLimit) {
            body->SetAngularVelocity(glm::vec3(0.0f));
            rayControl = true;
        }
    } else if (rayControl) {
        // Clearing the latch makes the recovery a single nudge per freeze; later hits leave the
        // physics alone. Yaw and roll spin are kept.
        rayControl = false;
        const glm::vec3 spin = body->AngularVelocity();
        body->SetAngularVelocity({kAntiFlipRecoveryPitchRate, spin.y, spin.z});
    }
}

void Player::FixedUpdate() {
    const GameState state = Race(*this).state;
    if (state == GameState::Normal) {
        ApplyTorque();
        // Written every step, so a lock left by an explosion is released once a continue puts the
        // race back to Normal. After a win this method touches no brakes, which lets the coasting
        // brake torque set at the finish line persist.
        SetBrakeTorque(0.0f);
    } else if (state == GameState::Failed && overheatCountdownActive) {
        // The engine has exploded: the wheels lock while the explosion panel shows.
        SetBrakeTorque(kLockedWheelBrakeTorque);
    }
}

void Player::SetBrakeTorque(float torque) {
    for (const auto& ref : wheelPhysicsList) {
        if (engine::WheelCollider* w = ref.Get()) w->SetBrakeTorque(torque);
    }
}

void Player::ApplyTorque() {
    const auto drives = _wheels.Driven();
    for (int i = 0; i < kWheelCount; ++i) {
        engine::WheelCollider* w = wheelPhysicsList[i].Get();
        if (!drives[i] || !w) continue;
        // Wheels that are not driven are skipped and keep whatever motor torque they had.
        w->SetMotorTorque(VehicleTorque(*w) * wheelManuelTorque);
    }
    engine::Rigidbody* body = carBody.Get();
    if (!body) return;
    // Pushes are accelerations, so every car mass gets the same kick.
    if (LaunchPushDue()) {
        body->AddForce(transform().Forward() * EngineModel::kLaunchPushAcceleration, engine::ForceMode::Acceleration);
    }
    // Independent of the launch push, so both can act in the same step.
    if (NitroPushDue()) body->AddForce(transform().Forward() * nitroMultiplierLocal, engine::ForceMode::Acceleration);
}

bool Player::LaunchPushDue() const {
    return EngineModel::LaunchPushDue(KMh, currentGear, transform().LocalRotation().x);
}

// Nitro that is switched on in neutral gives no push until a gear from 1 to 8 is engaged.
bool Player::NitroPushDue() const { return isNitroOnline && currentGear >= 1 && currentGear <= kTopForwardGear; }

// Serves both the finish volume and the prize lines behind it; FinishRules tells them apart by tag
// and race state.
void Player::OnTriggerEnter(engine::Collider& other) { FinishRules(other); }

}  // namespace game
