#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace thumpyard {

// Makes a button pulse while it is visible: it grows to scaleFactor times its laid-out scale
// and shrinks back, over and over, `speed` of scale per second. y follows x.
class ButtonAnim : public engine::Component {
public:
    float speed = 0.2f;
    float scaleFactor = 1.1f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    engine::Vector2 CurrentScale() const { return tempScale; }

private:
    engine::Vector2 initialScale{1.0f, 1.0f};
    engine::Vector2 endScale{1.1f, 1.1f};
    engine::Vector2 tempScale{1.0f, 1.0f};
    bool isActive = false;
    bool isRising = true;
};

}  // namespace thumpyard
