/*
 * Drives coroutine routines on a scene component and checks when they start, resume and stop.
 * Fixture builds one scene, one object and a Host whose routines write to a log or a counter; a
 * test starts a routine through the Host, advances frames and compares what was written. A frame
 * is Step followed by EndFrame, and the order matters because end-of-frame waits resume in the
 * second call. Whatever is written before the first frame comes from the routine's run up to its
 * first wait.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

constexpr float DT = 1.0f / 60.0f;

struct Host : Component {
    std::vector<std::string> log;
    int ticks = 0;
    bool flag = false;

    Routine Sleeper(float seconds) {
        log.push_back("begin");
        co_await WaitSeconds(seconds);
        log.push_back("woke");
    }
    Routine Ticker() {
        // Never finishes by itself, so it leaves the running set only by being stopped. The first
        // tick comes at the start, before any frame.
        while (true) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Inner() {
        log.push_back("inner begin");
        co_await NextFrame{};
        log.push_back("inner end");
    }
    Routine Outer() {
        log.push_back("outer begin");
        co_await Inner();
        log.push_back("outer end");
    }
    Routine Waiter() {
        // The condition reads flag through this at each poll, so a test can change it between
        // frames; the Host has to outlive the wait.
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag seen");
    }
    Routine EndOfFrameWaiter() {
        co_await EndOfFrame{};
        log.push_back("end of frame");
    }
    Routine RealTimeSleeper() {
        co_await WaitRealSeconds(0.05f);
        log.push_back("real woke");
    }
    Routine DeactivatesItsOwnObject() {
        co_await NextFrame{};
        // Called from inside the routine it stops: the rest of this step still runs, and the stop
        // takes hold at the next wait.
        GetObject().SetActive(false);
        log.push_back("still running after SetActive(false)");
        co_await NextFrame{};
        log.push_back("never");
    }
};

struct Fixture : ::testing::Test {
    Scene scene;
    // Member order matters: each initialiser uses the member declared above it.
    Object& object = scene.CreateObject("host");
    Host& host = object.AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Step(DT);
            scene.EndFrame();
        }
    }
};

TEST_F(Fixture, RoutineRunsAtOnceUntilItsFirstWait) {
    host.StartRoutine(host.Sleeper(1.0f));
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin"}));
}

TEST_F(Fixture, WaitSecondsEndsOnTheFrameTheTimeIsReached) {
    // 0.1 s at 60 fps is six frames; summed float deltas must not push it to seven.
    host.StartRoutine(host.Sleeper(0.1f));
    Frames(5);
    EXPECT_EQ(host.log.size(), 1u);
    Frames(1);
    EXPECT_EQ(host.log.back(), "woke");
}

TEST_F(Fixture, WaitSecondsFollowsTimeScaleButRealSecondsDoNot) {
    scene.time.timeScale = 0.0f;
    // At scale 0 scaled time stands still, so even 0.01 s is not reached, while 0.05 real seconds
    // are three frames of 1/60 s, well within the ten.
    host.StartRoutine(host.Sleeper(0.01f));
    host.StartRoutine(host.RealTimeSleeper());
    Frames(10);
    EXPECT_EQ(host.log, (std::vector<std::string>{"begin", "real woke"}));
}

TEST_F(Fixture, NextFrameResumesOncePerFrame) {
    host.StartRoutine(host.Ticker());
    EXPECT_EQ(host.ticks, 1);
    Frames(3);
    EXPECT_EQ(host.ticks, 4);
}

TEST_F(Fixture, NestedRoutineCompletesBeforeItsCallerContinues) {
    host.StartRoutine(host.Outer());
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer begin", "inner begin"}));
    // One frame covers both entries: the inner routine ends and its caller goes on in the same
    // frame.
    Frames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
}

TEST_F(Fixture, WaitUntilPollsEachFrame) {
    host.StartRoutine(host.Waiter());
    Frames(3);
    EXPECT_TRUE(host.log.empty());
    host.flag = true;
    Frames(1);
    EXPECT_EQ(host.log, (std::vector<std::string>{"flag seen"}));
}

TEST_F(Fixture, EndOfFrameWaitsForTheRenderedFrame) {
    host.StartRoutine(host.EndOfFrameWaiter());
    scene.Step(DT);
    EXPECT_TRUE(host.log.empty());
    scene.EndFrame();
    EXPECT_EQ(host.log, (std::vector<std::string>{"end of frame"}));
}

TEST_F(Fixture, DeactivatingTheObjectStopsItsRoutinesIncludingNestedOnes) {
    host.StartRoutine(host.Ticker());
    host.StartRoutine(host.Outer());
    object.SetActive(false);
    // Outer is waiting inside Inner here, so a count of 0 shows that the nested one went too.
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
    object.SetActive(true);
    Frames(3);
    EXPECT_EQ(host.ticks, 1) << "a stopped routine does not come back with its object";
    EXPECT_EQ(host.log, (std::vector<std::string>{"outer begin", "inner begin"}));
}

TEST_F(Fixture, RoutinesOfAChildStopWhenTheParentIsDeactivated) {
    Object& child = scene.CreateObject("child", &object);
    Host& childHost = child.AddComponent<Host>();
    childHost.StartRoutine(childHost.Ticker());
    object.SetActive(false);
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(Fixture, RoutineThatDeactivatesItsObjectFinishesItsStepThenStops) {
    host.StartRoutine(host.DeactivatesItsOwnObject());
    Frames(3);
    EXPECT_EQ(host.log, (std::vector<std::string>{"still running after SetActive(false)"}));
    EXPECT_EQ(scene.Routines().RunningCount(), 0u);
}

TEST_F(Fixture, StopByHandleAndStaleHandlesAreHarmless) {
    RoutineHandle ticker = host.StartRoutine(host.Ticker());
    RoutineHandle done = host.StartRoutine(host.Sleeper(0.0f));
    Frames(1);
    EXPECT_FALSE(host.IsRoutineRunning(done));
    host.StopRoutine(done);  // already over
    EXPECT_TRUE(host.IsRoutineRunning(ticker));
    // StopRoutine empties the handle it is given, so the copy is taken first to keep a stale
    // value.
    RoutineHandle copy = ticker;
    host.StopRoutine(ticker);
    EXPECT_FALSE(ticker);
    EXPECT_FALSE(host.IsRoutineRunning(copy));
    const int ticks = host.ticks;
    // A new routine may reuse the task; the old handle must not stop it.
    RoutineHandle fresh = host.StartRoutine(host.Ticker());
    host.StopRoutine(copy);
    EXPECT_TRUE(host.IsRoutineRunning(fresh));
    Frames(1);
    // One tick from starting the fresh routine and one from the frame: 2 becomes 4. The stopped
    // one adds none.
    EXPECT_EQ(host.ticks, ticks + 2);
}

TEST_F(Fixture, InactiveObjectCannotStartRoutines) {
    object.SetActive(false);
    // The argument is evaluated first, so the coroutine already exists; ticks staying 0 shows that
    // its body does not begin before StartRoutine runs it.
    EXPECT_FALSE(host.StartRoutine(host.Ticker()));
    EXPECT_EQ(host.ticks, 0);
}

TEST_F(Fixture, RoutinesResumeInStartOrder) {
    struct Ordered : Component {
        std::vector<int>* out = nullptr;
        Routine Tag(int id) {
            co_await NextFrame{};
            out->push_back(id);
        }
    };
    std::vector<int> order;
    auto& a = scene.CreateObject("a").AddComponent<Ordered>();
    auto& b = scene.CreateObject("b").AddComponent<Ordered>();
    a.out = b.out = &order;
    // b starts first though a was created first, and its two routines surround a's, so resuming
    // object by object would give a different order.
    b.StartRoutine(b.Tag(1));
    a.StartRoutine(a.Tag(2));
    b.StartRoutine(b.Tag(3));
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
