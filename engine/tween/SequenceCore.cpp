/*
 * Turns one eased fraction into a time on a sorted timeline and seeks the child tweens to it.
 * Adding a tween stretches the duration if needed and remembers its start for Join; Render
 * compares the new time with the last one and plays the items between them forwards or backwards.
 * Children stay alive after they finish, so a looping sequence can rewind them, and OnKill ends
 * them with the sequence.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <utility>

#include "engine/core/Math.h"

namespace engine {

SequenceCore::SequenceCore() : TweenCore(TweenKind::Sequence) { items_.reserve(ITEM_RESERVE); }

bool SequenceCore::Insert(float time, TweenCore& tween) {
    if (&tween == this || !tween.IsAlive() || tween.IsNested() || tween.HasStarted()) return false;
    // Nesting comes first because it cuts endless loops to one, which keeps the total below
    // finite. A 2 s tween with a 0.5 s delay, inserted at 1 s, makes the sequence at least 3.5 s
    // long.
    tween.MakeNested();
    time = std::max(time, 0.0f);
    duration = std::max(duration, time + tween.TotalDuration());
    Add({time, &tween, {}});
    return true;
}

void SequenceCore::AppendInterval(float seconds) {
    lastAddedAt_ = duration;
    duration += std::max(seconds, 0.0f);
}

void SequenceCore::AppendCallback(std::function<void()> callback) { Add({duration, nullptr, std::move(callback)}); }

void SequenceCore::Add(Item item) {
    lastAddedAt_ = item.start;
    const auto at = std::upper_bound(items_.begin(), items_.end(), item.start,
                                     [](float start, const Item& i) { return start < i.start; });
    items_.insert(at, std::move(item));
}

void SequenceCore::Render(float fraction, bool jump) {
    const float to = Clamp01(fraction) * duration;
    const float from = time_;
    time_ = to;
    if (to > from) PlayForward(from, to, jump);
    else if (to < from) PlayBackward(from, to, jump);
    // A Restart loop rewinds by jumping to zero; the next loop plays the items at zero again.
    if (jump && to <= 0.0f) time_ = BEFORE_START;
}

void SequenceCore::PlayForward(float from, float to, bool jump) {
    for (size_t i = 0; i < items_.size() && IsAlive(); ++i) {
        const Item& item = items_[i];
        if (item.start > to) break;
        if (item.tween) {
            if (item.start + item.tween->TotalDuration() > from) item.tween->GoTo(to - item.start, jump);
        } else if (!jump && item.start > from) {
            // The span leaves out `from` and includes `to`: a callback at 0.5 s fires on the step
            // from 0.4 to 0.5 and not again on the next.
            item.callback();
        }
    }
}

void SequenceCore::PlayBackward(float from, float to, bool jump) {
    for (size_t i = items_.size(); i-- > 0 && IsAlive();) {
        const Item& item = items_[i];
        if (!item.tween || item.start >= from) continue;
        if (item.start + item.tween->TotalDuration() > to) item.tween->GoTo(to - item.start, jump);
    }
}

void SequenceCore::OnKill() {
    for (const Item& item : items_)
        if (item.tween) item.tween->Kill(false);
}

void SequenceCore::OnRecycle() {
    items_.clear();
    lastAddedAt_ = 0.0f;
    time_ = BEFORE_START;
}

}  // namespace engine
