#include "game/vehicle/Player.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"
#include "game/profile/Haptics.h"
#include "game/profile/AudioManager.h"
#include "engine/ui/RectTransform.h"
#include "game/publisher/GearEvents.h"
#include "game/session/GameManager.h"
#include "game/publisher/RemoteConfig.h"
#include "game/race/GameState.h"
#include "game/vehicle/Timer.h"
#include "game/vehicle/FinishXlines.h"
#include "game/vehicle/CarBody.h"
#include "game/vehicle/EngineModel.h"
#include "game/session/GameSession.h"
#include "game/race/RaceContext.h"

namespace game {

namespace {

// Every layer but 9, which the anti-flip ray must pass through.
constexpr int kAntiFlipLayerMask = -513;
constexpr float kAntiFlipRayLength = 2.0f;
constexpr float kAntiFlipRecoveryPitchRate = -0.5f;

constexpr float kSpeedLerpSoundAfterSetUp = 5.0f;

constexpr float kMsToKmh = 3.6f;

// The needle falls 0.8 of its travel per second in neutral and trails the ratio by 7.5 % a frame.
constexpr float kNeutralNeedleFall = 0.8f;
constexpr float kNeedleSmoothing = 0.075f;
// Red-line bounce: 20 frames sinking 0.0015 each, 9 climbing 0.003 each, one frame back at 1.
constexpr float kRedlineThreshold = 0.99f;
constexpr int kBounceSinkFrames = 20;
constexpr int kBounceTurnFrame = -9;
constexpr float kBounceSink = 0.0015f;
constexpr float kBounceClimb = 0.003f;
// Needle angle about z: +90 at ratio 0, -90 at the red line.
constexpr float kNeedleDegreesPerRatio = -180.0f;
constexpr float kNeedleRestDegrees = 90.0f;

constexpr float kLaunchPushBelowKmh = 15.0f;
// Nose lifted: the car's local rotation has x below this.
constexpr float kLaunchNoseUpX = -0.15f;
constexpr float kLaunchPushAcceleration = 15.0f;
constexpr int kTopForwardGear = 8;

constexpr float kLockedWheelBrakeTorque = 100000.0f;

}  // namespace

void Player::Awake() { Race(*this).player = this; }

void Player::Start() {
    SetValues();
    ShowNameLabel();
    SetCurveAndLimits();
}

void Player::SetValues() {
    RemoteConfig& tuning = Session(*this).tuning;
    gearSupportStoppedIsActiveLocal = tuning.GetBool("gearSupportStoppedIsActive", true);
    gearSupportGeneralIsActiveLocal = tuning.GetBool("gearSupportGeneralIsActive", true);
    gearSupportGeneralDelayTimeLocal = tuning.GetFloat("gearSupportGeneralDelayTime", 3.0f);
    playerStartCheckDelayTimeLocal = tuning.GetFloat("playerStartCheckDelayTime", 0.5f);
    engineBombActiveLocal = tuning.GetBool("engineBombActive", false);
    engineBombTimeLocal = tuning.GetFloat("engineBombTime", 3.0f);
    engineCoolerUpgradeIncreaseAmountLocal = tuning.GetFloat("engineCoolerUpgradeIncreaseAmount", 0.25f);
    explodedTimerSecondLocal = tuning.GetFloat("explodedPanelTimerSecond", 4.0f);
    engineBombLevelLocal = tuning.GetInt("engineBombLevel", 2);
    nitroMultiplierLocal = tuning.GetFloat("nitroMultiplier", 1.0f);
    nitroTimerLocal = tuning.GetFloat("nitroTimer", 7.0f);

    // Only a car that can explode carries the explosion panel's countdown.
    if (engineBombActiveLocal) timer = gameObject().AddComponent<Timer>();
    // With the overheat rule on, the upgrade panel's third upgrade is the engine cooler.
    Session(*this).profile.SetOfflineOrCooler(engineBombActiveLocal ? 1 : 0);
    engineBombTimeLocal += engineCoolerUpgradeIncreaseAmountLocal * static_cast<float>(Session(*this).profile.CoolerUpgrade());
    verticalInput = (static_cast<float>(Session(*this).profile.EngineUpgrade()) * 0.01f + 0.8f) *
                    Race(*this).coefficientOfSpeed;
    // The layouts without a neutral gate (drive modes 2 and 3) start in gear 1.
    currentGear = Session(*this).profile.DriveMode() > 1 ? 1 : 0;

    layerMask = kAntiFlipLayerMask;
    CollectEffectHandles();
    vehicleScale = transform().LossyScale().y;

    const WheelClassFree2* wheels[kWheelCount] = {&_wheels.rightFrontWheel, &_wheels.leftFrontWheel,
                                                  &_wheels.rightRearWheel, &_wheels.leftRearWheel};
    for (int i = 0; i < kWheelCount; ++i) {
        wheelPhysicsList[i] = wheels[i]->wheelPhysics;
        wheelMeshList[i] = wheels[i]->wheelMesh;
    }

    carBody = GetComponent<engine::Rigidbody>();
    CarBody::SetUpDrive(gameObject(), carBody.Get(), _vehicleSettings.vehicleMass);
    if (engine::Rigidbody* body = carBody.Get()) {
        const engine::GameObject* com = _vehicleSettings.centerOfMass.Get();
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
    if (engine::Text* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr) {
        text->text = Session(*this).profile.Username();
    }
    // On level 1 the start lights show the label at green.
    canvas->SetActive(Session(*this).profile.Level() != 1);
}

void Player::SetCurveAndLimits() {
    const float k = EngineModel::CurveStretch(Session(*this).profile.EngineUpgrade(), Session(*this).profile.TryAgainBoost());
    EngineModel::BuildCurveAndLimits(_vehicleTorque, k);
}

float Player::VehicleTorque(const engine::WheelCollider& wheel) { return VehicleTorque(wheel.rpm(), wheel.Radius()); }

float Player::VehicleTorque(float wheelRpm, float wheelRadius) {
    EngineModel::TorqueQuery q;
    q.currentGear = currentGear;
    q.KMh = KMh;
    q.verticalInput = verticalInput;
    q.engineInput = engineInput;
    q.vehicleScale = vehicleScale;
    q.startBoolForTimer = startBoolForTimer;
    q.wheelRpm = wheelRpm;
    q.wheelRadius = wheelRadius;
    const EngineModel::TorqueAnswer a = EngineModel::VehicleTorque(_vehicleTorque, q);
    torqueM = a.torqueM;
    rpmTempTorque = a.rpmTempTorque;
    if (a.geared) adjustTorque = a.adjustTorque;
    return a.torque;
}

float Player::EngineSpeedRatio() const { return EngineModel::SpeedRatio(_vehicleTorque, currentGear, KMh); }

void Player::Update() {
    engineInput = std::clamp(verticalInput, 0.0f, 1.0f);
    if (const engine::Rigidbody* body = carBody.Get()) KMh = glm::length(body->Velocity()) * kMsToKmh;
    FaceNameLabelToCamera();
    meshMove();
    ShowExplodePanelCountdown();

    const GameState state = Race(*this).state;
    const bool allGrounded = wheelFDIsGrounded && wheelFEIsGrounded && wheelTDIsGrounded && wheelTEIsGrounded;
    if (state != GameState::Victory && !allGrounded) AntiFlip();

    if (state == GameState::Normal) {
        if (engine::Rigidbody* body = carBody.Get()) body->SetDrag(EngineModel::AirDrag(KMh, _vehicleTorque.maxVelocityKMh));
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
        rayControl = false;
        const glm::vec3 spin = body->AngularVelocity();
        body->SetAngularVelocity({kAntiFlipRecoveryPitchRate, spin.y, spin.z});
    }
}


void Player::ShowGearPanel() {
    if (currentGear < 0) return;
    if (currentGear == 0) {
        FadeOutOverheatWarning();
        oran = std::clamp(oran - kNeutralNeedleFall * engine::Time::deltaTime(), 0.0f, 1.0f);
        ilkOran = oran;
        if (overheatCountdownActive) {
            StopAllRoutines();
            overheatCountdownActive = false;
        }
        return;
    }

    const float raw = EngineSpeedRatio();
    oran = std::clamp(raw, 0.0f, 1.0f);
    const float smoothed = engine::LerpUnclamped(ilkOran, oran, kNeedleSmoothing);
    oran = ilkOran = smoothed;
    RedlineBounce(smoothed);

    ShiftHints();
    EngineStall(raw);
    OverheatWarning(raw);
    OverRevEffect(raw);
    if (KMh > 0.0f && !isGameStarted) StartEffects();
}

void Player::RedlineBounce(float smoothed) {
    if (smoothed <= kRedlineThreshold) {
        pitchFloat = kBounceSinkFrames;
        redlineOran = 1.0f;
        return;
    }
    if (pitchFloat > 0) {
        pitchFloat -= 1;
        redlineOran -= kBounceSink;
        NudgeEngineSoundPitch(-kBounceSink);
    } else if (pitchFloat == kBounceTurnFrame) {
        pitchFloat = kBounceSinkFrames;
        redlineOran = 1.0f;
    } else {
        pitchFloat -= 1;
        redlineOran += kBounceClimb;
        NudgeEngineSoundPitch(kBounceClimb);
    }
    // The needle shows the bounce; the smoothing keeps following the real ratio underneath.
    oran = redlineOran;
}


void Player::FixedUpdate() {
    const GameState state = Race(*this).state;
    if (state == GameState::Normal) {
        ApplyTorque();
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
    const bool drives[kWheelCount] = {_wheels.rightFrontWheel.wheelDrive, _wheels.leftFrontWheel.wheelDrive,
                                      _wheels.rightRearWheel.wheelDrive, _wheels.leftRearWheel.wheelDrive};
    for (int i = 0; i < kWheelCount; ++i) {
        engine::WheelCollider* w = wheelPhysicsList[i].Get();
        if (!drives[i] || !w) continue;
        w->SetMotorTorque(VehicleTorque(*w) * wheelManuelTorque);
    }
    engine::Rigidbody* body = carBody.Get();
    if (!body) return;
    // Pushes are accelerations, so every car mass gets the same kick.
    if (LaunchPushDue()) body->AddForce(transform().Forward() * kLaunchPushAcceleration, engine::ForceMode::Acceleration);
    if (NitroPushDue()) body->AddForce(transform().Forward() * nitroMultiplierLocal, engine::ForceMode::Acceleration);
}

bool Player::LaunchPushDue() const {
    // A wheelie at the launch would otherwise waste the start: push the car along its nose.
    return KMh < kLaunchPushBelowKmh && currentGear == 1 && transform().LocalRotation().x < kLaunchNoseUpX;
}

bool Player::NitroPushDue() const { return isNitroOnline && currentGear >= 1 && currentGear <= kTopForwardGear; }

void Player::OnTriggerEnter(engine::Collider& other) { FinishRules(other); }

// --- Behaviours that arrive later ------------------------------------------------------------

// Arrives with the car effects: speed and flame emission handles and the trail controller.
void Player::CollectEffectHandles() {}
// Arrives with the engine sound: the looping engine audio source.
void Player::CreateEngineSound() {}
// Arrives with the overheat countdown: the explosion panel's countdown display.
void Player::ShowExplodePanelCountdown() {}
// Arrives with the engine sound: volume from the profile and the pitch rules.
void Player::EngineSoundStep() {}
// Arrives with the engine sound: the red-line wobble of the engine pitch.
void Player::NudgeEngineSoundPitch(float /*delta*/) {}
// Arrives with the car effects: the speed effect above 90 km/h.
void Player::SpeedEffect() {}
// Arrives with the overheat warning: fading the warning and resetting its timer in neutral.
void Player::FadeOutOverheatWarning() {}
// Arrives with the overheat warning: the warning and the overheat countdown.
void Player::OverheatWarning(float /*rawRatio*/) {}
// Arrives with the car effects: the over-rev effect beyond the red line.
void Player::OverRevEffect(float /*rawRatio*/) {}
// Arrives with the car effects: smoke, exhaust, trails and back lights at the launch.
void Player::StartEffects() {}

// --- Finish line and prize -----------------------------------------------------------------
// The finish volume decides the race: first across wins, coasts over the prize lines and is
// paid once it has rolled to a stop; anyone later is braked to a halt.

namespace {

constexpr const char* kFinishTag = "Finish";

// Loser's stop: velocity eased to zero.
constexpr float kLossStopSeconds = 1.5f;
constexpr float kLossBrakeTorque = 1000.0f;

constexpr float kAtRestKmh = 2.0f;
// With the engine cut the wheels scrub the winner down at this rate (m/s²), the same for every
// car: free-rolling tyres alone would carry it far past the prize row. 187 km/h stops about
// 225 m on, 120 km/h about 90 m on.
constexpr float kCoastDeceleration = 6.0f;
constexpr int kPrizeLineVibrationMs = 150;

void SetMotorTorque(Player& car, float torque) {
    for (const auto& ref : car.wheelPhysicsList) {
        if (engine::WheelCollider* w = ref.Get()) w->SetMotorTorque(torque);
    }
}

void ScrubWhileCoasting(Player& car) {
    const engine::Rigidbody* body = car.carBody.Get();
    if (!body) return;
    const float share = body->Mass() * kCoastDeceleration / static_cast<float>(Player::kWheelCount);
    for (const auto& ref : car.wheelPhysicsList) {
        if (engine::WheelCollider* w = ref.Get()) w->SetBrakeTorque(share * w->Radius());
    }
}

void BurstFinishConfetti(engine::GameObject& finish) {
    for (engine::ParticleSystem* confetti : finish.GetComponentsInChildren<engine::ParticleSystem>()) {
        if (!confetti->gameObject().CompareTag(FinishXlines::kFinishConfettiTag)) continue;
        confetti->Play();
        if (auto* sound = confetti->GetComponent<engine::AudioSource>()) sound->Play();
    }
}

void WinAtTheFinish(Player& car, engine::GameObject& finish) {
    RaceContext& race = Race(car);
    race.state = GameState::Victory;
    Session(car).profile.SetLevelStatus(1);
    if (engine::GameObject* label = car.nameCanvas.Get()) label->SetActive(false);
    Session(car).audio.Play(AudioClipName::Victory);
    // The chase camera swings round; the result card records the win.
    race.events.Publish(RaceEventKind::Won);
    car.lastKmh = static_cast<int>(car.KMh);
    // The engine is cut: the car coasts on over the prize lines.
    SetMotorTorque(car, 0.0f);
    ScrubWhileCoasting(car);
    BurstFinishConfetti(finish);
}

void LoseAtTheFinish(Player& car) {
    RaceContext& race = Race(car);
    race.state = GameState::Failed;
    Session(car).profile.SetLevelStatus(0);
    if (engine::Rigidbody* body = car.carBody.Get()) {
        engine::Tweens::To<glm::vec3>([body] { return body->Velocity(); }, [body](glm::vec3 v) { body->SetVelocity(v); },
                                      glm::vec3(0.0f), kLossStopSeconds, engine::TweenLink(*body));
    }
    // The result card records the loss and opens; the chase camera pulls up beside the car.
    race.events.Publish(RaceEventKind::Lost);
    for (const auto& ref : car.wheelPhysicsList) {
        if (engine::WheelCollider* w = ref.Get()) {
            w->SetMotorTorque(0.0f);
            w->SetBrakeTorque(kLossBrakeTorque);
        }
    }
}

void CrossPrizeLine(Player& car, FinishXlines& line) {
    line.Burst();
    line.isTriggered = true;
    car.lastFinishCollider = &line;
    Session(car).haptics.Vibrate(kPrizeLineVibrationMs);
    // With the finish nitro on, its panel closes and the camera takes the slow-motion view.
    Race(car).events.Publish(RaceEventKind::PrizeLineCrossed);
}

}  // namespace

void Player::FinishRules(engine::Collider& other) {
    engine::GameObject& volume = other.gameObject();
    if (Race(*this).state == GameState::Normal && volume.CompareTag(kFinishTag)) {
        Session(*this).profile.SetTutorial(1);
        PlayerFinishTheLevel();
        theEngineIsRunning = false;
        enableEngineSound = false;
        engineSoundFactor = 0.0f;
        StopAllRoutines();
        // Without a level manager nobody else raced, so nobody finished earlier.
        const bool first = Race(*this).playerFinishIndex <= 0;
        if (first) {
            WinAtTheFinish(*this, volume);
        } else {
            LoseAtTheFinish(*this);
        }
    }
    if (Race(*this).state == GameState::Victory && volume.CompareTag(FinishXlines::kTag)) {
        FinishXlines* line = volume.GetComponent<FinishXlines>();
        if (line && !line->isTriggered) CrossPrizeLine(*this, *line);
    }
}

void Player::PlayerFinishTheLevel() {
    // The level manager ranks the car in the finishing order before this returns.
    Race(*this).events.Publish(RaceEventKind::FinishCrossed);
}

// Every frame after a win: once the car has rolled to a stop, freeze it where it stands, fix
// the prize and hand over to the victory panel.
void Player::VictoryStep() {
    if (KMh > kAtRestKmh || isLevelFinish) return;
    isLevelFinish = true;
    if (engine::Rigidbody* body = carBody.Get()) {
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        body->SetIsKinematic(true);
    }
    const FinishXlines::Prize prize = FinishXlines::PrizeFor(lastKmh, lastFinishCollider.Get());
    levelMoney = prize.levelMoney;
    if (lastFinishCollider) lastMultiplier = prize.lastMultiplier;
    // The result card opens after its delay; the chase camera eases out.
    Race(*this).events.Publish(RaceEventKind::CameToRest);
}

// --- Gear readiness -----------------------------------------------------------------------
// Shift hints when the needle sits high or low for long enough, the stall far below a gear's
// band, and the check that points at first gear when the player does not shift off the line.

namespace {

// Levels 1 to 4 teach both ways; later levels only nudge upwards, after a tunable delay.
constexpr int kLastTeachingLevel = 4;
constexpr float kDownHintBelow = 0.32f;
constexpr float kUpHintAbove = 0.75f;
constexpr int kHighestTaughtUpGear = 4;
constexpr float kTeachingHintAfter = 1.0f;
// A hint that was given counts as showing for this long; then it may be given again, but only
// in another gear or after the condition has lapsed.
constexpr float kTeachingHintShowing = 3.0f;
constexpr float kGeneralHintShowingExtra = 1.0f;

// Raw ratio below which the engine dies: well under the bottom of the gear's band.
constexpr float kStallRatio = -0.65f;
constexpr float kStallReportDelay = 0.15f;

}  // namespace

void Player::ShiftHints() {
    const int g = currentGear;
    const float dt = engine::Time::deltaTime();
    auto give = [this, g](bool up) {
        shiftBool = true;
        notificationGear = g;
        // The finger shows only while the tutorial is open.
        Session(*this).profile.SetTutorial(0);
        // The knob's finger points at the gear; the readouts flash the hint.
        Race(*this).events.Publish(RaceEventKind::ShiftHinted, up ? g + 1 : g - 1, up);
        shiftTimer = 0.0f;
    };
    auto clear = [this] {
        shiftBool = false;
        shiftTimer = 0.0f;
        notificationGear = 0;
        if (gearSupportStoppedIsActiveLocal) return;
        Session(*this).profile.SetTutorial(1);
        Race(*this).events.Publish(RaceEventKind::FingerDismissed);
    };
    // One hint condition: it has to hold for `after` seconds, and a gear gets one hint until the
    // condition lapses.
    auto hold = [&](bool up, float after, float showing) {
        shiftTimer += dt;
        if (shiftTimer > after && !shiftBool && notificationGear != g) {
            give(up);
        } else if (shiftTimer > showing) {
            shiftBool = false;
        }
    };

    if (Session(*this).profile.Level() <= kLastTeachingLevel) {
        if (oran < kDownHintBelow && g >= 2) {
            hold(false, kTeachingHintAfter, kTeachingHintShowing);
        } else if (oran > kUpHintAbove && g <= kHighestTaughtUpGear) {
            hold(true, kTeachingHintAfter, kTeachingHintShowing);
        } else {
            clear();
            if (!gearSupportStoppedIsActiveLocal) engine::Log::Info("TUTORİAL 1");
        }
        return;
    }
    if (!gearSupportGeneralIsActiveLocal) return;
    const int topGear = 5 + Session(*this).profile.TransmissionUpgrade();
    if (oran > kUpHintAbove && g < topGear) {
        hold(true, gearSupportGeneralDelayTimeLocal, gearSupportGeneralDelayTimeLocal + kGeneralHintShowingExtra);
    } else {
        clear();
    }
}

void Player::EngineStall(float rawRatio) {
    if (rawRatio >= kStallRatio || stallUnderWay) return;
    // A dead engine ends whatever the car was waiting for: the start check, the overheat countdown.
    StopAllRoutines();
    StartRoutine(CloseEngineWithDelay());
    EngineStopFunc();
}

engine::Routine Player::CloseEngineWithDelay() {
    stallUnderWay = true;
    co_await engine::WaitForSeconds(kStallReportDelay);
    GearEvents::EngineStop(Session(*this).analytics, Session(*this).profile.Level(), currentGear, KMh);
    // The knob drops back to its starting gate (and, with the stopped-car support on, points
    // the finger at gear 1).
    Race(*this).events.Publish(RaceEventKind::EngineStopped, 0, gearSupportStoppedIsActiveLocal);
}

void Player::EngineStopFunc() { Race(*this).events.Publish(RaceEventKind::Stalled); }

void Player::PlayerStartCheck() { startCheckRoutine_ = StartRoutine(StartCheckRoutine()); }

void Player::StopStartCheck() { StopRoutine(startCheckRoutine_); }

engine::Routine Player::StartCheckRoutine() {
    startCheckPending = true;
    co_await engine::WaitForSeconds(playerStartCheckDelayTimeLocal);
    Race(*this).events.Publish(RaceEventKind::FingerWanted, 1);
    startCheckPending = false;
}

}  // namespace game
