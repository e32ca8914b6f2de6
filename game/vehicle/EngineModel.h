#pragma once

#include "game/vehicle/EngineRecord.h"

namespace game {

// The engine and gearbox of every car, the player's and the opponents', as pure maths over the
// car's record: no engine-speed state, everything follows from road speed, the engaged gear and
// the record's tables. Player and Enemy feed it their live values; what sets an opponent apart
// is its record, its gear pattern and a Policy. Keeping it free of physics lets it be checked
// (and benchmarked) on its own.
class EngineModel {
public:
    static constexpr float kMsToKmh = 3.6f;
    // The launch push, an acceleration so every car mass gets the same kick (m/s²).
    static constexpr float kLaunchPushAcceleration = 15.0f;

    // Where an engine differs between the player's car and the opponents'.
    struct Policy {
        // The wheel-spin caps hold from the start; otherwise only once the query says so
        // (the player's start timer, `startBoolForTimer`).
        bool spinCapsAlways = false;
        // Highest throttle the engine is fed.
        float maxThrottle = 1.0f;
    };
    static constexpr Policy kPlayer{false, 1.0f};
    static constexpr Policy kOpponent{true, 1.1f};

    // What one call of the torque function needs to know about the car and one wheel.
    struct TorqueQuery {
        int currentGear = 0;
        float KMh = 0.0f;
        float verticalInput = 0.0f;
        float engineInput = 0.0f;
        float vehicleScale = 0.0f;
        bool startBoolForTimer = false;
        float wheelRpm = 0.0f;
        float wheelRadius = 0.0f;
    };
    // The wheel's torque and the car's diagnostic values the function leaves behind.
    // `adjustTorque` is only rewritten once a gear's curve was read (`geared`); an early
    // return leaves the car's previous value standing.
    struct TorqueAnswer {
        float torque = 0.0f;
        float torqueM = 0.0f;
        float rpmTempTorque = 0.0f;
        bool geared = false;
        float adjustTorque = 0.0f;
    };

    // Stretch of the upgraded curves: the speed-up retry reward fixes it at 1.2, otherwise every
    // engine level widens the bands by 1.4 %.
    [[nodiscard]] static float CurveStretch(int engineUpgrade, int tryAgainBoost);
    // Throttle the engine is fed at an engine level: 0.8, one point more a level, scaled by the
    // tuned speed coefficient.
    [[nodiscard]] static float DriveFactor(int engineUpgrade, float coefficientOfSpeed);
    // Stretch of an opponent's gear pattern for a level: grows 0.24 % a level, a step more on
    // boss levels, at most 1.32.
    [[nodiscard]] static float OpponentCurveStretch(int level, bool bossLevel);
    // Replaces the curves and the three bands with the opponents' gear pattern stretched by
    // `stretch` (key times and band values scaled, curve values not).
    static void BuildOpponentPattern(EngineRecord& record, float stretch);
    // The throttle the engine is fed: the driver's input within 0..policy.maxThrottle.
    [[nodiscard]] static float Throttle(const Policy& policy, float verticalInput);
    // Replaces the gear curves and the three speed bands with the upgrade table stretched by k
    // (key times and band ends scaled, curve values not). Nothing else of the record changes.
    static void BuildCurveAndLimits(EngineRecord& record, float k);
    // Engine-speed ratio of a forward gear: 0 at the bottom of its band, 1 at the red line,
    // unclamped on both sides.
    [[nodiscard]] static float SpeedRatio(const EngineRecord& record, int gear, float kmh);
    // Motor torque for one driven wheel. Allocates nothing: it runs for every wheel in every step.
    [[nodiscard]] static TorqueAnswer VehicleTorque(const EngineRecord& record, const Policy& policy,
                                                    const TorqueQuery& q);
    // VehicleTorque for one driven wheel of a car (Player or Enemy, which keep the same names):
    // the query from the car's live values, and the diagnostics the car keeps from the answer.
    template <class Car>
    static float WheelTorque(Car& car, const Policy& policy, bool startBoolForTimer, float wheelRpm,
                             float wheelRadius) {
        TorqueQuery q;
        q.currentGear = car.currentGear;
        q.KMh = car.KMh;
        q.verticalInput = car.verticalInput;
        q.engineInput = car.engineInput;
        q.vehicleScale = car.vehicleScale;
        q.startBoolForTimer = startBoolForTimer;
        q.wheelRpm = wheelRpm;
        q.wheelRadius = wheelRadius;
        const TorqueAnswer a = VehicleTorque(car._vehicleTorque, policy, q);
        car.torqueM = a.torqueM;
        car.rpmTempTorque = a.rpmTempTorque;
        if (a.geared) car.adjustTorque = a.adjustTorque;
        return a.torque;
    }
    // Linear drag of the rigid body: rises with speed, 0.075 at the top speed and beyond.
    [[nodiscard]] static float AirDrag(float kmh, int maxVelocityKMh);
    // A wheelie at the launch would otherwise waste the start: below 15 km/h in first gear with
    // the nose lifted (local rotation x below −0.15) the car is pushed along its nose.
    [[nodiscard]] static bool LaunchPushDue(float kmh, int gear, float noseRotationX);
};

}  // namespace game
