#pragma once
// The menus' sound button: a speaker, crossed out while the sound is muted, whether the button
// or the key M muted it. A click mutes or unmutes.

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Shape.h"

namespace engine { class Image; }

namespace thumpyard {

class MuteButton : public engine::Component {
public:
    engine::Image* icon = nullptr;
    std::vector<engine::Shape> audibleShapes;
    std::vector<engine::Shape> mutedShapes;
    // Played as the sound comes back on, so that the player hears that it did; -1 for none.
    int unmutedSound = -1;
    float unmutedGain = 1.0f;

    void Toggle();
    void Update() override;

private:
    std::optional<bool> shownMuted_;
};

}  // namespace thumpyard
