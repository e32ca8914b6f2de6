/*
 * Reaches the transform, the world and its routines through the owning object, so the owner must
 * be set first, and turns changes of the enabled flag into paired OnEnable and OnDisable calls.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !IsDestroyPending() && owner_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!owner_->ActiveInHierarchy() || !awoken_) return;
    if (enabled && !enabledNotified_) {
        // Set before the hook runs, so that SetEnabled(false) called inside OnEnable still finds
        // the pair open and calls OnDisable.
        enabledNotified_ = true;
        world().QueueStart(*this);
        OnEnable();
    } else if (!enabled && enabledNotified_) {
        enabledNotified_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().Routines().Start(*this, std::move(routine)); }

void Component::StopRoutine(RoutineHandle handle) { world().Routines().Stop(handle); }

void Component::StopAllRoutines() { world().Routines().StopAll(*this); }

}  // namespace engine
