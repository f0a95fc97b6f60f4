#pragma once
// Vector shapes that sprites, skeleton parts and UI are drawn from. Shapes are described in
// the local space of their owner and filled with anti-aliased edges by the Painter.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

// 2D affine transform: p' = (a c) (x) + (tx)
//                           (b d) (y)   (ty)
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 TRS(Vector2 t, float degrees, Vector2 s) {
        const float cs = Cos(degrees * DEG2RAD), sn = Sin(degrees * DEG2RAD);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // this ∘ o: applies o first, then this.
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // The inverse map; false (and `out` untouched) when this one collapses the plane (a scale
    // of 0 on some axis), which has none.
    bool TryInverse(Affine2& out) const {
        const float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return false;
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
        return true;
    }
    // Average scale, used to keep outlines and edge feathering even.
    float MeanScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
};

enum class ShapeKind {
    Circle,       // centre, radius = size.x
    Ellipse,      // centre, radii = size
    RoundedRect,  // centre, full size, cornerRadius, rotation
    Polygon,      // points (any simple polygon, either winding), offset by centre
    Line,         // thick segment with round caps from points[0] to points[1], width = size.x
    Ring,         // circle outline: radius size.x, width size.y (also arcs with arcDegrees < 360)
};

struct Shape {
    ShapeKind kind = ShapeKind::Circle;
    Vector2 center{};
    Vector2 size{0.5f, 0.5f};
    float cornerRadius = 0.0f;
    float rotation = 0.0f;  // degrees, about the centre
    float arcStart = 0.0f;  // Ring only: degrees, counter-clockwise from +x
    float arcDegrees = 360.0f;
    std::vector<Vector2> points;
    Color fill = Color::White();
    Color outline = Color::Clear();
    float outlineWidth = 0.0f;  // in the shape's local units; 0 = none

    static Shape Circle(Vector2 c, float r, Color fill) {
        Shape s; s.kind = ShapeKind::Circle; s.center = c; s.size = {r, r}; s.fill = fill; return s;
    }
    static Shape Ellipse(Vector2 c, Vector2 radii, Color fill) {
        Shape s; s.kind = ShapeKind::Ellipse; s.center = c; s.size = radii; s.fill = fill; return s;
    }
    static Shape RoundedRect(Vector2 c, Vector2 size, float corner, Color fill) {
        Shape s; s.kind = ShapeKind::RoundedRect; s.center = c; s.size = size; s.cornerRadius = corner;
        s.fill = fill; return s;
    }
    static Shape Polygon(std::vector<Vector2> pts, Color fill) {
        Shape s; s.kind = ShapeKind::Polygon; s.points = std::move(pts); s.fill = fill; return s;
    }
    static Shape Line(Vector2 from, Vector2 to, float width, Color fill) {
        Shape s; s.kind = ShapeKind::Line; s.points = {from, to}; s.size = {width, width}; s.fill = fill;
        return s;
    }
    static Shape Ring(Vector2 c, float r, float width, Color fill) {
        Shape s; s.kind = ShapeKind::Ring; s.center = c; s.size = {r, width}; s.fill = fill; return s;
    }
    Shape& WithOutline(Color c, float width) { outline = c; outlineWidth = width; return *this; }
    Shape& Rotated(float degrees) { rotation = degrees; return *this; }

    // Local bounding box (outline included), used for visibility.
    Rect Bounds() const;
};

}  // namespace engine
