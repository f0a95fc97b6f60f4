#pragma once
#include "engine/core/Component.h"

namespace thumpyard {

// A mole that burrows under the field and surfaces to be struck. For now it rests where its
// pool placed it, with its hole and warning sign showing; the burrowing cycle arrives with the
// fight.
class Mole : public engine::Component {
public:
    bool isStopped = false;
    int hitCount = 0;

    void OnEnable() override { isStopped = false; }
};

}  // namespace thumpyard
