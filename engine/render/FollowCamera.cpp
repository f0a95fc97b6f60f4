/*
 * Moves its own object towards a target after the frame's updates, leading it by a velocity
 * measured from the target's successive positions. LateUpdate refreshes that measurement first,
 * because the desired position depends on it.
 */
#include "engine/render/FollowCamera.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Fraction of the remaining gap closed in `dt` by a first-order lag of time constant `tau`.
float SmoothingStep(float dt, float tau) { return tau > 0.0f ? 1.0f - std::exp(-dt / tau) : 1.0f; }
}  // namespace

void FollowCamera::LateUpdate() {
    if (!target) return;
    const float dt = GetScene().time.deltaTime;
    const Vector2 targetPosition = target->Position().XY();
    if (measuredTarget_ != target) {
        // A new target has no motion history yet.
        measuredTarget_ = target;
        smoothedVelocity_ = {};
    } else if (dt > 0.0f) {
        const Vector2 velocity = (targetPosition - lastTargetPosition_) / dt;
        smoothedVelocity_ = Vector2::Lerp(smoothedVelocity_, velocity, SmoothingStep(dt, lookAheadSmoothing));
    }
    // Stored even when dt is zero, so a move made while time stands still does not show up later
    // as a burst of velocity.
    lastTargetPosition_ = targetPosition;
    if (dt <= 0.0f && damping > 0.0f) return;
    const Vector2 current = GetTransform().Position().XY();
    // The exponential step makes the result independent of frame rate: with damping 0.15, one step
    // of 0.15 s leaves 37% of the gap to a fixed point, and two of 0.075 s leave 0.607 * 0.607,
    // also 37%.
    MoveTo(Vector2::Lerp(current, DesiredPosition(), SmoothingStep(dt, damping)));
}

void FollowCamera::SnapToTarget() {
    if (!target) return;
    measuredTarget_ = target;
    lastTargetPosition_ = target->Position().XY();
    smoothedVelocity_ = {};
    MoveTo(lastTargetPosition_);
}

Vector2 FollowCamera::DesiredPosition() const { return target->Position().XY() + smoothedVelocity_ * lookAhead; }

void FollowCamera::MoveTo(Vector2 position) {
    Transform& own = GetTransform();
    own.SetPosition({position, own.Position().z});
}

}  // namespace engine
