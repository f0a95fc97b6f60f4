#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace thumpyard {

// Gives a screen's card a short springy entrance each time it is shown: it grows from
// `startScale` of its laid-out size to full size with a slight overshoot, in real time (menus
// may open while the game is paused).
class PopIn : public engine::Component {
public:
    static constexpr float DURATION = 0.22f;  // seconds
    float startScale = 0.9f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector2 laidOutScale{1.0f, 1.0f};
    engine::Tween entrance;
};

}  // namespace thumpyard
