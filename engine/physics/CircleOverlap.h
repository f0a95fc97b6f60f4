#pragma once
// Whether a circle overlaps a fixture's shape, answered the way Box2D's b2TestOverlap answers
// it, but mostly without running its GJK distance.

#include <box2d/b2_shape.h>

namespace engine {

enum class CircleOverlap { No, Yes, Unsure };

// The distance from the circle's centre to the shape's core (a polygon's outline, a circle's
// centre) against the sum of the two radii. Box2D counts a pair as overlapping when the gap
// between them is under 10 FLT_EPSILON; a centre plainly nearer than the radii, or plainly
// farther, has the same answer from both tests. Within a hair of touching (a margin far wider
// than the rounding of either test) the answer is Unsure, and the caller asks b2TestOverlap,
// so the result is always Box2D's. Only circles and polygons are known; any other shape is
// Unsure.
CircleOverlap QuickCircleOverlap(const b2Shape& shape, const b2Transform& xf, b2Vec2 center, float radius);

}  // namespace engine
