#pragma once
#include <algorithm>
#include <limits>

#include "engine/core/Math.h"
#include "engine/render/Shape.h"

namespace engine {

// Grows an axis-aligned box around points and mapped rectangles.
class BoundsAccumulator {
public:
    void Add(Vector2 p) {
        min_ = {std::min(min_.x, p.x), std::min(min_.y, p.y)};
        max_ = {std::max(max_.x, p.x), std::max(max_.y, p.y)};
    }
    // The box around `rect` after `transform` maps it.
    void Add(const Rect& rect, const Affine2& transform) {
        Add(transform.Apply({rect.x, rect.y}));
        Add(transform.Apply({rect.x + rect.width, rect.y}));
        Add(transform.Apply({rect.x, rect.y + rect.height}));
        Add(transform.Apply({rect.x + rect.width, rect.y + rect.height}));
    }
    bool IsEmpty() const { return min_.x > max_.x; }
    // The box, or a zero-sized one at `fallback` when nothing was added.
    Rect ToRect(Vector2 fallback = {}) const {
        if (IsEmpty()) return {fallback.x, fallback.y, 0.0f, 0.0f};
        return {min_.x, min_.y, max_.x - min_.x, max_.y - min_.y};
    }

private:
    static constexpr float INF = std::numeric_limits<float>::infinity();
    Vector2 min_{INF, INF};
    Vector2 max_{-INF, -INF};
};

}  // namespace engine
