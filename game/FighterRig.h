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
// its line) just above the head as the head grows, and the score pop beside the name.
class FighterRig : public engine::Component {
public:
    Human* human = nullptr;
    engine::Transform* stun = nullptr;  // the stun stars, which circle while shown

    // Label height above the fighter's centre, per unit of head size, plus a fixed gap.
    static constexpr float LABEL_HEIGHT_PER_HEAD = 0.92f;
    static constexpr float LABEL_GAP = 0.42f;
    static constexpr float STUN_SPIN_DEGREES_PER_SECOND = 240.0f;
    // The score pop's left end: past the name's right end by the gap, and never nearer the
    // centre than this share of the head, so that it clears the head too.
    static constexpr float POP_GAP = 0.35f;
    static constexpr float POP_MIN_SIDE = 0.7f;

    void LateUpdate() override;

    // The hammer's state machine: "Constant" holds the swing pose's trail while striking.
    static std::shared_ptr<const engine::AnimatorController> HammerController();
};

}  // namespace thumpyard
