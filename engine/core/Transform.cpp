#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    const Vector3 worldPos = Position();
    const float worldRot = Rotation();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
}

Vector2 Transform::TransformPoint(Vector2 local) const {
    const Transform* t = this;
    Vector2 p = local;
    while (t) {
        p = Vector2{p.x * t->localScale.x, p.y * t->localScale.y}.Rotated(t->localRotation);
        p += t->localPosition.XY();
        t = t->parent_;
    }
    return p;
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
    const Vector2 local = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector2 p = (local - localPosition.XY()).Rotated(-localRotation);
    p.x = localScale.x != 0.0f ? p.x / localScale.x : 0.0f;
    p.y = localScale.y != 0.0f ? p.y / localScale.y : 0.0f;
    return p;
}

Vector3 Transform::Position() const {
    if (!parent_) return localPosition;
    const Vector2 xy = parent_->TransformPoint(localPosition.XY());
    return {xy.x, xy.y, parent_->Position().z + localPosition.z};
}

void Transform::SetPosition(Vector3 world) {
    if (!parent_) {
        localPosition = world;
        return;
    }
    const Vector2 xy = parent_->InverseTransformPoint(world.XY());
    localPosition = {xy.x, xy.y, world.z - parent_->Position().z};
}

float Transform::Rotation() const {
    return parent_ ? parent_->Rotation() + localRotation : localRotation;
}

void Transform::SetRotation(float worldDegrees) {
    localRotation = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
}

Vector3 Transform::LossyScale() const {
    if (!parent_) return localScale;
    const Vector3 p = parent_->LossyScale();
    return {p.x * localScale.x, p.y * localScale.y, p.z * localScale.z};
}

}  // namespace engine
