/*
 * Forwards each option to the pooled record, but only while the handle still matches it. Live is
 * the check behind every call; Timing adds the rule that delay and loops are frozen once nested,
 * because the sequence has by then worked out its length from them. Setters on a stale handle do
 * nothing and still return the handle, so chains go on.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/core/Log.h"

namespace engine {

TweenCore* Tween::Live() const {
    // A recycled record may be alive again for another tween; only the generation tells the two
    // uses apart.
    return core_ && core_->IsAlive() && core_->Generation() == generation_ ? core_ : nullptr;
}

TweenCore* Tween::Timing() const {
    TweenCore* core = Live();
    if (core && core->IsNested()) {
        Log::Warning("Tween: the timing of a tween inside a sequence is fixed when it is added");
        return nullptr;
    }
    return core;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* core = Live()) core->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* core = Timing()) core->delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenCore* core = Timing()) {
        core->loops = count;
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenCore* core = Live()) core->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (TweenCore* core = Live()) core->target = target;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* core = Live()) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* core = Live()) core->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    TweenCore* core = Live();
    if (!core) return;
    if (core->IsNested()) {
        Log::Warning("Tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    core->Kill(complete);
}

}  // namespace engine
