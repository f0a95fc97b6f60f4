/*
 * Draws a random zigzag of offsets when the shake starts, then places the transform along it from
 * the fraction alone, so a given fraction gives the same position however often it is rendered.
 * Bind must come before the start, since OnStart reads the transform and draws from the random
 * source. OnRecycle drops both pointers before the record is used again.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

ShakeTween::ShakeTween() : TweenCore(TweenKind::Shake) { path_.reserve(PATH_RESERVE); }

void ShakeTween::Bind(Transform& transform, Random& random, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    transform_ = &transform;
    random_ = &random;
    strength_ = strength;
    vibrato_ = std::max(vibrato, 1);
    randomness_ = randomness;
    fadeOut_ = fadeOut;
}

void ShakeTween::OnStart() {
    origin_ = transform_->LocalPosition();
    path_.clear();
    path_.push_back({});
    float angle = random_->Range(0.0f, 360.0f);
    for (int k = 0; k < vibrato_; ++k) {
        if (k > 0) angle += 180.0f + random_->Range(-randomness_, randomness_);
        // With a vibrato of 4 and fadeOut the lengths are 1, 0.75, 0.5 and 0.25 of the strength.
        const float decay = fadeOut_ ? 1.0f - static_cast<float>(k) / static_cast<float>(vibrato_) : 1.0f;
        path_.push_back(Vector2{strength_ * decay, 0.0f}.Rotated(angle));
    }
    path_.push_back({});
}

void ShakeTween::Render(float fraction, bool /*jump*/) {
    const int segments = static_cast<int>(path_.size()) - 1;
    const float along = Clamp01(fraction) * static_cast<float>(segments);
    // At fraction 1 `along` equals `segments`, and the cap keeps index + 1 inside the path.
    const int index = std::min(static_cast<int>(along), segments - 1);
    const float t = along - static_cast<float>(index);
    // a(1 - t) + b t: exactly the last offset, zero, at the end.
    const Vector2 offset = path_[index] * (1.0f - t) + path_[index + 1] * t;
    transform_->SetLocalPosition({origin_.x + offset.x, origin_.y + offset.y, origin_.z});
}

void ShakeTween::OnRecycle() {
    transform_ = nullptr;
    random_ = nullptr;
    path_.clear();
}

}  // namespace engine
