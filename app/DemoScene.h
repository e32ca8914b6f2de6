#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

// The engine's own demo: a flat road and a box car on four wheels driven by a constant
// torque. It needs nothing of the game, so it shows the engine works on its own.
inline constexpr float kDemoTorque = 1200.0f;  // N·m on each wheel

void BuildDemoScene(engine::World& world);
// One line about the car: {"demo":"boxcar","frame":N,"kmh":…,"position":[x,y,z]}.
[[nodiscard]] std::string DemoStatusLine(engine::World& world);

}  // namespace app
