#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace thumpyard {

// Feeds the virtual axes "Horizontal" and "Vertical" from the desktop's inputs: the arrow
// keys, else a gamepad's left stick, else the mouse pointer (the fighter walks toward it while
// it is away from the fighter). Runs before the player controller reads the axes.
class DesktopSteering : public engine::Component {
public:
    // The pointer steers only when farther than this from the fighter's centre on screen.
    static constexpr float POINTER_DEAD_ZONE_PIXELS = 28.0f;

    void Update() override;

private:
    bool PointerSteering(float& h, float& v) const;
    engine::Vector2 lastMouse_{};
    bool mouseMoved_ = false;
};

}  // namespace thumpyard
