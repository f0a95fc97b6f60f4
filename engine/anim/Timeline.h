#pragma once
// Keyed values over time, shared by skeleton animations, animator clips and particles.
// A timeline holds its first key's value before it and its last key's value after it.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// How a value moves from one key to the next.
enum class Interpolation {
    Linear,
    Stepped,  // holds the key's value until the next key
    Smooth,   // eases out of the key and into the next (smoothstep)
};

template <class V>
struct Keyframe {
    float time = 0.0f;  // seconds into the clip
    V value{};
    Interpolation interpolation = Interpolation::Linear;  // towards the next key
};

// Between two key values; `t` is 0..1. LocalPose has its own.
inline float Blend(float a, float b, float t) { return Lerp(a, b, t); }
inline Color Blend(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }
// Visibility switches at its keys.
inline bool Blend(bool a, bool /*b*/, float /*t*/) { return a; }

// Progress between two keys after the first key's interpolation; `t` is 0..1.
inline float InterpolationProgress(Interpolation interpolation, float t) {
    switch (interpolation) {
        case Interpolation::Linear: return t;
        case Interpolation::Stepped: return 0.0f;
        case Interpolation::Smooth: return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

template <class V>
class Timeline {
public:
    Timeline() = default;
    // Keys in any order; they are sorted by time (equal times keep their order). Implicit, so
    // that keys in braces can stand where a timeline is expected.
    Timeline(std::vector<Keyframe<V>> unsorted) : keys_(std::move(unsorted)) {
        std::stable_sort(keys_.begin(), keys_.end(),
                         [](const Keyframe<V>& a, const Keyframe<V>& b) { return a.time < b.time; });
    }

    bool IsEmpty() const { return keys_.empty(); }
    const std::vector<Keyframe<V>>& Keys() const { return keys_; }

    // The value at `time` seconds; a timeline without keys gives V{}.
    V Evaluate(float time) const {
        if (keys_.empty()) return V{};
        if (time <= keys_.front().time) return keys_.front().value;
        if (time >= keys_.back().time) return keys_.back().value;
        const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                           [](float t, const Keyframe<V>& k) { return t < k.time; });
        const Keyframe<V>& from = *(next - 1);
        const float t = (time - from.time) / (next->time - from.time);
        return Blend(from.value, next->value, InterpolationProgress(from.interpolation, t));
    }

private:
    std::vector<Keyframe<V>> keys_;
};

}  // namespace engine
