/*
 * Slows game time and shakes the camera for a moment on a kill. OnKill arms two independent
 * countdowns, Update runs them down on unscaled time, and each ends by putting back what OnKill
 * saved: the time scale or the camera's local position. OnDisable ends both early, so neither
 * outlasts the component.
 */
#include "game/KillFeel.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace thumpyard {

namespace {
// Two unrelated wobbles, so that the camera does not shake along a line.
constexpr float WOBBLE_X = 71.0f;  // radians per second
constexpr float WOBBLE_Y = 53.0f;
}  // namespace

engine::Vector2 KillFeel::ShakeOffset(float elapsed) {
    const float left = std::max(0.0f, 1.0f - elapsed / SHAKE_SECONDS);
    const float amplitude = SHAKE_AMPLITUDE * left * left;
    return {amplitude * std::sin(elapsed * WOBBLE_X), amplitude * std::cos(elapsed * WOBBLE_Y)};
}

void KillFeel::OnKill() {
    engine::Time& time = GetScene().time;
    // A kill during a pause or shake only restarts its countdown; saving again would record 0.05
    // as the normal scale, or a shaken spot as the resting place.
    if (!IsPausing()) timeScaleBefore = time.timeScale;
    time.timeScale = PAUSE_TIME_SCALE;
    pauseLeft = PAUSE_SECONDS;
    if (shaken && !IsShaking()) restingPlace = shaken->LocalPosition();
    shakeLeft = SHAKE_SECONDS;
}

void KillFeel::Update() {
    const float dt = GetScene().time.unscaledDeltaTime;
    if (IsPausing()) {
        pauseLeft -= dt;
        if (pauseLeft <= 0.0f) EndPause();
    }
    if (!IsShaking() || !shaken) return;
    shakeLeft -= dt;
    if (shakeLeft <= 0.0f) return EndShake();
    const engine::Vector2 offset = ShakeOffset(SHAKE_SECONDS - shakeLeft);
    shaken->SetLocalPosition(restingPlace + engine::Vector3{offset.x, offset.y, 0.0f});
}

void KillFeel::OnDisable() {
    if (IsPausing()) EndPause();
    if (IsShaking()) EndShake();
}

void KillFeel::EndPause() {
    pauseLeft = 0.0f;
    GetScene().time.timeScale = timeScaleBefore;
}

void KillFeel::EndShake() {
    shakeLeft = 0.0f;
    if (shaken) shaken->SetLocalPosition(restingPlace);
}

}  // namespace thumpyard
