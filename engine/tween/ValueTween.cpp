#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

// Unclamped, so that overshooting eases (OutBack) overshoot the value too. Written as
// a(1 - t) + b t, which lands exactly on a at 0 and on b at 1.
float Blend(float a, float b, float t) { return a * (1.0f - t) + b * t; }
Vector2 Blend(Vector2 a, Vector2 b, float t) { return {Blend(a.x, b.x, t), Blend(a.y, b.y, t)}; }
Vector3 Blend(Vector3 a, Vector3 b, float t) { return {Blend(a.x, b.x, t), Blend(a.y, b.y, t), Blend(a.z, b.z, t)}; }
Color Blend(const Color& a, const Color& b, float t) {
    return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
}

}  // namespace

void ValueTween::OnStart() {
    std::visit([](auto& c) { c.start = c.getter(); }, channel_);
}

void ValueTween::Render(float fraction, bool /*jump*/) {
    std::visit([fraction](auto& c) { c.setter(Blend(c.start, c.end, fraction)); }, channel_);
}

void ValueTween::OnRecycle() {
    // Drops the captures with the accessors.
    channel_ = TweenChannel<float>{};
}

}  // namespace engine
