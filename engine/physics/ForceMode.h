#pragma once

namespace engine {

// How AddForce and AddTorque read their vector.
enum class ForceMode {
    Force,           // newtons, spread over the physics step: Δv = F·dt / m
    Acceleration,    // m/s², spread over the step, independent of mass
    Impulse,         // N·s, at once: Δv = J / m
    VelocityChange,  // m/s, at once, independent of mass
};

}  // namespace engine
