#pragma once
#include "engine/core/Component.h"

namespace thumpyard {

// A small worm that pops out of the ground. For now it stays up where it was placed; its
// pop-up and dive cycle arrives with the fight.
class Diglet : public engine::Component {
public:
    // Depth of a popped-up worm.
    static constexpr float FIRST_POS_Z = 3.0f;
};

}  // namespace thumpyard
