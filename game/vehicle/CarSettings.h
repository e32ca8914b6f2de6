#pragma once

#include <string>

#include "engine/physics/WheelFrictionCurve.h"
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
    // Only the wheel-spin cap reads it (rim speed limit = speedOfGear x this x 50): at 6 a fully
    // upgraded engine hits the cap at about 220 km/h, in 7th, and never needs 8th.
    int numberOfGears = 6;
    float firstGearTorqueAdjustment = 1.1f;
    // The torque function's wheel-spin caps: a rev limiter for a wheel that has broken loose.
    // Without them a strong engine winds a spinning wheel up to tens of thousands of rpm and
    // keeps pushing the car on that stored spin long after the gear's curve has gone flat.
    bool wheelSpinCaps = true;
    // Drag tyres, read at the slip ratio: the stock engine's first-gear peak (about 1.5 g on
    // the front axle, which the launch unloads) stays just inside their best grip, so it
    // launches hooked up and every engine level pulls harder from the start; from about engine
    // level 5 the launch spins the front tyres, on 20 % less grip, for about a second at level
    // 10 and 1.3 s at level 20. The table in content/cars.json gives every car its own.
    engine::WheelFrictionCurve forwardFriction{0.12f, 1.6f, 0.9f, 1.3f, 1.0f};
};

}  // namespace game
