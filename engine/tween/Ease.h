#pragma once
// Easing curves: map the linear progress of a tween (0..1) to the progress of its value.
// Every curve starts at 0 and ends at 1 exactly; some overshoot in between (OutBack).

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    OutCubic,
    OutBack,
    OutBounce,
    InOutSine,
};

// Eased progress for linear progress `t`; t is clamped to 0..1.
float ApplyEase(Ease ease, float t);

}  // namespace engine
