/*
 * Checks single tweens: the values they write in each frame, the exact landing on the end value,
 * delays, loops, kills, callbacks and time scale. The tests start a tween through the system, step
 * frames and read back the variable or transform it drives; ActiveCount tells whether finished
 * tweens have left the system. A Tween is a handle that may outlive what it refers to, so several
 * tests also use one after its tween has ended. Most values are compared after each frame, when
 * callbacks have already run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

using TweenTest = TweenFixture;

TEST_F(TweenTest, MovesAlongTheCurveAndLandsExactlyOnTheEndOnce) {
    // The start is not 0, so the values show real interpolation: after 0.25 s x is 0.1 + 0.6 *
    // 0.25 = 0.25, and after 0.8 s it is 0.58.
    float x = 0.1f;
    int updates = 0, completes = 0;
    const Tween t = tweens.Float(x, 0.7f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    Frame(0.25f);
    EXPECT_NEAR(x, 0.25f, 1e-6f);
    Frame(0.25f);
    EXPECT_NEAR(x, 0.4f, 1e-6f);
    Frame(0.3f);
    EXPECT_NEAR(x, 0.58f, 1e-6f);
    EXPECT_EQ(completes, 0);
    Frame(0.3f);  // overshoots the duration
    // Compared exactly, because 0.1f plus a rounded difference could miss 0.7f by a bit; the end
    // value itself must be written.
    EXPECT_EQ(x, 0.7f);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, 4);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);

    x = 5.0f;
    Frames(3, 0.3f);
    EXPECT_EQ(x, 5.0f) << "a finished tween no longer writes";
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, EveryValueTypeLandsExactlyOnItsEndWhateverTheEase) {
    // Applies to the Vector2 tween alone, since the other two set their own ease.
    tweens.defaultEase = Ease::OutBounce;
    Vector2 v2{0.1f, 0.2f};
    Color color{0.1f, 0.2f, 0.3f, 0.4f};
    Object& o = scene.CreateObject("o");
    o.transform.SetLocalPosition({0.3f, 0.6f, 0.9f});
    const Vector2 endV2{0.7f, -1.3f};
    const Color endColor{0.9f, 0.7f, 0.35f, 0.15f};
    const Vector3 endPosition{1.1f, 2.3f, -0.7f};
    tweens.To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, endV2, 0.9f);
    tweens.To([&] { return color; }, [&](Color c) { color = c; }, endColor, 0.9f).SetEase(Ease::OutBack);
    tweens.LocalPosition(o.transform, endPosition, 0.9f).SetEase(Ease::InOutSine);
    // 1.2 s against a duration of 0.9 s, so the last step lands on the end value.
    Frames(4, 0.3f);
    EXPECT_EQ(v2, endV2);
    EXPECT_EQ(color, endColor);
    EXPECT_EQ(o.transform.LocalPosition(), endPosition);
}

TEST_F(TweenTest, PositionAndRotationAreWorldValues) {
    Object& parent = scene.CreateObject("parent");
    parent.transform.SetLocalPosition({10.0f, 0.0f, 0.0f});
    parent.transform.SetLocalRotation(90.0f);
    Object& child = scene.CreateObject("child", &parent);
    // The parent is moved and turned by 90 degrees, so world and local values differ: a world
    // rotation of 120 is a local one of 30.
    tweens.Position(child.transform, {2.0f, 3.0f, 0.0f}, 0.5f);
    tweens.Rotation(child.transform, 120.0f, 0.5f);
    Frames(2, 0.25f);
    EXPECT_NEAR(child.transform.Position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(child.transform.Position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(child.transform.Rotation(), 120.0f, 1e-4f);
    EXPECT_NEAR(child.transform.LocalRotation(), 30.0f, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    float x = 0.0f;
    tweens.Float(x, 1.0f, 1.0f).SetDelay(0.5f);
    Frame(0.25f);
    EXPECT_EQ(x, 0.0f);
    x = 0.5f;  // moved by someone else while the tween waits
    Frame(0.25f);
    EXPECT_EQ(x, 0.5f);
    // The tween runs from the 0.5 it found when the delay ended, not from the 0 at its creation:
    // halfway to 1 is 0.75.
    Frame(0.5f);
    EXPECT_NEAR(x, 0.75f, 1e-6f);
    Frame(0.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, LoopsRestartOrYoyo) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;  // after each quarter-second frame
        bool completes;              // at the last frame
    };
    // At the border between loops, on the fourth frame, Restart already shows the 0 of the next
    // loop, while Yoyo shows its turning point 1. The last frame of a finite tween shows the end
    // of its last loop, which is 0 for two Yoyo loops.
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}, true},
        {"yoyo twice", 2, LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}, true},
        {"yoyo forever", -1, LoopType::Yoyo,
         {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0.0f;
        int completes = 0;
        const Tween t = tweens.Float(x, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        for (size_t i = 0; i < c.values.size(); ++i) {
            Frame(0.25f);
            EXPECT_NEAR(x, c.values[i], 1e-6f) << "frame " << i;
            const bool last = i + 1 == c.values.size();
            EXPECT_EQ(completes, last && c.completes ? 1 : 0) << "frame " << i;
        }
        EXPECT_EQ(t.IsActive(), !c.completes);
        // The endless case is still active here, and a later frame would write to x after this
        // round has ended and x is gone.
        tweens.KillAll(&x);
        Frame(0.0f);
    }
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletesFirst) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float played;  // seconds before the kill
        bool complete;
        float value;
        int completes;
    };
    // Completing goes to the end of the loop being played. Endless Restart after 2.5 s is in its
    // third loop and ends at 1; endless Yoyo after 1.5 s is on its way back and ends at 0.
    // OnComplete runs once even for an endless tween.
    const Case cases[] = {
        {"stop", 3, LoopType::Restart, 0.5f, false, 0.5f, 0},
        {"complete", 3, LoopType::Restart, 0.5f, true, 1.0f, 1},
        {"complete endless", -1, LoopType::Restart, 2.5f, true, 1.0f, 1},
        {"complete endless yoyo going back", -1, LoopType::Yoyo, 1.5f, true, 0.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float x = 0.0f;
        int completes = 0;
        Tween t = tweens.Float(x, 1.0f, 1.0f).SetLoops(c.loops, c.type).OnComplete([&] { ++completes; });
        // The whole time is played in one frame, so 2.5 s also crosses two loop borders in a
        // single step.
        Frame(c.played);
        t.Kill(c.complete);
        EXPECT_EQ(x, c.value);
        EXPECT_EQ(completes, c.completes);
        EXPECT_FALSE(t.IsActive());
        EXPECT_EQ(tweens.ActiveCount(), 0u);
        Frame(0.5f);
        EXPECT_EQ(x, c.value);
        EXPECT_EQ(completes, c.completes);
    }
}

TEST_F(TweenTest, CallbacksThatKillTheirTweenEndItThere) {
    float x = 0.0f, y = 0.0f;
    int completes = 0;
    // Declared before the tween is made, because the callback captures the handle by reference and
    // reads it only when a frame runs.
    Tween a;
    a = tweens.Float(x, 1.0f, 1.0f).OnUpdate([&] { a.Kill(); }).OnComplete([&] { ++completes; });
    Tween b;
    b = tweens.Float(y, 1.0f, 1.0f).OnComplete([&] {
        ++completes;
        b.Kill(true);  // already complete: nothing more to do
    });
    Frame(2.0f);  // both reach their ends in this frame
    // The value is written before OnUpdate runs, so x reaches its end although the callback then
    // kills the tween.
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(completes, 1) << "killed in OnUpdate, the first never completes; the second completes once";
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, KillAllTakesTheTopLevelTweensOfOneTarget) {
    Object& a = scene.CreateObject("a");
    Object& b = scene.CreateObject("b");
    float x = 0.0f;
    tweens.LocalPosition(a.transform, {4.0f, 0.0f, 0.0f}, 1.0f);
    tweens.Scale(a.transform, 2.0f, 1.0f);
    const Tween other = tweens.Scale(b.transform, 2.0f, 1.0f);
    const Sequence sequence = tweens.CreateSequence().Append(tweens.Rotation(a.transform, 90.0f, 1.0f));
    const Tween tagged = tweens.Float(x, 1.0f, 1.0f).SetTarget(&a.transform);
    Frame(0.5f);

    // The three are the position tween, the scale tween and the float tagged with a's transform.
    // KillAll matches the target, not the variable or property that is driven, and completes them
    // because of the second argument.
    EXPECT_EQ(tweens.KillAll(&a.transform, true), 3);
    EXPECT_EQ(a.transform.LocalPosition(), Vector3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(a.transform.LocalScale(), Vector3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(tagged.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(sequence.IsActive()) << "a tween inside a sequence belongs to the sequence";
    // Nothing on this target is left at the top level; the rotation inside the sequence still does
    // not count.
    EXPECT_EQ(tweens.KillAll(&a.transform), 0);
}

TEST_F(TweenTest, AStaleHandleLeavesTheRecycledRecordAlone) {
    float x = 0.0f, y = 0.0f;
    Tween first = tweens.Float(x, 1.0f, 0.25f);
    Frame(0.25f);
    // The rest means nothing unless the first tween has ended and its handle is stale.
    ASSERT_FALSE(first.IsActive());
    const Tween second = tweens.Float(y, 1.0f, 1.0f);  // likely the same pooled record
    // Each call would show if it reached the second tween: endless loops or a 5 s delay would keep
    // y from resting at 1 after one second, and Kill would end it.
    first.SetLoops(-1).SetDelay(5.0f).Kill();
    EXPECT_TRUE(second.IsActive());
    Frames(4, 0.25f);
    EXPECT_EQ(y, 1.0f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTimeScale) {
    float scaled = 0.0f, unscaled = 0.0f;
    tweens.Float(scaled, 1.0f, 1.0f);
    tweens.Float(unscaled, 1.0f, 1.0f).SetUpdate(true);
    // Scaled time now stands still, while the tween with SetUpdate(true) keeps advancing by the
    // full 0.25 s per frame.
    scene.time.timeScale = 0.0f;
    Frames(2, 0.25f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-6f);
    Frames(2, 0.25f);
    EXPECT_EQ(unscaled, 1.0f);
    // The one left is the scaled tween, still at its start.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

}  // namespace
