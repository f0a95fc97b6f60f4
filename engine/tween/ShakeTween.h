#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class Transform;
class Random;

// Shakes a transform's local position about where it was when the shake started, and puts it
// back there at the end. The path is drawn when the shake starts: `vibrato` offsets, each
// `strength` long (shrinking towards the end with fadeOut), each turned about half a circle
// from the previous one, give or take `randomness` degrees; the transform moves straight
// from one offset to the next in equal steps of time.
class ShakeTween : public TweenCore {
public:
    ShakeTween();

    void Bind(Transform& transform, Random& random, float strength, int vibrato, float randomness, bool fadeOut);

protected:
    void OnStart() override;
    void Render(float fraction, bool jump) override;
    void OnRecycle() override;

private:
    static constexpr size_t PATH_RESERVE = 32;

    Transform* transform_ = nullptr;
    Random* random_ = nullptr;
    Vector3 origin_{};
    float strength_ = 0.0f;
    float randomness_ = 0.0f;  // degrees
    int vibrato_ = 1;
    bool fadeOut_ = true;
    std::vector<Vector2> path_;  // offsets from the origin; the first and the last are zero
};

}  // namespace engine
