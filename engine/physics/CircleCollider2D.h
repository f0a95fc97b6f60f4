#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A disc centred on `offset`. A non-uniform scale keeps it round, sized by the larger axis.
class CircleCollider2D : public Collider2D {
public:
    explicit CircleCollider2D(float radius = 0.5f) : radius_(radius) {}

    // In local units, before the object's scale.
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    void MakeShapes(const ShapeFrame& frame, ShapeSet& out) const override;

private:
    float radius_;
};

}  // namespace engine
