#pragma once
#include "screens/Panel.h"

namespace thumpyard {

// The match HUD. The joystick, buttons and banners arrive with the HUD; the director's calls
// are already in place.
class GamePanel : public Panel {
public:
    void InitializeJoystick() {}
    void ComboIndicatorAnim(float /*comboValue*/) {}
    void GameOverIndicatorAnim() {}
};

}  // namespace thumpyard
