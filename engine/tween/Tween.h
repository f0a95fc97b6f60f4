#pragma once
#include <cstdint>
#include <functional>

#include "engine/tween/TweenCore.h"

namespace engine {

// A handle to a running tween or sequence, made by the TweenSystem. Tweens are pooled: once
// a tween finishes or is killed its handle goes stale (IsActive() is false) and every call on
// it does nothing, even after the pool has handed the record to a new tween. Options chain:
//
//   tweens.Scale(t, 1.2f, 0.3f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
//
// Timing options (delay, loops) belong to the sequence once a tween is in one.
class Tween {
public:
    Tween() = default;

    bool IsActive() const { return Live() != nullptr; }

    Tween& SetEase(Ease ease);
    // Seconds before the first loop, once.
    Tween& SetDelay(float seconds);
    // Plays `count` loops (-1 = forever); a count of 0 plays once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // True: driven by real time, so it plays on while the game is paused (timeScale 0).
    Tween& SetUpdate(bool unscaledTime);
    // Groups tweens for TweenSystem::KillAll; the helpers set their transform, renderer or value.
    Tween& SetTarget(const void* target);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is, or with `complete` first jumps to its end values and fires
    // OnComplete. A tween inside a sequence is killed with its sequence.
    void Kill(bool complete = false);

protected:
    explicit Tween(TweenCore& core) : core_(&core), generation_(core.Generation()) {}
    // The record while it still plays the tween this handle was made for, else null.
    TweenCore* Live() const;

private:
    friend class Sequence;
    friend class TweenSystem;

    // The live record if its timing may still change, else null (with a warning when nested).
    TweenCore* Timing() const;

    TweenCore* core_ = nullptr;
    uint32_t generation_ = 0;
};

}  // namespace engine
