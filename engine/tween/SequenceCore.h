#pragma once
#include <functional>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of tweens and callbacks that plays as one tween. Its children are driven by it
// alone: each frame the sequence seeks every child whose span it moves through, in time
// order (reverse order when a Yoyo loop plays backwards). Callbacks fire when the sequence
// plays forwards over their time; jumps (rewinds, Kill with complete) skip them.
class SequenceCore : public TweenCore {
public:
    SequenceCore();

    // False when `tween` cannot be taken: it is this sequence, dead, already in a sequence,
    // or already playing.
    bool Insert(float time, TweenCore& tween);
    bool Append(TweenCore& tween) { return Insert(duration, tween); }
    bool Join(TweenCore& tween) { return Insert(lastAddedAt_, tween); }
    void AppendInterval(float seconds);
    void AppendCallback(std::function<void()> callback);

protected:
    void Render(float fraction, bool jump) override;
    void OnKill() override;
    void OnRecycle() override;

private:
    struct Item {
        float start = 0.0f;           // seconds into the sequence
        TweenCore* tween = nullptr;   // null for a callback
        std::function<void()> callback;
    };
    // Sequence time before anything has played: items at time zero are still ahead.
    static constexpr float BEFORE_START = -1.0f;
    static constexpr size_t ITEM_RESERVE = 8;

    void Add(Item item);
    void PlayForward(float from, float to, bool jump);
    void PlayBackward(float from, float to, bool jump);

    std::vector<Item> items_;  // by start time; equal times keep the order they were added in
    float lastAddedAt_ = 0.0f;  // where Join puts its tween
    float time_ = BEFORE_START;  // sequence time last rendered
};

}  // namespace engine
