#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine { class Image; }

namespace thumpyard {

// The sprint bar around the HUD's skill button: fills as the sprint recharges, in the worn
// skin's bar colour, with the icon in its icon colour on the skin's own button plate.
class SprintBarView : public engine::Component {
public:
    engine::Image* bar = nullptr;
    engine::Image* icon = nullptr;
    engine::Image* plate = nullptr;
    engine::Image* lip = nullptr;
    void Update() override;

private:
    std::optional<engine::Color> shownFace_;
};

}  // namespace thumpyard
