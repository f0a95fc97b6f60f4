/*
 * Makes one Box2D circle from the radius and the frame's scale, or no shape when its diameter is
 * below MIN_EXTENT.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    MarkDirty();
}

void CircleCollider2D::MakeShapes(const ShapeFrame& frame, ShapeSet& out) const {
    // Radius 0.5 at scale (-3, 2) gives 1.5.
    const float radius = std::abs(radius_) * std::max(std::abs(frame.scale.x), std::abs(frame.scale.y));
    if (2.0f * radius < MIN_EXTENT) return;
    b2CircleShape& circle = out.circles[0];
    circle.m_p = frame.center;
    circle.m_radius = radius;
    out.Add(circle);
}

}  // namespace engine
