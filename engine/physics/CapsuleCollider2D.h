#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

enum class CapsuleDirection { Vertical, Horizontal };

// A rectangle with round ends, `size` wide and tall in local units, centred on `offset`; the
// ends are on the long axis named by the direction. Built as a box between two circles.
// When the size leaves no straight part between the ends it is a circle as wide as the
// capsule is across.
class CapsuleCollider2D : public Collider2D {
public:
    explicit CapsuleCollider2D(Vector2 size = {0.5f, 1.0f}, CapsuleDirection direction = CapsuleDirection::Vertical)
        : size_(size), direction_(direction) {}

    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);
    CapsuleDirection Direction() const { return direction_; }
    void SetDirection(CapsuleDirection direction);

protected:
    void MakeShapes(const ShapeFrame& frame, ShapeSet& out) const override;

private:
    Vector2 size_;
    CapsuleDirection direction_;
};

}  // namespace engine
