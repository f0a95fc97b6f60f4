/*
 * Keeps a tree of transforms whose world values are worked out on demand. Local setters and
 * SetParent store the new value and call Changed, which marks the subtree stale and tells its
 * watchers; the next read through World recomputes and caches. SetPosition and SetRotation convert
 * to the parent's space and end in the local setters, so they take the same path.
 */
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {

// Bit for bit: a -0 replacing a +0 is a change too, as it may show in later arithmetic.
bool Same(float a, float b) { return SameBits(a, b); }
bool Same(const Vector3& a, const Vector3& b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }

}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    // Read before the links change, as afterwards both would be derived through the new parent.
    // World scale is not restored.
    const Vector3 worldPos = Position();
    const float worldRot = Rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    Changed();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
}

void Transform::SetLocalPosition(Vector3 position) {
    if (Same(position, localPosition_)) return;
    localPosition_ = position;
    Changed();
}

void Transform::SetLocalRotation(float degrees) {
    if (Same(degrees, localRotation_)) return;
    localRotation_ = degrees;
    cos_ = Cos(degrees * DEG2RAD);
    sin_ = Sin(degrees * DEG2RAD);
    Changed();
}

void Transform::SetLocalScale(Vector3 scale) {
    if (Same(scale, localScale_)) return;
    localScale_ = scale;
    Changed();
}

// A transform still stale from before the last clock tick is walked again, so that its subtree
// gets the new stamp and its watchers hear once more.
void Transform::Changed() {
    // Stale and stamped now: so is everything below, and its watchers have heard.
    if (worldStale_ && changeStamp_ == changeClock_) return;
    worldStale_ = true;
    changeStamp_ = changeClock_;
    TellWatchers();
    for (Transform* child : children_) child->Changed();
}

void Transform::Watch(TransformWatcher& watcher) {
    watcher.nextWatcher_ = watchers_;
    watchers_ = &watcher;
    // Marking stops at transforms already marked now; the new watcher has not heard of those
    // marks, so the next change must walk down in full.
    TickChangeClock();
}

void Transform::Unwatch(TransformWatcher& watcher) {
    for (TransformWatcher** link = &watchers_; *link; link = &(*link)->nextWatcher_)
        if (*link == &watcher) {
            *link = watcher.nextWatcher_;
            watcher.nextWatcher_ = nullptr;
            return;
        }
}

void Transform::TellWatchers() const {
    for (TransformWatcher* w = watchers_; w; w = w->nextWatcher_) w->OnTransformChanged();
}

const Transform::WorldValues& Transform::World() const {
    if (!worldStale_) return world_;
    if (!parent_) {
        world_ = {localPosition_, localRotation_, localScale_};
    } else {
        // Refreshes the parent first: were this one current below a stale parent, a later change
        // could stop at that parent and leave this cache outdated.
        const WorldValues& up = parent_->World();
        const Vector2 xy = parent_->TransformPoint(localPosition_.XY());
        world_.position = {xy.x, xy.y, up.position.z + localPosition_.z};
        world_.rotation = up.rotation + localRotation_;
        world_.scale = {up.scale.x * localScale_.x, up.scale.y * localScale_.y, up.scale.z * localScale_.z};
    }
    worldStale_ = false;
    return world_;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
    Vector2 p = local;
    for (const Transform* t = this; t; t = t->parent_) {
        // Scale, turn, then shift: (1, 0) at scale 2, 90 degrees and position (5, 0) becomes (2,
        // 0), (0, 2) and (5, 2), give or take rounding.
        p = Vector2{p.x * t->localScale_.x, p.y * t->localScale_.y}.Rotated(t->cos_, t->sin_);
        p += t->localPosition_.XY();
    }
    return p;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    // The recursion starts at the root; each level then undoes shift, turn and scale, in that
    // order. An axis scaled to zero cannot be inverted and yields 0.
    const Vector2 local = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector2 p = (local - localPosition_.XY()).Rotated(-localRotation_);
    p.x = localScale_.x != 0.0f ? p.x / localScale_.x : 0.0f;
    p.y = localScale_.y != 0.0f ? p.y / localScale_.y : 0.0f;
    return p;
}

void Transform::SetPosition(Vector3 world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    const Vector2 xy = parent_->InverseTransformPoint(world.XY());
    // Depth is added along the chain, not scaled: world z 5 under a parent at z 3 gives local z 2.
    SetLocalPosition({xy.x, xy.y, world.z - parent_->Position().z});
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(parent_ ? worldDegrees - parent_->Rotation() : worldDegrees);
}

}  // namespace engine
