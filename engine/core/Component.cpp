/*
 * Carries out what a component asks for itself: switching on or off, destruction and routines.
 * Enabling and disabling go through the owning object, while routines go to the scene's scheduler,
 * keyed by this component. DestroySelf runs its hooks at once and leaves the removal for later.
 */
#include "engine/core/Component.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

Transform& Component::GetTransform() const { return object_->transform; }
Scene& Component::GetScene() const { return object_->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; no hook runs.
    if (!object_->ActiveInHierarchy()) return;
    if (enabled) object_->EnableComponent(*this);
    else object_->DisableComponent(*this);
}

void Component::DestroySelf() {
    if (destroyed_) return;
    if (live_) object_->DisableComponent(*this);
    GetScene().routines_.StopAll(this);
    // Set before OnDestroy, so a hook that calls DestroySelf, SetEnabled or StartRoutine returns
    // early instead of recursing.
    destroyed_ = true;
    OnDestroy();
    GetScene().hasDestroyedComponents_ = true;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Like a disabled object, a destroyed or inactive one cannot run routines.
    if (destroyed_ || !object_->ActiveInHierarchy()) return {};
    return GetScene().routines_.Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    GetScene().routines_.Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { GetScene().routines_.StopAll(this); }

bool Component::IsRoutineRunning(RoutineHandle handle) const { return GetScene().routines_.IsRunning(handle); }

}  // namespace engine
