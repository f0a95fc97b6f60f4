#pragma once
// The cross-promotion button of the menus, a records block of its own: the same button on the
// first-launch menu and on the dead panel.

#include "screens/layout/LayoutBuilder.h"

namespace thumpyard {
class Panel;
}

namespace thumpyard::layout {

// Adds the button to `panel`'s screen; it runs the action "openCrossPromotion".
void BuildCrossPromotionButton(const LayoutContext& context, Panel& panel);

}  // namespace thumpyard::layout
