#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,  // every loop plays from the start values to the end values
    Yoyo,     // odd loops play backwards, from the end values to the start values
};

enum class TweenKind { Value, Shake, Sequence };

// The pooled record behind a Tween handle: timing, loops, easing and callbacks shared by
// value tweens, shakes and sequences. A record is driven either by the TweenSystem (top
// level) or by the sequence it was added to (nested).
//
// Time model: `position` runs from 0 to TotalDuration() seconds; the first `delay` seconds
// wait, then `loops` loops of `duration` seconds each play. A record renders itself from its
// position alone, so a sequence can seek its children forwards and backwards.
class TweenCore {
public:
    explicit TweenCore(TweenKind kind) : kind_(kind) {}
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    Ease ease = Ease::Linear;
    float delay = 0.0f;     // seconds before the first loop (once, not per loop)
    float duration = 0.0f;  // seconds per loop
    int loops = 1;          // -1 = forever
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;  // driven by real time, unaffected by Time::timeScale
    const void* target = nullptr;
    std::function<void()> onUpdate;    // after every change of position
    std::function<void()> onComplete;  // when the last loop ends

    TweenKind Kind() const { return kind_; }
    uint32_t Generation() const { return generation_; }
    bool IsAlive() const { return alive_; }
    bool IsNested() const { return nested_; }
    bool HasStarted() const { return started_; }
    bool IsComplete() const { return completed_; }
    // Delay plus every loop, in seconds; infinite for endless loops of some length.
    float TotalDuration() const;

    // Taken from the pool: alive, with default options.
    void Activate(Ease defaultEase);
    // Back to the pool: options dropped, and handles to the old use go stale.
    void Recycle();
    // Now driven by a sequence; endless loops would never let it finish, so they play once.
    void MakeNested();

    // Top-level driving: moves the position on by `dt` seconds and dies once complete.
    void Advance(float dt);
    // Moves to `position` seconds, rendering every loop end on the way. A jump skips the
    // callbacks placed inside sequences (it is a seek, not play).
    void GoTo(float position, bool jump);
    // Stops the record. With `complete`, it first jumps to its end (the end of the current
    // loop for endless loops) and fires OnComplete.
    void Kill(bool complete);

protected:
    // The first time the position passes the delay: start values are captured here.
    virtual void OnStart() {}
    // Shows the state at eased progress `fraction` (0 = start values, 1 = end values) of a loop.
    virtual void Render(float fraction, bool jump) = 0;
    virtual void OnKill() {}
    virtual void OnRecycle() {}

private:
    int LoopAt(float loopedTime) const;
    void RenderLoop(int loop, float loopTime, bool jump);
    void CrossLoops(int fromLoop, int toLoop, bool jump);
    void Complete();

    const TweenKind kind_;
    uint32_t generation_ = 0;
    float position_ = 0.0f;
    bool alive_ = false;
    bool nested_ = false;
    bool started_ = false;
    bool completed_ = false;
};

}  // namespace engine
