#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/track/VehicleAdjustmentClassFree.h"
#include "game/track/VehicleWheelsClassFree.h"
#include "game/vehicle/EngineRecord.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace game {

// A computer-driven opponent with an automatic gearbox. Its gear curves are the opponents'
// pattern stretched by the level; the spawner then gives it this map's torque, gear spacing,
// gear count and shift delay for its lane.
//
//   Start        CoefficientOfTorque, SetValues
//   Update       name label, wheel poses; while the race runs: speed, drag, AutomaticGears;
//                frozen while the player's engine has blown; anti-flip
//   FixedUpdate  ApplyTorque while the race runs
//   finish       reported to the ranking once, then brakes to a stop and, settled there,
//                is parked (held still, as the player's car is once it has stopped)
class Enemy : public engine::Component {
public:
    static constexpr int kWheelCount = 4;
    // Pitch beyond which the anti-flip rule stops the body's spin, as a quaternion x component.
    static constexpr float kAntiFlipLimit = 0.4f;

    EngineRecord _vehicleTorque = OpponentEngineRecord();
    VehicleAdjustmentClassFree _vehicleSettings;
    VehicleWheelsClassFree _wheels;

    float KMh = 0.0f;
    int currentGear = 1;
    // Extra delay of the shifts into gear 3 and above, seconds.
    float timeAutoGearDelayTime = 0.0f;
    engine::Ref<engine::GameObject> nameCanvas;
    std::string myName;
    bool isCompleteLevel = false;

    float verticalInput = 0.8f;
    float engineInput = 0.0f;
    float vehicleScale = 0.0f;
    // Hold after a shift, read by the shift routine once it has engaged its gear.
    float timeAutoGear = 0.0f;
    bool changinGearsAuto = false;
    // Past the finish and settled: held still for the rest of the race.
    bool parked = false;

    engine::Ref<engine::Rigidbody> carBody;
    // Right front, left front, right rear, left rear.
    std::array<engine::Ref<engine::WheelCollider>, kWheelCount> wheelPhysicsList;
    std::array<engine::Ref<engine::GameObject>, kWheelCount> wheelMeshList;

    float torqueM = 0.0f;
    float rpmTempTorque = 0.0f;
    float adjustTorque = 0.0f;

    // Set-up: the gear pattern for the profile's level, then the body and wheels. At start rather
    // than on creation, because the template fills the records in after adding the component;
    // the spawner's engine values are not touched by either step.
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void CoefficientOfTorque();
    void SetValues();
    // One frame of the gearbox while the race runs.
    void AutomaticGears();
    void ApplyTorque();
    // Motor torque for one driven wheel. No allocation: runs for every wheel in every step.
    float VehicleTorque(const engine::WheelCollider& wheel);
    // The same for a wheel known by its rotation speed (rpm) and radius (m).
    float VehicleTorque(float wheelRpm, float wheelRadius);
    // One shift: engages `gear` after the shift delay, then holds for timeAutoGear.
    engine::Routine TimeAutoGears(int gear);

    // Shift points of the engaged gear, km/h.
    [[nodiscard]] float UpshiftAboveKmh(int gear) const;
    [[nodiscard]] float DownshiftBelowKmh(int gear) const;

private:
    void FaceNameLabelToCamera();
    void meshMove();
    void Finish();
};

}  // namespace game
