#pragma once

#include <string>

#include "game/vehicle/CarLook.h"

namespace game {

// One entry of the car table (content/cars.json): the look, the chassis and the values the
// car's records get. Everything not listed keeps its record's constructor default.
struct CarSettings {
    // The designers' label for the entry; the game never shows it.
    std::string name;
    CarLook look;
    // Chassis, metres.
    float wheelRadius = 0.38f;
    float wheelBase = 2.7f;
    float trackWidth = 1.6f;
    // Centre of mass relative to the body's centre: low, so a hard launch lifts the nose
    // rather than rolling the car.
    float centerOfMassHeight = -0.3f;
    float centerOfMassZ = -0.1f;
    // Record values.
    int vehicleMass = 2000;
    float engineTorque = 3.0f;
    int maxVelocityKMh = 250;
    float firstGearTorqueAdjustment = 1.1f;
    // The torque function's wheel-spin caps. The engine out-pulls the tyres from a standstill,
    // so without them a spinning wheel winds up to tens of thousands of rpm and keeps pushing
    // the car on that stored spin long after the gear's curve has gone flat.
    bool wheelSpinCaps = true;
};

}  // namespace game
