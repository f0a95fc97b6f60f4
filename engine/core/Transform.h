#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;

// Position, rotation about the view axis and scale of an object, relative to its parent.
// Local values are plain fields; world values are derived through the parent chain.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition{};
    float localRotation = 0.0f;  // degrees, counter-clockwise
    Vector3 localScale{1.0f, 1.0f, 1.0f};

    Object& GetObject() const { return owner_; }
    Transform* Parent() const { return parent_; }
    const std::vector<Transform*>& Children() const { return children_; }
    Transform* GetChild(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    size_t ChildCount() const { return children_.size(); }

    // Re-parents; with worldPositionStays the world position is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = false);

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // World scale, ignoring rotation (as a 2D game only ever rotates about the view axis).
    Vector3 LossyScale() const;

    // Maps a point from this object's local space to world space, and back.
    Vector2 TransformPoint(Vector2 local) const;
    Vector2 InverseTransformPoint(Vector2 world) const;

private:
    Object& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
