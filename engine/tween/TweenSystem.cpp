/*
 * Keeps a pool of tween records and drives the live ones. The factory calls take a record of the
 * right kind through Acquire, fill it in and return a handle; AfterRoutines advances the top-level
 * records, then RecycleDead puts the dead ones back in the pool. A kill only marks a record dead
 * and its slot in live_ stays until that sweep, so loops by index hold even when callbacks kill or
 * make tweens. Records are held by pointer and do not move when live_ grows.
 */
#include "engine/tween/TweenSystem.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

std::unique_ptr<TweenCore> MakeRecord(TweenKind kind) {
    switch (kind) {
        case TweenKind::Value: return std::make_unique<ValueTween>();
        case TweenKind::Shake: return std::make_unique<ShakeTween>();
        case TweenKind::Sequence: return std::make_unique<SequenceCore>();
    }
    return nullptr;
}

}  // namespace

// The capacity is a starting size, not a limit: with 64, 64 value tweens and 16 of each other kind
// are made now, and Acquire makes more when a kind runs out.
TweenSystem::TweenSystem(size_t capacity) {
    live_.reserve(capacity);
    for (size_t kind = 0; kind < KIND_COUNT; ++kind) {
        // Value tweens are the common kind; shakes and sequences get a quarter of the pool.
        const size_t count = kind == static_cast<size_t>(TweenKind::Value) ? capacity : capacity / 4;
        idle_[kind].reserve(capacity);
        for (size_t i = 0; i < count; ++i) idle_[kind].push_back(MakeRecord(static_cast<TweenKind>(kind)));
    }
}

TweenSystem::~TweenSystem() = default;

TweenCore& TweenSystem::Acquire(TweenKind kind) {
    auto& idle = idle_[static_cast<size_t>(kind)];
    if (idle.empty()) {
        live_.push_back(MakeRecord(kind));
    } else {
        live_.push_back(std::move(idle.back()));
        idle.pop_back();
    }
    TweenCore& core = *live_.back();
    // A sequence starts out linear because its ease bends the time of the whole timeline, on top
    // of the easing its children have of their own.
    core.Activate(kind == TweenKind::Sequence ? Ease::Linear : defaultEase);
    return core;
}

void TweenSystem::AfterRoutines(float dt, float unscaledDt) {
    // Tweens made by callbacks during this pass land past `count` and wait for the next frame.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& core = *live_[i];
        // Nested records are moved by their sequence, so its choice of scaled or unscaled time
        // counts for them and their own does not. A tween killed by an earlier callback in this
        // pass is skipped.
        if (core.IsAlive() && !core.IsNested()) core.Advance(core.unscaled ? unscaledDt : dt);
    }
    RecycleDead();
}

void TweenSystem::RecycleDead() {
    size_t kept = 0;
    for (size_t i = 0; i < live_.size(); ++i) {
        std::unique_ptr<TweenCore>& core = live_[i];
        if (core->IsAlive()) {
            // Survivors close up in order: with A live, B dead and C live, C moves to slot 1 and
            // the resize leaves two.
            if (kept != i) live_[kept] = std::move(core);
            ++kept;
            continue;
        }
        // Resetting now also lets go of the callbacks, and what they captured, while the record
        // waits idle.
        core->Recycle();
        idle_[static_cast<size_t>(core->Kind())].push_back(std::move(core));
    }
    live_.resize(kept);
}

template <class T>
Tween TweenSystem::MakeTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
                             const void* target) {
    // The cast holds because MakeRecord picks the class by kind and idle_ has a separate list for
    // each kind.
    auto& core = static_cast<ValueTween&>(Acquire(TweenKind::Value));
    core.Bind<T>(std::move(getter), std::move(setter), endValue);
    core.duration = duration;
    core.target = target;
    return Tween(core);
}

Tween TweenSystem::To(std::function<float()> getter, std::function<void(float)> setter, float endValue,
                      float duration) {
    return MakeTween<float>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

Tween TweenSystem::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                      float duration) {
    return MakeTween<Vector2>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

Tween TweenSystem::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                      float duration) {
    return MakeTween<Vector3>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

Tween TweenSystem::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue,
                      float duration) {
    return MakeTween<Color>(std::move(getter), std::move(setter), endValue, duration, nullptr);
}

Tween TweenSystem::Position(Transform& transform, Vector3 endValue, float duration) {
    // The lambdas hold a bare pointer, as in the helpers below, so the transform must outlive the
    // tween. It is also the target, so KillAll with its address ends the tween unless that is
    // nested.
    Transform* t = &transform;
    return MakeTween<Vector3>([t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, endValue,
                              duration, t);
}

Tween TweenSystem::LocalPosition(Transform& transform, Vector3 endValue, float duration) {
    Transform* t = &transform;
    return MakeTween<Vector3>([t] { return t->LocalPosition(); }, [t](Vector3 v) { t->SetLocalPosition(v); }, endValue,
                              duration, t);
}

Tween TweenSystem::Scale(Transform& transform, Vector3 endValue, float duration) {
    Transform* t = &transform;
    return MakeTween<Vector3>([t] { return t->LocalScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, endValue,
                              duration, t);
}

Tween TweenSystem::Scale(Transform& transform, float endValue, float duration) {
    return Scale(transform, Vector3{endValue, endValue, endValue}, duration);
}

Tween TweenSystem::Rotation(Transform& transform, float endDegrees, float duration) {
    Transform* t = &transform;
    return MakeTween<float>([t] { return t->Rotation(); }, [t](float v) { t->SetRotation(v); }, endDegrees,
                            duration, t);
}

Tween TweenSystem::ColorTo(Renderer& renderer, Color endValue, float duration) {
    Renderer* r = &renderer;
    return MakeTween<Color>([r] { return r->color; }, [r](Color c) { r->color = c; }, endValue, duration, r);
}

Tween TweenSystem::Fade(Renderer& renderer, float endAlpha, float duration) {
    Renderer* r = &renderer;
    return MakeTween<float>([r] { return r->color.a; }, [r](float a) { r->color.a = a; }, endAlpha, duration, r);
}

Tween TweenSystem::Float(float& value, float endValue, float duration) {
    float* v = &value;
    return MakeTween<float>([v] { return *v; }, [v](float x) { *v = x; }, endValue, duration, v);
}

Tween TweenSystem::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                 float randomness, bool fadeOut) {
    auto& core = static_cast<ShakeTween&>(Acquire(TweenKind::Shake));
    core.Bind(transform, transform.GetObject().GetScene().random, strength, vibrato, randomness, fadeOut);
    core.duration = duration;
    core.target = &transform;
    return Tween(core);
}

// Until something is added the sequence has no length, and its first update would complete and
// kill it.
Sequence TweenSystem::CreateSequence() { return Sequence(static_cast<SequenceCore&>(Acquire(TweenKind::Sequence))); }

int TweenSystem::KillAll(const void* target, bool complete) {
    int killed = 0;
    // Completing may run callbacks that make tweens; those are not this call's business.
    const size_t count = live_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore& core = *live_[i];
        // A tween in a sequence is passed over even when its target matches; the sequence's own
        // target decides. A null `target` matches top-level tweens that have none, such as those
        // from To.
        if (!core.IsAlive() || core.IsNested() || core.target != target) continue;
        core.Kill(complete);
        ++killed;
    }
    return killed;
}

size_t TweenSystem::ActiveCount() const {
    size_t count = 0;
    // Nested tweens count too: a sequence of two tweens adds three.
    for (const auto& core : live_)
        if (core->IsAlive()) ++count;
    return count;
}

}  // namespace engine
