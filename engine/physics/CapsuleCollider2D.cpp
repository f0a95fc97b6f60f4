/*
 * Builds a capsule from its scaled size as a box and two circles, or as one circle when it is too
 * short. The setters only mark the collider dirty; its next Sync asks for the shapes again.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <cmath>

namespace engine {

void CapsuleCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    MarkDirty();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection direction) {
    if (direction == direction_) return;
    direction_ = direction;
    MarkDirty();
}

void CapsuleCollider2D::MakeShapes(const ShapeFrame& frame, ShapeSet& out) const {
    const bool vertical = direction_ == CapsuleDirection::Vertical;
    const float width = std::abs(size_.x * frame.scale.x);
    const float height = std::abs(size_.y * frame.scale.y);
    const float across = vertical ? width : height;
    const float along = vertical ? height : width;
    if (across < MIN_EXTENT) return;
    const float radius = 0.5f * across;
    // Size 0.5 by 1, vertical and unscaled, gives radius 0.25 and halfStraight 0.25, so the
    // circles sit 0.25 above and below the centre.
    const float halfStraight = 0.5f * along - radius;
    const auto addEnd = [&](int index, b2Vec2 center) {
        b2CircleShape& circle = out.circles[index];
        circle.m_p = center;
        circle.m_radius = radius;
        out.Add(circle);
    };
    // Also taken when the long axis is the shorter one, which makes halfStraight negative.
    if (2.0f * halfStraight < MIN_EXTENT) {
        addEnd(0, frame.center);
        return;
    }
    out.polygon.SetAsBox(vertical ? radius : halfStraight, vertical ? halfStraight : radius, frame.center, frame.angle);
    out.Add(out.polygon);
    // The ends sit on the long axis, turned with the shape.
    const b2Vec2 axis = b2Mul(b2Rot(frame.angle), vertical ? b2Vec2(0.0f, 1.0f) : b2Vec2(1.0f, 0.0f));
    addEnd(0, frame.center + halfStraight * axis);
    addEnd(1, frame.center - halfStraight * axis);
}

}  // namespace engine
