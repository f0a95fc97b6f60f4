/*
 * Moves a play position through a clip one stop at a time, leaving unused time in `remaining` for
 * the caller's next Advance.
 */
#include "engine/anim/Playhead.h"

#include <algorithm>

namespace engine {

void Playhead::Restart(float duration, bool loop) {
    duration_ = std::max(duration, 0.0f);
    loop_ = loop && duration_ > 0.0f;
    time_ = 0.0f;
    reachedEnd_ = false;
}

PlayheadStop Playhead::Advance(float& remaining, float mark) {
    const float target = time_ + remaining;
    // A mark at the current time counts as reached, so the caller must move to its next mark
    // before calling again.
    if (mark >= time_ && mark <= duration_ && target >= mark) {
        remaining = target - mark;
        time_ = mark;
        return PlayheadStop::Mark;
    }
    if (target < duration_) {
        time_ = target;
        remaining = 0.0f;
        return PlayheadStop::None;
    }
    if (!loop_) {
        // A clip that does not loop holds its last frame and ends once.
        time_ = duration_;
        remaining = 0.0f;
        if (reachedEnd_) return PlayheadStop::None;
        reachedEnd_ = true;
        return PlayheadStop::End;
    }
    // From 0.9 in a clip of 1.0, 0.3 remaining becomes 0.2, to be played from 0.
    remaining = target - duration_;
    time_ = 0.0f;
    reachedEnd_ = true;
    return PlayheadStop::End;
}

}  // namespace engine
