#pragma once
#include <memory>

#include "engine/core/Component.h"

namespace engine { class AnimatorController; }

namespace thumpyard {

class Human;

// Presentation of a fighter that no game rule owns: keeps the name label (and the crown on
// its line) just above the head as the head grows.
class FighterRig : public engine::Component {
public:
    Human* human = nullptr;

    // Label height above the fighter's centre, per unit of head size, plus a fixed gap.
    static constexpr float LABEL_HEIGHT_PER_HEAD = 0.92f;
    static constexpr float LABEL_GAP = 0.42f;

    void LateUpdate() override;

    // The hammer's state machine: "Constant" holds the swing pose's trail while striking.
    static std::shared_ptr<const engine::AnimatorController> HammerController();
};

}  // namespace thumpyard
