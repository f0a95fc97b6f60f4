#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

// Robert Penner's constants: the overshoot of "back" (about 10 %) and the bounce parabola.
constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float BOUNCE_GAIN = 7.5625f;
constexpr float BOUNCE_SPAN = 2.75f;

float OutBounce(float t) {
    if (t < 1.0f / BOUNCE_SPAN) return BOUNCE_GAIN * t * t;
    if (t < 2.0f / BOUNCE_SPAN) {
        t -= 1.5f / BOUNCE_SPAN;
        return BOUNCE_GAIN * t * t + 0.75f;
    }
    if (t < 2.5f / BOUNCE_SPAN) {
        t -= 2.25f / BOUNCE_SPAN;
        return BOUNCE_GAIN * t * t + 0.9375f;
    }
    t -= 2.625f / BOUNCE_SPAN;
    return BOUNCE_GAIN * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (BACK_OVERSHOOT + 1.0f) * u * u * u + BACK_OVERSHOOT * u * u;
        }
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(PI * t));
    }
    return t;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    // The ends are pinned so that a finished tween lands exactly on its end value even where
    // a curve's float arithmetic would miss 1 by a rounding step (OutBounce does).
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    return Curve(ease, t);
}

}  // namespace engine
