#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

class Scene;

// A service that takes part in the frame at fixed points (physics, tweens, visibility).
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Physics: one fixed step of `dt` seconds, contacts delivered afterwards.
    virtual void FixedStep(float /*dt*/) {}
    // After the Start calls, before the components' Update: pointer and key dispatch to the
    // UI, so that widgets have reacted to this frame's input before any Update reads it.
    virtual void BeforeUpdate() {}
    // After the routines: tweens advance.
    virtual void AfterRoutines(float /*dt*/, float /*unscaledDt*/) {}
    // After LateUpdate: visibility, web requests.
    virtual void AfterLateUpdate() {}
};

// Owns every object and runs the frame:
//   1. (the back end has filled `input`)   2. physics steps, contacts
//   3. Start of newly enabled components   4. systems' BeforeUpdate (UI input), then Update,
//                                             in object order
//   5. routines                            6. tweens, LateUpdate, late systems
//   7. (the back end renders)  then EndFrame(): end-of-frame routines, destruction.
class Scene {
public:
    explicit Scene(uint64_t seed = 1);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Time time;
    Random random;
    Input input;

    // A new object, active unless asked otherwise, appended to the scene's order. Build a
    // whole hierarchy inactive and activate its root afterwards: every Awake then finds the
    // complete hierarchy.
    Object& CreateObject(std::string name, Object* parent = nullptr, bool active = true);
    // Deactivates at once; the object and its children are removed at the end of the frame.
    void Destroy(Object& object);
    // The first active object with this name, or none.
    Object* Find(std::string_view name) const;
    const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back({std::type_index(typeid(T)), std::move(owned)});
        return ref;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    RoutineScheduler& Routines() { return routines_; }

    // Runs steps 2-6 of a frame that lasted `realDelta` seconds.
    void Step(float realDelta);
    // Runs the end of the frame, after rendering.
    void EndFrame();
    // Focus lost or regained: OnApplicationPause on every live component.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    // Physics steps at most this many times per frame; the rest of the backlog is dropped.
    static constexpr int MAX_FIXED_STEPS = 3;

private:
    friend class Object;
    friend class Component;

    void Register(Component& c, unsigned hooks);
    void QueueStart(Component& c);
    void RunStarts();
    void DestroyPending();

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<SceneSystem> system;
    };
    // Systems outlive the objects: components release physics and render resources first.
    std::vector<SystemEntry> systems_;
    RoutineScheduler routines_{time};
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> pendingStarts_;
    std::vector<Object*> pendingDestroy_;
    bool hasDestroyedComponents_ = false;
    bool paused_ = false;
    float fixedAccumulator_ = 0.0f;
};

}  // namespace engine
