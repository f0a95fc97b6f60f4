#include "engine/render/Shape.h"

#include <limits>

namespace engine {

namespace {

// Axis-aligned box grown point by point.
struct Extents {
    Vector2 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 max{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};

    void Add(Vector2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    void AddBox(Vector2 c, Vector2 half) {
        Add(c - half);
        Add(c + half);
    }
    bool Empty() const { return min.x > max.x; }
    Rect Grown(float margin) const {
        return {min.x - margin, min.y - margin, max.x - min.x + 2 * margin, max.y - min.y + 2 * margin};
    }
};

// Half extents of an axis-aligned box of half size `half` after rotating it by `degrees`.
Vector2 RotatedHalfExtents(Vector2 half, float degrees) {
    const float c = std::fabs(std::cos(degrees * DEG2RAD)), s = std::fabs(std::sin(degrees * DEG2RAD));
    return {half.x * c + half.y * s, half.x * s + half.y * c};
}

// Half extents of an ellipse with radii `r` rotated by `degrees` (exact, not the box's).
Vector2 RotatedEllipseExtents(Vector2 r, float degrees) {
    const float c = std::cos(degrees * DEG2RAD), s = std::sin(degrees * DEG2RAD);
    return {std::sqrt(r.x * r.x * c * c + r.y * r.y * s * s), std::sqrt(r.x * r.x * s * s + r.y * r.y * c * c)};
}

}  // namespace

Rect Shape::Bounds() const {
    Extents e;
    float margin = 0.0f;
    switch (kind) {
        case ShapeKind::Circle:
            e.AddBox(center, {size.x, size.x});
            break;
        case ShapeKind::Ellipse:
            e.AddBox(center, RotatedEllipseExtents(size, rotation));
            break;
        case ShapeKind::RoundedRect: {
            // The straight part rotates as a box; the corner arcs add their radius all round.
            const float r = std::min(cornerRadius, std::min(size.x, size.y) * 0.5f);
            e.AddBox(center, RotatedHalfExtents(size * 0.5f - Vector2{r, r}, rotation));
            margin = r;
            break;
        }
        case ShapeKind::Polygon:
            for (const Vector2 p : points) e.Add(center + p.Rotated(rotation));
            break;
        case ShapeKind::Line:
            for (const Vector2 p : points) e.Add(center + p.Rotated(rotation));
            margin = size.x * 0.5f;
            break;
        case ShapeKind::Ring:
            // Arcs keep the whole circle's box: conservative and cheap.
            e.AddBox(center, {size.x, size.x});
            margin = size.y * 0.5f;
            break;
    }
    if (e.Empty()) e.Add(center);
    // Outlines are stroked centred on the edge, so half of them lies outside.
    if (outlineWidth > 0.0f && outline.a > 0.0f) margin += outlineWidth * 0.5f;
    return e.Grown(margin);
}

}  // namespace engine
