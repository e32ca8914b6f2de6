#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;
struct Collision;
class GameObject;
class Transform;
class World;

// A behaviour attached to a scene object. The world calls the hooks below:
//   Awake        when the component is added to an active object (or the object is first activated)
//   OnEnable     after Awake, and whenever the component or its object becomes enabled again
//   Start        once, before the component's first frame step, in execution order
//   FixedUpdate  every fixed physics step, before the physics world steps
//   Update       every frame
//   LateUpdate   every frame, after all Updates, routines and tweens
//   OnDisable / OnDestroy when it stops being enabled / goes away
// Lower execution order numbers run first in every step; ties run in creation order.
class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] World& world() const;

    [[nodiscard]] bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    [[nodiscard]] bool IsActiveAndEnabled() const;
    [[nodiscard]] int ExecutionOrder() const { return executionOrder_; }

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    // Routines started here are owned by this component, whoever's code they run.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions only note that the component has no such step, so that the loop stops
    // visiting it for that step (most components — widgets, renderers, colliders — have none).
    // An override must not call them.
    virtual void FixedUpdate() { unusedSteps_ |= kNoFixedUpdate; }
    virtual void Update() { unusedSteps_ |= kNoUpdate; }
    virtual void LateUpdate() { unusedSteps_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

protected:
    Component() = default;
    // Set in a derived constructor; read when the component joins the world.
    int executionOrder_ = 0;

private:
    friend class GameObject;
    friend class World;
    static constexpr unsigned kNoFixedUpdate = 1u << 0;
    static constexpr unsigned kNoUpdate = 1u << 1;
    static constexpr unsigned kNoLateUpdate = 1u << 2;
    GameObject* owner_ = nullptr;
    unsigned unusedSteps_ = 0;
    unsigned long long sequence_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledNotified_ = false;
};

}  // namespace engine
