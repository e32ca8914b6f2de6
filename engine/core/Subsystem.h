#pragma once

namespace engine {

// An engine service that takes part in the frame loop (physics, tweens, UI input, audio,
// drawing). The world calls each hook on every subsystem in the order they were added.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    // 1. Start of the frame: poll input or take the scripted input of the frame.
    virtual void FrameBegin() {}
    // 2. Each fixed step, after every component's FixedUpdate.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // 3. After the fixed steps: pointer events to the user interface.
    virtual void PointerPhase() {}
    // 4. After Updates and routines: tweens advance.
    virtual void AfterUpdate(float /*deltaTime*/, float /*unscaledDeltaTime*/) {}
    // 5. After LateUpdate.
    virtual void AfterLateUpdate() {}
    // 6. Draw.
    virtual void Draw() {}
    // Before the objects of a scene are destroyed for a scene load.
    virtual void SceneUnloading() {}
};

}  // namespace engine
