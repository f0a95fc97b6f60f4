/*
 * Turns the size, scaled by the frame, into one Box2D box for Collider2D::Reshape.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    if (size == size_) return;
    size_ = size;
    MarkDirty();
}

void BoxCollider2D::MakeShapes(const ShapeFrame& frame, ShapeSet& out) const {
    const float width = std::abs(size_.x * frame.scale.x);
    const float height = std::abs(size_.y * frame.scale.y);
    // Too thin a box adds no shape; abs makes a mirroring scale of -2 count as 2.
    if (width < MIN_EXTENT || height < MIN_EXTENT) return;
    out.polygon.SetAsBox(0.5f * width, 0.5f * height, frame.center, frame.angle);
    out.Add(out.polygon);
}

}  // namespace engine
