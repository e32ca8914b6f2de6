#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/vehicle/CarEffects.h"
#include "game/vehicle/EngineFireWarning.h"
#include "game/vehicle/EngineSound.h"
#include "game/vehicle/EngineRecord.h"
#include "game/vehicle/VehicleAdjustmentClassFree2.h"
#include "game/vehicle/VehicleSoundsClassFree.h"
#include "game/vehicle/VehicleWheelsClassFree2.h"

namespace engine {
class AudioClip;
class AudioSource;
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace game {

class FinishXlines;
class Timer;

// The player's car. It has no engine-speed state of its own: speed, the engaged gear and the
// records' tables decide the wheel torque, the tachometer and every engine rule. The knob, the
// swipe panel, the continue flow and the screens change the car only through the driver's
// operations below (EngageGear, DropToNeutral, ResumeAfterContinue, ApplyEngineUpgrade …), so
// the rules they carry live here; the state those operations own is private and others read
// it through a const reference under its design name. What the car decides, it tells the race
// (RaceEvents); it calls no screen, no control and no camera.
//
//   Start        SetValues (tuning, body and wheels), name label, SetCurveAndLimits
//   Update       speed, wheel poses, anti-flip, air drag, ShowGearPanel; after a win VictoryStep
//   FixedUpdate  ApplyTorque (wheel torque, launch and nitro pushes) while the race runs
//
// One concern per file: the driver's operations (PlayerDriverInput.cpp), the drive loop
// (Player.cpp), the tachometer and its per-frame engine rules (PlayerTachometer.cpp), the finish
// and the prize (PlayerFinish.cpp), the shift hints, the stall and the start check
// (PlayerGearReadiness.cpp).
class Player : public engine::Component {
public:
    static constexpr int kWheelCount = 4;
    // Tag of the finish line's trigger.
    static constexpr const char* kFinishTag = "Finish";

    // Records, as the car's template gives them.
    EngineRecord _vehicleTorque = PlayerEngineRecord();
    VehicleAdjustmentClassFree2 _vehicleSettings;
    VehicleWheelsClassFree2 _wheels;
    VehicleSoundsClassFree _sounds;

    // Engine sound state. "changing gears": a hand is on the lever, so the pitch holds.
    const bool& changinGearsAuto = changinGearsAuto_;
    const bool& theEngineIsRunning = theEngineIsRunning_;
    bool enableEngineSound = false;
    float engineSoundFactor = 0.0f;
    float pitchAUD = 1.0f;
    float speedLerpSound = 1.0f;
    float velxCurrentRPM = 0.0f;
    float nextPitchAUD = 0.0f;

    // Engine model inputs and what the torque function last left behind.
    float vehicleScale = 0.0f;
    // Throttle the engine model is fed: the engine level's drive factor (ApplyEngineUpgrade).
    const float& verticalInput = verticalInput_;
    float engineInput = 0.0f;
    float torqueM = 0.0f;
    float rpmTempTorque = 0.0f;
    float adjustTorque = 0.0f;

    // Tachometer: the shown ratio and the smoothed ratio of the previous frame.
    float oran = 0.0f;     // "ratio": the engine-speed ratio the tachometer shows, 0..1
    float ilkOran = 0.0f;  // "first ratio": the smoothed ratio of the previous frame

    engine::Ref<engine::Rigidbody> carBody;
    // Right front, left front, right rear, left rear.
    std::array<engine::Ref<engine::WheelCollider>, kWheelCount> wheelPhysicsList;
    std::array<engine::Ref<engine::GameObject>, kWheelCount> wheelMeshList;

    float KMh = 0.0f;
    // 0 neutral, 1..8 forward.
    const int& currentGear = currentGear_;

    // Shift hints: the gear last hinted, whether a hint is showing, how long its condition held.
    int notificationGear = 0;
    bool shiftBool = false;
    float shiftTimer = 0.0f;

    // Wheels on the ground: front right (FD), front left (FE), rear right (TD), rear left (TE).
    bool wheelFDIsGrounded = false;
    bool wheelFEIsGrounded = false;
    bool wheelTDIsGrounded = false;
    bool wheelTEIsGrounded = false;

    // Anti-flip ray: from the nose, against every layer but 9.
    int layerMask = 0;
    engine::Ref<engine::GameObject> rayCastObj;
    bool rayControl = false;

    // Overheat warning: how long the engine has been hot and whether the warning is lit.
    EngineFireWarning fireWarning;
    // The flames the overheat countdown spawned; a continue removes them.
    engine::Ref<engine::GameObject> smokePartic;

    // Smoke, exhaust, flames, over-rev, speed effect, tyre trails and back lights.
    CarEffects effects;
    engine::Ref<engine::AudioSource> engineSoundAUD;
    // Switches on the two wheel-spin caps of the torque function.
    bool startBoolForTimer = false;
    // At rest past the finish; the finish nitro's push clears it so the car is checked again.
    const bool& isLevelFinish = isLevelFinish_;
    engine::Ref<engine::GameObject> nameCanvas;

    int levelMoney = 0;
    int lastKmh = 0;
    float wheelManuelTorque = 1.0f;

    // Red-line needle bounce: a frame counter (an int, whatever its name says) and the needle.
    int pitchFloat = 0;
    float redlineOran = 0.0f;
    // Tilt limit of the anti-flip rule, as a quaternion x component.
    float angularAngleLimit = 0.45f;
    // The explosion panel's countdown; only a car with the overheat rule on has one.
    engine::Ref<Timer> timer;

    const bool& isNitroOnline = isNitroOnline_;
    float nitroMultiplierLocal = 30.0f;
    float nitroTimerLocal = 3.0f;
    int lastMultiplier = 0;
    // The farthest prize line crossed after a win; empty when the car stopped short of the first.
    engine::Ref<FinishXlines> lastFinishCollider;

    const bool& stallUnderWay = stallUnderWay_;
    const bool& overheatCountdownActive = overheatCountdownActive_;
    const bool& startCheckPending = startCheckPending_;

    // Tuning copies, overwritten from remote tuning at set-up.
    bool gearSupportStoppedIsActiveLocal = true;
    bool gearSupportGeneralIsActiveLocal = true;
    float gearSupportGeneralDelayTimeLocal = 3.0f;
    float playerStartCheckDelayTimeLocal = 0.5f;
    bool engineBombActiveLocal = false;
    // Seconds from the overheat warning to the blast: the tuned time plus the cooler's share.
    const float& engineBombTimeLocal = engineBombTimeLocal_;
    float engineCoolerUpgradeIncreaseAmountLocal = 0.25f;
    float explodedTimerSecondLocal = 3.0f;
    int engineBombLevelLocal = 2;

    // --- The driver's operations ---------------------------------------------------------------
    // A hand on the lever, and its release: the engine sound holds its pitch meanwhile.
    void BeginShift();
    void EndShift();
    // The lever back at rest with no gear in: the engine idles.
    void IdleEngine();
    // `gear` (1..8) engaged with the engine running: a stall under way is over, the shift has
    // ended, the exhaust puffs while the race runs and the start check stops.
    void EngageGear(int gear);
    // Neutral with the engine idling and the shift over (the neutral gate, a stall).
    void DropToNeutral();
    // The gear the lever stands in, without the engagement's effects: the swipe panel sets it
    // before the knob follows, the easy-tap knob runs the rail out of gear.
    void SelectGear(int gear);
    // A continue after the blast: the car recovers, the layouts without a neutral gate in gear 1,
    // the others watched by the start check again.
    void ResumeAfterContinue();
    // A bought engine level: the stretched curves and the drive factor.
    void ApplyEngineUpgrade();
    // A bought cooler level: more time between the overheat warning and the blast.
    void ApplyCoolerUpgrade();
    // Nitro on or off; while on, the overheat countdown neither starts nor ends in a blast.
    void SetNitro(bool on);
    // The finish nitro: a push along the nose, and the car is checked again for coming to rest.
    void FinishNitroPush(float impulse);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // Set-up: tuning, rigid body, wheels, centre of mass.
    void SetValues();
    // Rebuilds the gear curves and speed bands from the profile's engine level (or the retry boost).
    void SetCurveAndLimits();
    // Motor torque the engine gives one driven wheel now.
    float VehicleTorque(const engine::WheelCollider& wheel);
    // The same for a wheel known by its rotation speed (rpm) and radius (m).
    float VehicleTorque(float wheelRpm, float wheelRadius);
    // Raw engine-speed ratio of the engaged forward gear (0 bottom of band, 1 red line).
    [[nodiscard]] float EngineSpeedRatio() const;
    // The highest gear the knob offers: five, and one more per gearbox upgrade.
    [[nodiscard]] int TopGear() const;
    // Poses the visible wheels from the wheel physics.
    void meshMove();
    // Tachometer and the per-frame engine rules.
    void ShowGearPanel();
    // Wheel torque and the launch and nitro pushes, one physics step.
    void ApplyTorque();

    // The pushes ApplyTorque adds this step.
    [[nodiscard]] bool LaunchPushDue() const;
    [[nodiscard]] bool NitroPushDue() const;

    // Gear readiness. The start check points the finger at gear 1 if no gear is engaged within
    // playerStartCheckDelayTimeLocal of the green light (or of a continue); EngageGear stops it.
    void PlayerStartCheck();
    void StopStartCheck();
    // Floats the stall caption up the HUD and fades it out.
    void EngineStopFunc();

    // The player's place at the finish: after whoever is home already, ahead of those still racing.
    void PlayerFinishTheLevel();

    // Effects, as the knob, the finish and the nitro switch them.
    // "egzoz": the exhaust puff of an engaged gear.
    void EgzosFunc() { effects.EgzosFunc(); }
    void SmokeFunc() { effects.SmokeFunc(); }
    void FireHoleFunc() { effects.FireHoleFunc(); }
    void FireHoleCloserFunc() { effects.FireHoleCloserFunc(); }
    // Back lights (tyre trails) on now and off after `seconds` of game time, or when the car's
    // routines are stopped before that.
    void FarFunc(float seconds);
    void TrailFunc(float seconds);
    // The launch effects, once per car.
    void CarStartEffects();

    // The looping engine source, a child of the car.
    engine::AudioSource* GenerateSoundSource(const std::string& name, float minDistance, float volume,
                                             std::shared_ptr<engine::AudioClip> clip, bool loop, bool playNow,
                                             bool playAwake);
    // The engine sound's frame: volume from the profile's sound setting, then the pitch rules.
    void Sounds();

    // The overheat countdown: flames at engineBombTimeLocal − 1 s, the explosion 1 s later. It
    // runs among the car's routines, so a shift, a stall or the finish ends it; ending without
    // an explosion clears overheatCountdownActive.
    engine::Routine BombEngineTimer();
    // The blast: race failed, the car thrown up, then frozen behind the explosion panel.
    void ExplodeEngine();
    [[nodiscard]] bool Exploded() const { return exploded_; }
    // A continue after the blast: no countdown, the engine running, the body dynamic again,
    // the flames gone and the car's tweens at their end.
    void RecoverFromExplosion();

private:
    // Every change of the lever's gear ends the overheat countdown.
    void GearChanged();
    // Gear at the start and after a continue: the layouts without a neutral gate are in gear 1.
    [[nodiscard]] int StartingGear() const;
    void EndOverheatCountdown();

    void ShowNameLabel();
    void FaceNameLabelToCamera();
    void AntiFlip();
    void RedlineBounce(float smoothed);
    void SetBrakeTorque(float torque);

    // The frame's rules, each in the file of its concern (effects, sound, overheat, finish,
    // gear readiness).
    void CollectEffectHandles();
    void CreateEngineSound();
    void EngineSoundStep();
    void NudgeEngineSoundPitch(float delta);
    void SpeedEffect();
    void VictoryStep();
    void FadeOutOverheatWarning();
    void ShiftHints();
    void EngineStall(float rawRatio);
    void OverheatWarning(float rawRatio);
    void OverRevEffect(float rawRatio);
    void StartEffects();
    void FinishRules(engine::Collider& other);

    int currentGear_ = 0;
    bool changinGearsAuto_ = false;
    bool theEngineIsRunning_ = false;
    float verticalInput_ = 0.8f;
    bool isLevelFinish_ = false;
    bool isNitroOnline_ = false;
    bool stallUnderWay_ = false;
    bool overheatCountdownActive_ = false;
    bool startCheckPending_ = false;
    float engineBombTimeLocal_ = 3.0f;
    // The tuned overheat time before the cooler's share.
    float engineBombTimeTuned_ = 3.0f;

    // Ends the countdown however its routine stops (see PlayerOverheat.cpp).
    struct CountdownEnd;

    // The engine blew up and no continue has brought it back.
    bool exploded_ = false;
    // The prize has been fixed and the result routine started, once per race.
    bool prizeFixed_ = false;

    engine::Routine StartCheckRoutine();
    // The stall: neutral, the "user_engineStop" report and the finger at gear 1, 0.15 s on.
    engine::Routine CloseEngineWithDelay();
    engine::RoutineHandle startCheckRoutine_;
};

}  // namespace game
