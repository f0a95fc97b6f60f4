/*
 * Draws a list of shapes, a whole rounded rectangle, or a polygon cut from that rectangle. For a
 * partial fill, Draw builds the outline about the origin, lets one of the two fill builders walk
 * it into fill_, and moves the result to the rect's centre. Both builders read outline_, so it
 * must be cleared and rebuilt first.
 */
#include "engine/ui/Image.h"

#include "engine/render/Painter.h"

namespace engine {

namespace {

constexpr int CORNER_SEGMENTS = 8;
constexpr float SAME_POINT = 1e-4f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Angle of a point about the origin, clockwise from +y, in 0..360.
float ClockwiseFromTop(Vector2 p) {
    // Passing x before y measures from +y toward +x: (1, 0) gives 90, and (-1, 0) gives -90, which
    // becomes 270.
    const float degrees = std::atan2(p.x, p.y) * RAD2DEG;
    return degrees < 0.0f ? degrees + 360.0f : degrees;
}

void AppendPoint(std::vector<Vector2>& points, Vector2 p) {
    if (points.empty() || (points.back() - p).SqrMagnitude() > SAME_POINT * SAME_POINT) points.push_back(p);
}

}  // namespace

void Image::Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) {
    if (!shapes.empty()) return DrawShapes(painter, rect, layoutToCanvas);
    const float amount = Clamp01(fillAmount);
    if (amount <= 0.0f) return;
    const Vector2 size{rect.width, rect.height};
    const Vector2 center{rect.x + size.x * 0.5f, rect.y + size.y * 0.5f};
    const Affine2 toCanvas = layoutToCanvas * Affine2::Translation(center);
    const float radius = Clamp(cornerRadius, 0.0f, 0.5f * std::min(size.x, size.y));
    if (amount >= 1.0f) {
        painter.DrawShape(Shape::RoundedRect({}, size, radius, Color::White()), toCanvas, color);
        return;
    }
    outline_.clear();
    BuildOutline(size * 0.5f);
    // The horizontal cut is an x relative to the centre: width 200 at amount 0.25 cuts at -50.
    if (fillMethod == FillMethod::Radial360)
        BuildRadialFill(amount * 360.0f);
    else
        BuildHorizontalFill(size.x * (amount - 0.5f));
    if (fill_.points.size() >= 3) painter.DrawShape(fill_, toCanvas, color);
}

void Image::DrawShapes(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) const {
    // Scales by the rect's size, then shifts by its corner, so (1,1) lands on the corner opposite
    // (0,0).
    const Affine2 unitToCanvas = layoutToCanvas * Affine2{rect.width, 0, 0, rect.height, rect.x, rect.y};
    for (const Shape& shape : shapes) painter.DrawShape(shape, unitToCanvas, color);
}

void Image::BuildOutline(Vector2 halfSize) {
    const float radius = Clamp(cornerRadius, 0.0f, std::min(halfSize.x, halfSize.y));
    const Vector2 inner = halfSize - Vector2{radius, radius};
    // Corners clockwise from the top-right; each arc turns a quarter clockwise.
    const Vector2 signs[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
    // Starting at the top middle gives the first point angle 0, which BuildRadialFill counts on.
    outline_.push_back({0.0f, halfSize.y});
    for (int corner = 0; corner < 4; ++corner) {
        const Vector2 c{inner.x * signs[corner].x, inner.y * signs[corner].y};
        const int segments = radius > 0.0f ? CORNER_SEGMENTS : 0;
        for (int i = 0; i <= segments; ++i) {
            const float degrees = 90.0f - 90.0f * static_cast<float>(corner) -
                                  (segments ? 90.0f * static_cast<float>(i) / static_cast<float>(segments) : 0.0f);
            AppendPoint(outline_, c + Vector2{radius, 0.0f}.Rotated(degrees));
        }
    }
    // When the radius is half the width, the last arc ends at the top middle again, repeating the
    // first point.
    if ((outline_.back() - outline_.front()).SqrMagnitude() <= SAME_POINT * SAME_POINT) outline_.pop_back();
}

// Starts at the centre and copies outline points until the edge that reaches the sweep angle.
void Image::BuildRadialFill(float sweepDegrees) {
    auto& points = fill_.points;
    points.clear();
    points.push_back({});
    const Vector2 ray = Vector2{0.0f, 1.0f}.Rotated(-sweepDegrees);
    const size_t n = outline_.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = outline_[i];
        const Vector2 next = outline_[(i + 1) % n];
        AppendPoint(points, p);
        // The closing edge ends at the top, whose angle would read as 0 and never reach the sweep.
        const float nextAngle = i + 1 == n ? 360.0f : ClockwiseFromTop(next);
        if (nextAngle < sweepDegrees) continue;
        // The ray leaves through this edge: end the pie where it crosses.
        const Vector2 edge = next - p;
        // Solves Cross(ray, p + edge * t) = 0. For a 100 by 100 square swept 90 degrees, the ray
        // is (1, 0) and the edge runs from (50, 50) to (50, -50): t = -50 / -100 = 0.5, giving
        // (50, 0). An edge parallel to the ray is taken to its end.
        const float along = Cross(ray, edge);
        const float t = std::fabs(along) > 1e-9f ? Clamp01(-Cross(ray, p) / along) : 1.0f;
        AppendPoint(points, p + edge * t);
        return;
    }
}

// Keeps the points at or left of the cut and adds one where an edge crosses it. An edge counts as
// crossing only when its ends lie on different sides, so next.x - p.x cannot be zero.
void Image::BuildHorizontalFill(float cutX) {
    auto& points = fill_.points;
    points.clear();
    const size_t n = outline_.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 p = outline_[i];
        const Vector2 next = outline_[(i + 1) % n];
        if (p.x <= cutX) AppendPoint(points, p);
        if ((p.x <= cutX) != (next.x <= cutX)) {
            const float t = (cutX - p.x) / (next.x - p.x);
            AppendPoint(points, p + (next - p) * t);
        }
    }
    if (points.size() > 1 && (points.front() - points.back()).SqrMagnitude() <= SAME_POINT * SAME_POINT)
        points.pop_back();
}

}  // namespace engine
