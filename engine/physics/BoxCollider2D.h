#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// An upright rectangle in its object's local space, centred on `offset`.
class BoxCollider2D : public Collider2D {
public:
    explicit BoxCollider2D(Vector2 size = {1.0f, 1.0f}) : size_(size) {}

    // Width and height in local units, before the object's scale.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 size);

protected:
    void MakeShapes(const ShapeFrame& frame, ShapeSet& out) const override;

private:
    Vector2 size_;
};

}  // namespace engine
