#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class Joystick; }

namespace thumpyard {

// The player's steering and buttons. Feeds the virtual axes "Horizontal" and "Vertical" from
// the on-screen joystick while it is held, else the arrow keys, else a gamepad's left stick,
// else the mouse pointer (the fighter walks toward it while it is away from the fighter), and
// presses the attack button (Space, left click, pad A) and the skill button (W, right click,
// pad B) of the player's fighter; clicks on the HUD's widgets are theirs. Runs before the
// player controller reads the axes.
class DesktopControls : public engine::Component {
public:
    // The pointer steers only when farther than this from the fighter's centre on screen.
    static constexpr float POINTER_DEAD_ZONE_PIXELS = 28.0f;

    void Update() override;

    // Off while something else (the autopilot) drives the player.
    bool steering = true;
    // The HUD's on-screen joystick: while it is held it steers, ahead of everything else.
    engine::Joystick* joystick = nullptr;

private:
    void PressButtons();
    bool PointerSteering(float& h, float& v) const;
    // A press that lands on a button or a field is that widget's, not a strike.
    bool PointerOnWidget() const;
    engine::Vector2 lastMouse_{};
    bool mouseMoved_ = false;
};

}  // namespace thumpyard
