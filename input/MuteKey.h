#pragma once
#include "engine/core/Component.h"

namespace thumpyard {

// The key M mutes and unmutes the sound, in the menus and in the match; - and [ turn the
// volume down a step, + (=) and ] up (the keypad's - and + too). While a name is being typed,
// they are characters of it.
class MuteKey : public engine::Component {
public:
    void Update() override;
};

}  // namespace thumpyard
