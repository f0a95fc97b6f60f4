#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Renderer;
class Transform;

// Makes, drives and recycles the scene's tweens. Added with scene.AddSystem<TweenSystem>();
// every live top-level tween advances in the frame's tween phase, after the routines, by the
// scaled frame time (or the real one for SetUpdate(true) tweens). Tweens created during the
// phase start advancing the next frame.
//
// Records are pooled: in steady state making a tween takes no heap memory beyond what a
// std::function needs for captures larger than its small buffer (the helpers capture one
// pointer). A tween's start value is read when it starts playing, after its delay.
//
// The helpers hold references: kill the tweens of a transform or renderer (KillAll with it
// as target) before destroying it.
class TweenSystem : public SceneSystem {
public:
    static constexpr size_t DEFAULT_CAPACITY = 128;

    explicit TweenSystem(size_t capacity = DEFAULT_CAPACITY);
    ~TweenSystem() override;

    // Ease of new tweens; sequences start Linear.
    Ease defaultEase = Ease::OutQuad;

    void AfterRoutines(float dt, float unscaledDt) override;

    Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration);
    Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);

    // World position.
    Tween Position(Transform& transform, Vector3 endValue, float duration);
    Tween LocalPosition(Transform& transform, Vector3 endValue, float duration);
    Tween Scale(Transform& transform, Vector3 endValue, float duration);
    Tween Scale(Transform& transform, float endValue, float duration);
    // World rotation, degrees counter-clockwise; not wrapped, so 0 -> 360 turns once.
    Tween Rotation(Transform& transform, float endDegrees, float duration);
    Tween ColorTo(Renderer& renderer, Color endValue, float duration);
    Tween Fade(Renderer& renderer, float endAlpha, float duration);
    Tween Float(float& value, float endValue, float duration);
    // Shakes the local position about where it is when the shake starts and ends back there;
    // `vibrato` direction changes over the whole duration, each offset up to `strength`
    // world units (shrinking with fadeOut), turned by up to `randomness` degrees from the
    // opposite of the previous one. Draws from the scene's Random of the transform.
    Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                        float randomness = 90.0f, bool fadeOut = true);

    Sequence CreateSequence();

    // Kills the top-level tweens and sequences whose target is `target`; returns how many.
    int KillAll(const void* target, bool complete = false);
    // Tweens and sequences playing, the ones inside sequences included.
    size_t ActiveCount() const;

private:
    static constexpr size_t KIND_COUNT = 3;

    TweenCore& Acquire(TweenKind kind);
    template <class T>
    Tween MakeTween(std::function<T()> getter, std::function<void(T)> setter, T endValue, float duration,
                    const void* target);
    void RecycleDead();

    // Live records, top level and nested, in the order they were made.
    std::vector<std::unique_ptr<TweenCore>> live_;
    std::array<std::vector<std::unique_ptr<TweenCore>>, KIND_COUNT> idle_;
};

}  // namespace engine
