/*
 * Pins down the edge rules of the engine's small core helpers: which ends a random range includes,
 * how events behave when changed while raised, and what vector and colour functions answer at
 * their limits. The random tests use fixed seeds, so they draw the same numbers in each run.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

using namespace engine;

TEST(Random, IntegerRangeExcludesUpperEndAndReachesLowerEnd) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(r.Range(0, 5));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r.Range(3, 3), 3) << "an empty range answers its lower end";
    std::set<int> negative;
    for (int i = 0; i < 500; ++i) negative.insert(r.Range(-2, 0));
    EXPECT_EQ(negative, (std::set<int>{-2, -1}));
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random r(1);
    // Each bound starts at the opposite end, so only drawn values can move them. Of 200000 even
    // draws, about 20 fall within 1e-4 of either end.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 200000; ++i) {
        const float v = r.Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.0f - 1e-4f);
}

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint32_t x = a.NextU32();
        EXPECT_EQ(x, b.NextU32());
        // The |= evaluates its right side even once differs is true, so c keeps drawing in step
        // with a.
        differs |= x != c.NextU32();
    }
    EXPECT_TRUE(differs);
}

TEST(Event, RaisesSubscribersInOrderAndSurvivesChangesDuringRaise) {
    Event<int> e;
    e.Invoke(1);  // no subscribers: nothing happens
    std::vector<int> calls;
    // Declared ahead because the first handler captures it by reference before the second handler
    // exists.
    EventToken second = 0;
    e.Add([&](int v) {
        calls.push_back(v);
        e.Remove(second);  // takes effect from the next raise
    });
    second = e.Add([&](int v) { calls.push_back(v * 10); });
    e.Invoke(2);
    e.Invoke(3);
    // The first raise gives 2 and 20, as the removed handler still runs; the second gives 3 alone,
    // and removing the same token again does no harm.
    EXPECT_EQ(calls, (std::vector<int>{2, 20, 3}));
    EXPECT_EQ(e.Count(), 1u);
}

TEST(Math, NormalizedZeroBelowThresholdAndAngleUnsigned) {
    EXPECT_EQ(Vector2(1e-6f, 0).Normalized(), Vector2());
    EXPECT_NEAR(Vector2(3, 4).Normalized().Magnitude(), 1.0f, 1e-6);
    // A signed angle would be -90 here.
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, -1}), 90.0f, 1e-4);
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, 0}), 180.0f, 1e-4);
    EXPECT_FLOAT_EQ(Vector3::Cross({1, 0, 0}, {0.3f, -0.7f, 0}).z, -0.7f);
}

TEST(Math, ColorFromHex) {
    Color c;
    ASSERT_TRUE(Color::FromHex("#FF8000", c));
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 128.0f / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    ASSERT_TRUE(Color::FromHex("#00000080", c));
    EXPECT_NEAR(c.a, 128.0f / 255.0f, 1e-6);
    const Color before = c;
    // A missing # or a digit that is not hexadecimal fails and leaves the colour as it was.
    EXPECT_FALSE(Color::FromHex("FF8000", c));
    EXPECT_FALSE(Color::FromHex("#GG8000", c));
    EXPECT_EQ(c, before);
}
