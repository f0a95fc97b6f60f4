#pragma once
// Keeps its object (the camera rig, parent of the Camera) over a target, with exponential
// smoothing and an optional lead in the direction the target moves. Moves x and y only.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class FollowCamera : public Component {
public:
    Transform* target = nullptr;  // null: the rig stays where it is
    float damping = 0.15f;        // seconds to close ~63% of the gap; 0 snaps every frame
    float lookAhead = 0.0f;       // seconds of the target's velocity to lead by
    float lookAheadSmoothing = 0.3f;  // seconds; smooths the measured velocity

    void LateUpdate() override;
    // Jumps onto the target now (a new match, a respawn) and forgets its measured motion.
    void SnapToTarget();

private:
    Vector2 DesiredPosition() const;
    void MoveTo(Vector2 position);

    const Transform* measuredTarget_ = nullptr;
    Vector2 lastTargetPosition_{};
    Vector2 smoothedVelocity_{};
};

}  // namespace engine
