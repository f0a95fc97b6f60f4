#pragma once
// The menus' sound button shows a speaker, crossed out while the sound is muted, whether the
// button or the key M muted it. What a click does is the "toggleMute" action of the scene.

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
    void Update() override;

private:
    std::optional<bool> shownMuted_;
};

}  // namespace thumpyard
