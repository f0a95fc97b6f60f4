/*
 * Checks how a sequence places tweens, intervals, callbacks and nested sequences on one timeline,
 * and how it loops, ends and is killed. The tests build a sequence from tweens of local floats,
 * step the scene in fixed frames and compare the floats with a table of expected values. A
 * sequence has to be put together before the first frame that plays it, since a later Append is
 * refused. Callbacks and tweens refer to locals of the test, so these must outlive the frames that
 * are played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

using SequenceTest = TweenFixture;
using Journal = std::vector<std::string>;

TEST_F(SequenceTest, AppendJoinAndIntervalLayTweensOutInTime) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    int endCalls = 0;
    // The spans are a from 0 to 1 s, b joined to a's start from 0 to 0.5 s, a pause to 1.5 s, then
    // c's delay to 1.75 s and its motion to 2.75 s. The callback sits at 2.75 s, which is the
    // eleventh quarter-second frame.
    const Sequence s = tweens.CreateSequence()
                           .Append(tweens.Float(a, 1.0f, 1.0f))
                           .Join(tweens.Float(b, 1.0f, 0.5f))
                           .AppendInterval(0.5f)
                           .Append(tweens.Float(c, 1.0f, 1.0f).SetDelay(0.25f))  // its delay is part of its span
                           .AppendCallback([&] { ++endCalls; });
    struct Sample {
        float a, b, c;
    };
    const Sample samples[] = {  // after each quarter-second frame
        {0.25f, 0.5f, 0}, {0.5f, 1, 0}, {0.75f, 1, 0}, {1, 1, 0},     {1, 1, 0},    {1, 1, 0},
        {1, 1, 0},        {1, 1, 0.25f}, {1, 1, 0.5f}, {1, 1, 0.75f}, {1, 1, 1.0f},
    };
    for (size_t i = 0; i < std::size(samples); ++i) {
        Frame(0.25f);
        SCOPED_TRACE(testing::Message() << "t = " << 0.25f * static_cast<float>(i + 1));
        EXPECT_NEAR(a, samples[i].a, 1e-6f);
        EXPECT_NEAR(b, samples[i].b, 1e-6f);
        EXPECT_NEAR(c, samples[i].c, 1e-6f);
        const bool last = i + 1 == std::size(samples);
        // The callback at the very end of the timeline has to run in the same frame that ends the
        // sequence, not one frame later.
        EXPECT_EQ(endCalls, last ? 1 : 0);
        EXPECT_EQ(s.IsActive(), !last);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u) << "the sequence recycles its tweens with itself";
}

TEST_F(SequenceTest, CallbacksAndCompletionsComeInTimeOrderEveryLoop) {
    struct Case {
        float dt;
        int loops;
    };
    const Journal once{"start", "x", "after x", "y", "end"};
    // With dt 5 the whole timeline, even both loops of it, falls into a single frame. The order
    // must then come from the times within the sequence and not from the frame in which things
    // happen.
    for (const Case c : {Case{0.125f, 1}, Case{5.0f, 1}, Case{0.125f, 2}, Case{5.0f, 2}}) {
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << ", loops " << c.loops);
        Journal journal;
        float x = 0.0f, y = 0.0f;
        // Makes a callback that holds the journal by reference and the text as a bare pointer,
        // which is enough for string literals.
        auto note = [&journal](const char* what) { return [&journal, what] { journal.push_back(what); }; };
        tweens.CreateSequence()
            .AppendCallback(note("start"))
            .Append(tweens.Float(x, 1.0f, 0.5f).OnComplete(note("x")))
            .AppendCallback(note("after x"))
            .Append(tweens.Float(y, 1.0f, 0.5f).OnComplete(note("y")))
            .AppendCallback(note("end"))
            .SetLoops(c.loops)
            .OnComplete(note("sequence"));
        // One frame more than the length needs, with the quotient rounded down: 2 loops at 0.125
        // give 16 + 1 frames, 2 loops at 5 give 0 + 1.
        Frames(static_cast<int>(1.0f * static_cast<float>(c.loops) / c.dt) + 1, c.dt);

        Journal expected;
        for (int i = 0; i < c.loops; ++i) expected.insert(expected.end(), once.begin(), once.end());
        expected.push_back("sequence");
        EXPECT_EQ(journal, expected);
    }
}

TEST_F(SequenceTest, LoopsReplayFromTheStartOrPlayBackwards) {
    struct Case {
        LoopType type;
        std::vector<std::pair<float, float>> values;  // (a, b) after each half-second frame
    };
    // A frame that lands on the border between loops shows the start of the next one: at 2 s
    // Restart is already back at (0, 0), while Yoyo turns round at (1, 1). At 4 s no loop follows,
    // so Restart stays at (1, 1) and Yoyo rests at (0, 0).
    const Case cases[] = {
        {LoopType::Restart, {{0.5f, 0}, {1, 0}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}}},
        {LoopType::Yoyo, {{0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {1, 0.5f}, {1, 0}, {0.5f, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type == LoopType::Yoyo ? "yoyo" : "restart");
        float a = 0.0f, b = 0.0f;
        tweens.CreateSequence()
            .Append(tweens.Float(a, 1.0f, 1.0f))
            .Append(tweens.Float(b, 1.0f, 1.0f))
            .SetLoops(2, c.type);
        for (size_t i = 0; i < c.values.size(); ++i) {
            Frame(0.5f);
            EXPECT_NEAR(a, c.values[i].first, 1e-6f) << "frame " << i;
            EXPECT_NEAR(b, c.values[i].second, 1e-6f) << "frame " << i;
        }
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(SequenceTest, ALoopingSequenceNestsInAnother) {
    float a = 0.0f, b = 0.0f, c = 0.0f;
    Sequence inner = tweens.CreateSequence().Append(tweens.Float(a, 1.0f, 0.5f)).Append(tweens.Float(b, 1.0f, 0.5f));
    // Set before inner is appended, so that its place in the outer sequence covers both loops: 2 x
    // 1 s, with c running from 2 s to 2.5 s.
    inner.SetLoops(2);
    tweens.CreateSequence().Append(inner).Append(tweens.Float(c, 1.0f, 0.5f));
    struct Sample {
        float a, b, c;
    };
    // The fourth sample, at 1 s, has a and b back at 0 for the second inner loop; the eighth, at 2
    // s, keeps them at 1 because the inner sequence is over.
    const Sample samples[] = {  // after each quarter-second frame
        {0.5f, 0, 0}, {1, 0, 0}, {1, 0.5f, 0}, {0, 0, 0},    {0.5f, 0, 0},
        {1, 0, 0},    {1, 0.5f, 0}, {1, 1, 0}, {1, 1, 0.5f}, {1, 1, 1},
    };
    for (size_t i = 0; i < std::size(samples); ++i) {
        Frame(0.25f);
        SCOPED_TRACE(testing::Message() << "t = " << 0.25f * static_cast<float>(i + 1));
        EXPECT_NEAR(a, samples[i].a, 1e-6f);
        EXPECT_NEAR(b, samples[i].b, 1e-6f);
        EXPECT_NEAR(c, samples[i].c, 1e-6f);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(SequenceTest, KillStopsTheWholeSequenceOrJumpsItToTheEnd) {
    struct Case {
        bool complete;
        float a, b;
        int completes;
    };
    // The kill comes at 0.5 s, in the first of three loops. Completing still takes b to 1,
    // although its span has not begun, and calls OnComplete once rather than once per loop.
    for (const Case c : {Case{false, 0.5f, 0.0f, 0}, Case{true, 1.0f, 1.0f, 1}}) {
        SCOPED_TRACE(c.complete);
        float a = 0.0f, b = 0.0f;
        int completes = 0, intervalCalls = 0;
        Sequence s = tweens.CreateSequence()
                         .Append(tweens.Float(a, 1.0f, 1.0f))
                         .AppendCallback([&] { ++intervalCalls; })
                         .Append(tweens.Float(b, 1.0f, 1.0f));
        s.SetLoops(3).OnComplete([&] { ++completes; });
        Frame(0.5f);
        s.Kill(c.complete);
        EXPECT_FALSE(s.IsActive());
        // Read before another frame runs: Kill takes effect at once.
        EXPECT_EQ(tweens.ActiveCount(), 0u);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(intervalCalls, 0) << "jumping to the end skips the callbacks on the way";
        // Two more seconds would move a and b if any part of the sequence were still playing.
        Frames(4, 0.5f);
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(b, c.b);
    }
}

TEST_F(SequenceTest, ATweenBelongsToOneSequenceThatHasNotStarted) {
    float x = 0.0f, late = 0.0f;
    const Tween t = tweens.Float(x, 1.0f, 1.0f);
    Sequence first = tweens.CreateSequence().Append(t);
    Sequence second = tweens.CreateSequence().Append(t);  // refused: t is in `first`
    Frame(0.5f);
    EXPECT_FALSE(second.IsActive()) << "an empty sequence ends at once";
    EXPECT_NEAR(x, 0.5f, 1e-6f);
    // Had this been accepted, `first` would last until 1.5 s and still be active after the next
    // frame. Left alone, the tween starts now and its 0.5 s fit that frame exactly.
    first.Append(tweens.Float(late, 1.0f, 0.5f));  // refused: `first` plays already
    Frame(0.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_FALSE(first.IsActive());
    EXPECT_EQ(late, 1.0f) << "the refused tween plays on its own";
}

}  // namespace
