#pragma once
#include <functional>
#include <utility>
#include <variant>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// What a value tween moves: read once when it starts, written on every render.
template <class T>
struct TweenChannel {
    std::function<T()> getter;
    std::function<void(T)> setter;
    T start{};
    T end{};
};

// Moves a float, Vector2, Vector3 or Color from its value at the start (after the delay)
// to an end value.
class ValueTween : public TweenCore {
public:
    ValueTween() : TweenCore(TweenKind::Value) {}

    template <class T>
    void Bind(std::function<T()> getter, std::function<void(T)> setter, T endValue) {
        channel_ = TweenChannel<T>{std::move(getter), std::move(setter), T{}, endValue};
    }

protected:
    void OnStart() override;
    void Render(float fraction, bool jump) override;
    void OnRecycle() override;

private:
    std::variant<TweenChannel<float>, TweenChannel<Vector2>, TweenChannel<Vector3>, TweenChannel<Color>> channel_;
};

}  // namespace engine
