#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;
class Transform;

// Hears of every change to the transform it watches: its local values, an ancestor's, its
// parent, or its object's layer. A system that mirrors some transforms elsewhere (physics)
// uses it to visit only what changed. One watcher watches at most one transform at a time.
// Marking stops at what was already marked since the change clock last ticked, so whoever
// forgets what its watchers heard ticks the clock first (Transform::TickChangeClock).
class TransformWatcher {
public:
    virtual void OnTransformChanged() = 0;

protected:
    TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = delete;
    TransformWatcher& operator=(const TransformWatcher&) = delete;
    ~TransformWatcher() = default;

private:
    friend class Transform;
    TransformWatcher* nextWatcher_ = nullptr;
};

// Position, rotation about the view axis and scale of an object, relative to its parent.
//
// World values are derived through the parent chain and kept until a local value of this
// transform or of an ancestor changes, or the parent does: a change marks the transform and
// everything below it. A cached value is bit for bit what walking the chain gives, so
// caching changes no result of the game.
//
// Every change also stamps the transforms it marks with the change clock's current value,
// so that a system mirroring transforms elsewhere (physics) can tell what moved since it
// last looked, without looking at everything.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return owner_; }
    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    size_t ChildCount() const { return children_.size(); }

    // Re-parents; with worldPositionStays the world position is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = false);

    // Local values. Setting a value identical to the current one changes nothing.
    const Vector3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 position);
    float LocalRotation() const { return localRotation_; }  // degrees, counter-clockwise
    void SetLocalRotation(float degrees);
    const Vector3& LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale);

    Vector3 Position() const { return World().position; }
    void SetPosition(Vector3 world);
    float Rotation() const { return World().rotation; }
    void SetRotation(float worldDegrees);
    // World scale, ignoring rotation (as a 2D game only ever rotates about the view axis).
    Vector3 LossyScale() const { return World().scale; }

    // Maps a point from this object's local space to world space, and back.
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;
    // Turns a vector by the local rotation, exactly as Vector2::Rotated(LocalRotation()) does.
    Vector2 TurnedByLocalRotation(Vector2 v) const { return v.Rotated(cos_, sin_); }

    // Watchers are told of changes until they stop watching; they must stop before they go.
    void Watch(TransformWatcher& watcher);
    void Unwatch(TransformWatcher& watcher);
    // Tells this transform's watchers, and none below it, that its object changed.
    void TellWatchers() const;

    // The change clock's value when this transform, an ancestor or its parent last changed.
    uint64_t ChangeStamp() const { return changeStamp_; }
    // The change clock's current value; changes made after the call are stamped later.
    static uint64_t TickChangeClock() { return changeClock_++; }

private:
    struct WorldValues {
        Vector3 position;
        float rotation = 0.0f;
        Vector3 scale;
    };

    const WorldValues& World() const;
    // Marks this transform and everything below it: world values stale, stamped now.
    void Changed();

    static inline uint64_t changeClock_ = 1;

    Object& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{};
    float localRotation_ = 0.0f;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    // Cosine and sine of localRotation_, as Vector2::Rotated computes them.
    float cos_ = 1.0f;
    float sin_ = 0.0f;
    mutable WorldValues world_;
    // Invariant: a stale transform has only stale transforms below it, so marking can stop
    // at one that is already stale and stamped now.
    mutable bool worldStale_ = true;
    uint64_t changeStamp_ = 0;
    TransformWatcher* watchers_ = nullptr;  // a list through TransformWatcher::nextWatcher_
};

}  // namespace engine
