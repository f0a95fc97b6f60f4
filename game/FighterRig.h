#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AnimatorController;
class Transform;
}  // namespace engine

namespace thumpyard {

class Human;

// Presentation of a fighter that no game rule owns: keeps the name label (and the crown on
// its line) just above the head as the head grows.
class FighterRig : public engine::Component {
public:
    Human* human = nullptr;
    engine::Transform* stun = nullptr;  // the stun stars, which circle while shown

    // Label height above the fighter's centre, per unit of head size, plus a fixed gap.
    static constexpr float LABEL_HEIGHT_PER_HEAD = 0.92f;
    static constexpr float LABEL_GAP = 0.42f;
    static constexpr float STUN_SPIN_DEGREES_PER_SECOND = 240.0f;

    void LateUpdate() override;

    // The hammer's state machine: "Constant" holds the swing pose's trail while striking.
    static std::shared_ptr<const engine::AnimatorController> HammerController();
};

}  // namespace thumpyard
