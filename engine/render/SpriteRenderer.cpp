/*
 * Draws a list of vector shapes and works out the world boxes that hold them. Drawing and exact
 * bounds share one local-to-world map. Boxes are kept in two layers, the local union first and
 * then the world and reach boxes keyed on it, so an edit that leaves the first layer stale leaves
 * the second stale too.
 */
#include "engine/render/SpriteRenderer.h"

#include <limits>

#include "engine/core/Transform.h"
#include "engine/render/Painter.h"

namespace engine {

Affine2 SpriteRenderer::LocalToWorld() const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    return Affine2::TRS(t.Position().XY(), t.Rotation(), {scale.x, scale.y});
}

const Rect& SpriteRenderer::LocalBounds() const {
    // The visibility pass asks every frame; the shapes rarely change, so the union is kept
    // until the list is replaced or resized (or InvalidateBounds is called).
    if (boundsValid_ && boundsData_ == shapes.data() && boundsCount_ == shapes.size()) return localBounds_;
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    for (const Shape& shape : shapes) {
        const Rect b = shape.Bounds();
        lo = {std::min(lo.x, b.x), std::min(lo.y, b.y)};
        hi = {std::max(hi.x, b.x + b.width), std::max(hi.y, b.y + b.height)};
    }
    // With no shapes, lo and hi still hold their starting extremes and hi - lo would overflow to
    // minus infinity.
    localBounds_ = shapes.empty() ? Rect{} : Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    boundsData_ = shapes.data();
    boundsCount_ = shapes.size();
    boundsValid_ = true;
    return localBounds_;
}

KeptBox::Key SpriteRenderer::BoundsKey() const {
    // An empty list and a union that is itself all zeros give the same local box, so the flag
    // keeps their keys apart.
    return {LocalBounds(), {shapes.empty() ? 1.0f : 0.0f, 0.0f}};
}

Rect SpriteRenderer::WorldBounds() const {
    const KeptBox::Key key = BoundsKey();
    return worldBounds_.Get(GetTransform(), key, [&] { return ComputeWorldBounds(key.local); });
}

Rect SpriteRenderer::Reach() const {
    const KeptBox::Key key = BoundsKey();
    // Exact bounds are used if still kept; otherwise a looser box is made without rotating
    // corners.
    if (const Rect* bounds = worldBounds_.Find(GetTransform(), key)) return *bounds;
    return reach_.Get(GetTransform(), key, [&] { return ReachAround(GetTransform(), key.local); });
}

Rect SpriteRenderer::ComputeWorldBounds(const Rect& b) const {
    const Affine2 toWorld = LocalToWorld();
    if (shapes.empty()) return {toWorld.tx, toWorld.ty, 0, 0};
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // Rotation or a negative scale can make any corner the extreme one, so all four are mapped: at
    // 90 degrees and scale 1, x 0..2, y 0..1 becomes x -1..0, y 0..2.
    for (const Vector2 corner : {Vector2{b.x, b.y}, Vector2{b.x + b.width, b.y}, Vector2{b.x, b.y + b.height},
                                 Vector2{b.x + b.width, b.y + b.height}}) {
        const Vector2 p = toWorld.Apply(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void SpriteRenderer::Draw(Painter& painter) const {
    const Affine2 toWorld = LocalToWorld();
    for (const Shape& shape : shapes) painter.DrawShape(shape, toWorld, color);
}

}  // namespace engine
