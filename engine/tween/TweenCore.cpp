/*
 * Moves a record along its time and works out which loop to show, how far into it and in which
 * direction. Advance steps top-level records, while a sequence calls GoTo on its children
 * directly; both end in Render with an eased fraction. Rendering and callbacks can kill the
 * record, so GoTo looks at alive_ again before it goes on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

float TweenCore::TotalDuration() const {
    if (loops < 0) return duration > 0.0f ? std::numeric_limits<float>::infinity() : delay;
    return delay + duration * static_cast<float>(std::max(loops, 1));
}

void TweenCore::Activate(Ease defaultEase) {
    alive_ = true;
    ease = defaultEase;
}

void TweenCore::Recycle() {
    ease = Ease::Linear;
    delay = 0.0f;
    duration = 0.0f;
    loops = 1;
    loopType = LoopType::Restart;
    unscaled = false;
    target = nullptr;
    onUpdate = nullptr;
    onComplete = nullptr;
    position_ = 0.0f;
    alive_ = false;
    nested_ = false;
    started_ = false;
    completed_ = false;
    ++generation_;
    OnRecycle();
}

void TweenCore::MakeNested() {
    nested_ = true;
    if (loops < 0) loops = 1;
}

void TweenCore::Advance(float dt) {
    GoTo(position_ + dt, false);
    if (completed_) Kill(false);
}

int TweenCore::LoopAt(float loopedTime) const {
    const int last = loops < 0 ? 0 : std::max(loops, 1) - 1;
    // Loops without length are all over the moment they begin.
    if (duration <= 0.0f) return last;
    const int loop = static_cast<int>(std::floor(loopedTime / duration));
    // The cap puts the very end in the last loop: 3 loops of 1 s at time 3 give loop 2 at its full
    // length, not loop 3 at its start.
    return loops < 0 ? loop : std::min(loop, last);
}

void TweenCore::RenderLoop(int loop, float loopTime, bool jump) {
    const float progress = duration > 0.0f ? loopTime / duration : 1.0f;
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    Render(ApplyEase(ease, backwards ? 1.0f - progress : progress), jump);
}

void TweenCore::CrossLoops(int fromLoop, int toLoop, bool jump) {
    // Each loop boundary is shown from both sides, so that a sequence finishes one loop's
    // children before it rewinds them for the next; the rewind itself is a jump.
    for (int k = fromLoop; k < toLoop && alive_; ++k) {
        // Going from loop 0 to loop 2 shows the end of 0, the start of 1, the end of 1 and the
        // start of 2.
        RenderLoop(k, duration, jump);
        RenderLoop(k + 1, 0.0f, true);
    }
    for (int k = fromLoop; k > toLoop && alive_; --k) {
        RenderLoop(k, 0.0f, jump);
        RenderLoop(k - 1, duration, true);
    }
}

void TweenCore::GoTo(float position, bool jump) {
    const float total = TotalDuration();
    const float to = std::clamp(position, 0.0f, total);
    const float from = position_;
    position_ = to;
    if (!started_) {
        if (to < delay) return;
        started_ = true;
        OnStart();
    }
    const float toTime = std::max(to - delay, 0.0f);
    const int toLoop = LoopAt(toTime);
    CrossLoops(LoopAt(std::max(from - delay, 0.0f)), toLoop, jump);
    if (!alive_) return;
    RenderLoop(toLoop, toTime - static_cast<float>(toLoop) * duration, jump);
    if (!alive_) return;
    // Endless loops keep their position small, and so precise; an even number of loops
    // keeps Yoyo's direction.
    if (loops < 0 && toLoop >= 2) position_ -= static_cast<float>(toLoop - toLoop % 2) * duration;

    if (onUpdate) {
        onUpdate();
        if (!alive_) return;
    }
    if (to < total) {
        // Seeking back before the end arms onComplete again, so a child of a looping sequence can
        // fire it in the next loop too.
        completed_ = false;
        return;
    }
    if (completed_) return;
    completed_ = true;
    if (onComplete) onComplete();
}

void TweenCore::Complete() {
    // An endless tween with 1 s loops and no delay, killed at 2.4 s, gets 3 loops here; its total
    // is then finite and it ends at 3 s.
    if (loops < 0) loops = LoopAt(std::max(position_ - delay, 0.0f)) + 1;
    GoTo(TotalDuration(), true);
}

void TweenCore::Kill(bool complete) {
    if (!alive_) return;
    if (complete && !completed_) {
        Complete();
        if (!alive_) return;
    }
    alive_ = false;
    OnKill();
}

}  // namespace engine
