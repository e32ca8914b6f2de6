#pragma once

namespace engine {
class World;
}

namespace app {

enum class RunMode { Headless, Windowed };

// Adds the engine subsystems in the order the frame loop needs them: input first (its events
// are applied at the start of a frame), physics, tweens, the user interface, audio, and the
// renderer last (it draws what the user interface built).
void AddEngineSubsystems(engine::World& world, RunMode mode);

}  // namespace app
