/*
 * Checks ApplyEase on its own, without a scene or tween system. One test holds a list of curves to
 * exact values at and beyond both ends of progress; the other compares points in between with
 * fixed numbers, within 1e-5.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Just the curves listed here get the end-point check, so a new Ease has to be added by hand.
constexpr Ease ALL_EASES[] = {Ease::Linear,   Ease::InQuad,  Ease::OutQuad,   Ease::InOutQuad,
                              Ease::OutCubic, Ease::OutBack, Ease::OutBounce, Ease::InOutSine};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const Ease ease : ALL_EASES) {
        SCOPED_TRACE(static_cast<int>(ease));
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f);
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f) << "progress is clamped";
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f) << "progress is clamped";
    }
}

// Penner's bounce: 7.5625 t^2 on the first arc, then arcs that peak at 1 and rest on
// 0.75, 0.9375 and 0.984375.
float PennerOutBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) return 7.5625f * (t - 1.5f / 2.75f) * (t - 1.5f / 2.75f) + 0.75f;
    if (t < 2.5f / 2.75f) return 7.5625f * (t - 2.25f / 2.75f) * (t - 2.25f / 2.75f) + 0.9375f;
    // Example: t = 0.95 lies past 2.5 / 2.75 = 0.909, so the result is 7.5625 * (0.95 -
    // 0.954545)^2 + 0.984375 = 0.984531.
    return 7.5625f * (t - 2.625f / 2.75f) * (t - 2.625f / 2.75f) + 0.984375f;
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The four OutBounce samples fall on one arc each: 0.2 on the first, then 0.5, 0.8 and 0.95 on
    // the next three.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots past the end
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.8f, 0.94f},
        {Ease::OutBounce, 0.95f, PennerOutBounce(0.95f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(c.ease) << " at " << c.t);
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

}  // namespace
