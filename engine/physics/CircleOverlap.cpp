#include "engine/physics/CircleOverlap.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

namespace engine {

namespace {

// The undecided band around touching: wide against the float rounding of coordinates up to
// a few thousand units, and of Box2D's own distance, yet almost never met by a real query.
float Margin(b2Vec2 center, const b2Transform& xf) {
    const float extent = std::max({std::fabs(center.x), std::fabs(center.y), std::fabs(xf.p.x), std::fabs(xf.p.y)});
    return 1e-3f + 1e-5f * extent;
}

CircleOverlap Decide(float distance, float radii, float margin) {
    if (distance < radii - margin) return CircleOverlap::Yes;
    if (distance > radii + margin) return CircleOverlap::No;
    return CircleOverlap::Unsure;
}

// The exact distance from `p`, outside a convex polygon, to its outline (in its frame).
float DistanceOutside(const b2PolygonShape& polygon, b2Vec2 p) {
    const int count = polygon.m_count;
    float nearest = b2_maxFloat;
    for (int i = 0; i < count; ++i) {
        const b2Vec2 a = polygon.m_vertices[i];
        const b2Vec2 edge = polygon.m_vertices[i + 1 < count ? i + 1 : 0] - a;
        const float length2 = b2Dot(edge, edge);
        const float t = length2 > 0.0f ? std::clamp(b2Dot(p - a, edge) / length2, 0.0f, 1.0f) : 0.0f;
        nearest = std::min(nearest, b2DistanceSquared(p, a + t * edge));
    }
    return std::sqrt(nearest);
}

CircleOverlap PolygonOverlap(const b2PolygonShape& polygon, b2Vec2 p, float radii, float margin) {
    // The farthest side line is as near as the outline can be, and the nearest corner as far
    // as it can be: between them most queries are decided without the exact distance.
    const int count = polygon.m_count;
    float separation = -b2_maxFloat;
    for (int i = 0; i < count; ++i)
        separation = std::max(separation, b2Dot(polygon.m_normals[i], p - polygon.m_vertices[i]));
    if (separation <= 0.0f) return Decide(0.0f, radii, margin);  // inside
    if (separation > radii + margin) return CircleOverlap::No;
    const float within = radii - margin;
    if (within > 0.0f) {
        float corner2 = b2_maxFloat;
        for (int i = 0; i < count; ++i) corner2 = std::min(corner2, b2DistanceSquared(p, polygon.m_vertices[i]));
        if (corner2 < within * within) return CircleOverlap::Yes;
    }
    return Decide(DistanceOutside(polygon, p), radii, margin);
}

}  // namespace

CircleOverlap QuickCircleOverlap(const b2Shape& shape, const b2Transform& xf, b2Vec2 center, float radius) {
    const float margin = Margin(center, xf);
    switch (shape.GetType()) {
        case b2Shape::e_circle: {
            const auto& circle = static_cast<const b2CircleShape&>(shape);
            return Decide(b2Distance(b2Mul(xf, circle.m_p), center), circle.m_radius + radius, margin);
        }
        case b2Shape::e_polygon: {
            const auto& polygon = static_cast<const b2PolygonShape&>(shape);
            return PolygonOverlap(polygon, b2MulT(xf, center), polygon.m_radius + radius, margin);
        }
        default:
            return CircleOverlap::Unsure;
    }
}

}  // namespace engine
