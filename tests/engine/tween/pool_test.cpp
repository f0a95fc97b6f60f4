/*
 * Plays the same mix of tweens, a shake and a looping sequence twice and checks that the second
 * run makes no heap allocation.
 */
#include <gtest/gtest.h>

#include "support/HeapCounter.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

using PoolTest = TweenFixture;

TEST_F(PoolTest, SteadyStateTweeningDoesNotAllocate) {
    Object& o = scene.CreateObject("o");
    float values[16] = {};
    int completes = 0;
    auto round = [&] {
        for (float& v : values) tweens.Float(v, 1.0f, 0.5f).SetEase(Ease::OutBounce).OnComplete([&] { ++completes; });
        tweens.ShakePosition(o.transform, 0.5f, 0.2f);
        tweens.CreateSequence()
            .Append(tweens.Scale(o.transform, 1.5f, 0.25f))
            .Join(tweens.Rotation(o.transform, 30.0f, 0.25f))
            .AppendInterval(0.1f)
            .AppendCallback([&] { ++completes; })
            .SetLoops(2, LoopType::Yoyo);
        // 1.5 s outlasts the 0.5 s tweens and the sequence's 2 x 0.35 s, so nothing is still
        // active when the next round starts.
        Frames(90, 1.0f / 60.0f);
    };
    round();  // warms the pools
    EXPECT_EQ(CountAllocations(round), 0);
    EXPECT_EQ(completes, 2 * 17) << "16 tweens and the sequence callback, which plays forwards only";
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace
