#pragma once
// A sprite made of vector shapes in its object's local space, drawn at the object's world
// position, rotation and scale and tinted by `color` (alpha included).

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    std::vector<Shape> shapes;  // drawn in order: later shapes on top

    Rect WorldBounds() const override;
    Rect Reach() const override;
    void Draw(Painter& painter) const override;

    // Object local space to world: world position, rotation and lossy scale.
    Affine2 LocalToWorld() const;
    // Union of the shapes' bounds in local space.
    const Rect& LocalBounds() const;
    // Call after changing a shape's geometry in place.
    void InvalidateBounds() { boundsValid_ = false; }

private:
    KeptBox::Key BoundsKey() const;
    Rect ComputeWorldBounds(const Rect& local) const;

    KeptBox worldBounds_;
    KeptBox reach_;
    mutable Rect localBounds_{};
    mutable const Shape* boundsData_ = nullptr;
    mutable size_t boundsCount_ = 0;
    mutable bool boundsValid_ = false;
};

}  // namespace engine
