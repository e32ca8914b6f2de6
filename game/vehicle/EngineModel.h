#pragma once

#include "game/vehicle/TorqueAdjustmentClassFree2.h"

namespace game {

// The player's engine and gearbox as pure maths over the car's record: no engine-speed
// state, everything follows from road speed, the engaged gear and the record's tables.
// Player feeds it the car's live values; keeping it free of physics lets it be checked
// (and benchmarked) on its own.
class EngineModel {
public:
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
    // Replaces the gear curves and the three speed bands with the upgrade table stretched by k
    // (key times and band ends scaled, curve values not). Nothing else of the record changes.
    static void BuildCurveAndLimits(TorqueAdjustmentClassFree2& record, float k);
    // Engine-speed ratio of a forward gear: 0 at the bottom of its band, 1 at the red line,
    // unclamped on both sides.
    [[nodiscard]] static float SpeedRatio(const TorqueAdjustmentClassFree2& record, int gear, float kmh);
    // Motor torque for one driven wheel. Allocates nothing: it runs for every wheel in every step.
    [[nodiscard]] static TorqueAnswer VehicleTorque(const TorqueAdjustmentClassFree2& record, const TorqueQuery& q);
    // Linear drag of the rigid body: rises with speed, 0.075 at the top speed and beyond.
    [[nodiscard]] static float AirDrag(float kmh, int maxVelocityKMh);
};

}  // namespace game
