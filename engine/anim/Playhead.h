#pragma once
#include <limits>

namespace engine {

enum class PlayheadStop {
    None,  // the time given was used up
    Mark,  // reached the mark asked for
    End,   // reached the end of the clip (every loop when looping, once otherwise)
};

// The play position in a clip that either loops or holds its last frame. Time stays within
// 0..duration however long it plays, so it keeps its precision.
//
// Advance stops at each mark and clip end on the way, so that callers raise events and
// completions in time order and can stop when a handler replaces the clip:
//
//   float left = dt;
//   while (PlayheadStop s = playhead.Advance(left, NextMark())) ...
class Playhead {
public:
    static constexpr float NO_MARK = std::numeric_limits<float>::infinity();

    // Starts over at time 0. A clip without length never loops.
    void Restart(float duration, bool loop);

    float Time() const { return time_; }
    float Duration() const { return duration_; }
    bool Loops() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop && duration_ > 0.0f; }
    // Played to the end at least once.
    bool ReachedEnd() const { return reachedEnd_; }

    // Moves on by up to `remaining` seconds, which it reduces by the time it used, and stops
    // at `mark` (seconds into the current loop, reached even with nothing remaining) or at
    // the clip end, whichever comes first.
    PlayheadStop Advance(float& remaining, float mark = NO_MARK);

private:
    float time_ = 0.0f;
    float duration_ = 0.0f;
    bool loop_ = false;
    bool reachedEnd_ = false;
};

}  // namespace engine
