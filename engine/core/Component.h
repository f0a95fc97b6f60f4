#pragma once
#include <cstdint>

#include "engine/core/Routine.h"

namespace engine {

class Object;
class Scene;
class Transform;
class Collider2D;

// Behaviour attached to an object. The life-cycle hooks run on the main thread:
//   Awake        once, when the object is first active
//   OnEnable     each time it becomes active and enabled (synchronously, inside SetActive)
//   Start        once, before its first Update
//   Update       once per frame; LateUpdate after the frame's tweens
//   OnDisable    each time it stops being active and enabled
//   OnDestroy    when the component or its object is destroyed, or the scene closes
//   OnTriggerEnter2D / OnCollisionEnter2D   after the physics step, before Update
//   OnApplicationPause   when the window loses or regains focus
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collider2D& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool IsEnabled() const { return enabled_; }
    // Enabling runs OnEnable at once when the object is active; disabling runs OnDisable.
    // Routines keep running: only deactivating the object stops them.
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }
    // Removes this component at the end of the frame (after OnDisable and OnDestroy).
    void DestroySelf();

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    template <class T>
    T* GetComponent() const;

private:
    friend class Object;
    friend class Scene;
    friend class RoutineScheduler;

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;
    bool destroyed_ = false;
    bool startQueued_ = false;
    int routineCount_ = 0;
};

}  // namespace engine
