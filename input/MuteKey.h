#pragma once
#include "engine/core/Component.h"

namespace thumpyard {

// The key M mutes and unmutes the sound, in the menus and in the match; while a name is being
// typed, M is a letter of it.
class MuteKey : public engine::Component {
public:
    void Update() override;
};

}  // namespace thumpyard
