/*
 * Checks that a shake moves a transform's local position around its start within a given strength,
 * turns back and forth, fades if asked, and ends exactly where it began. The directions are
 * random, so the tests check bounds, lengths and angles instead of positions; only the seed test
 * compares whole paths.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

using ShakeTest = TweenFixture;

TEST_F(ShakeTest, StaysWithinStrengthAndReturnsExactlyToItsStart) {
    Object& parent = scene.CreateObject("parent");
    parent.transform.SetLocalRotation(45.0f);
    Object& o = scene.CreateObject("o", &parent);
    const Vector3 start{3.0f, 4.0f, 5.0f};
    o.transform.SetLocalPosition(start);
    const float strength = 0.5f;
    // The parent is turned by 45 degrees, yet the offsets are measured in local space and local z
    // must not change.
    const Tween shake = tweens.ShakePosition(o.transform, 1.0f, strength, 10, 90.0f, true);
    float largest = 0.0f;
    // 59 frames stay just short of the 1 s duration, so each sample is taken during the shake; the
    // three frames after the loop carry it past its end.
    for (int i = 0; i < 59; ++i) {
        Frame(1.0f / 60.0f);
        const Vector3 p = o.transform.LocalPosition();
        EXPECT_EQ(p.z, start.z);
        const float offset = Vector2::Distance(p.XY(), start.XY());
        EXPECT_LE(offset, strength + 1e-5f);
        largest = std::max(largest, offset);
    }
    // Without a lower bound, a shake that never moved would pass too.
    EXPECT_GT(largest, 0.5f * strength);
    Frames(3, 1.0f / 60.0f);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(o.transform.LocalPosition(), start);
}

TEST_F(ShakeTest, TurnsAboutByHalfACircleAndFadesOut) {
    struct Case {
        bool fadeOut;
        float randomness;
        std::vector<float> lengths;  // of the five offsets
    };
    // With fadeOut, offset k of five has length 1 - k / 5, so the second is 0.8 and the last 0.2.
    const Case cases[] = {
        {true, 0.0f, {1.0f, 0.8f, 0.6f, 0.4f, 0.2f}},
        {false, 0.0f, {1, 1, 1, 1, 1}},
        {true, 30.0f, {1.0f, 0.8f, 0.6f, 0.4f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fadeOut " << c.fadeOut << ", randomness " << c.randomness);
        Object& o = scene.CreateObject("o");
        // Five offsets and the way back: six legs of a quarter second, two frames each.
        tweens.ShakePosition(o.transform, 1.5f, 1.0f, 5, c.randomness, c.fadeOut);
        std::vector<Vector2> offsets;
        for (int leg = 0; leg < 5; ++leg) {
            Frames(2, 0.125f);
            offsets.push_back(o.transform.LocalPosition().XY());
        }
        for (size_t k = 0; k < offsets.size(); ++k) {
            EXPECT_NEAR(offsets[k].Magnitude(), c.lengths[k], 1e-4f) << "offset " << k;
            if (k == 0) continue;
            // Straight back is an angle of 180 degrees, a turn of 0. With randomness 30 the angle
            // between neighbouring offsets may drop to 150, no further.
            const float turn = 180.0f - Vector2::Angle(offsets[k - 1], offsets[k]);
            EXPECT_LE(turn, c.randomness + 1e-2f) << "offset " << k;
        }
        Frames(2, 0.125f);
        EXPECT_EQ(o.transform.LocalPosition(), Vector3());
    }
}

// Builds a new scene for each call, so that the seed alone decides which random numbers the shake
// draws.
std::vector<Vector3> ShakePath(uint64_t seed) {
    Scene scene(seed);
    TweenSystem& tweens = scene.AddSystem<TweenSystem>();
    Object& o = scene.CreateObject("o");
    tweens.ShakePosition(o.transform, 0.5f, 1.0f, 8, 90.0f, false);
    std::vector<Vector3> path;
    for (int i = 0; i < 30; ++i) {
        scene.Step(1.0f / 60.0f);
        path.push_back(o.transform.LocalPosition());
    }
    return path;
}

TEST(Shake, DrawsItsPathFromTheSceneRandom) {
    EXPECT_EQ(ShakePath(11), ShakePath(11));
    EXPECT_NE(ShakePath(11), ShakePath(12));
}

}  // namespace
