#pragma once

namespace engine {

// A wheel's suspension: spring in N/m, damper in N·s/m.
// The spring pushes with spring × compression, compression measured from full extension, so
// a wheel comes to rest at load / spring of compression. targetPosition (0 full extension,
// 1 full compression) is carried with the scene data of the wheel but does not enter that
// force: the rest point follows from the spring and the load alone.
struct SuspensionSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;
};

}  // namespace engine
