#include "screens/layout/CrossPromotionLayout.h"

#include "engine/ui/RawImage.h"
#include "screens/CrossPromotionButton.h"
#include "screens/Panel.h"

namespace thumpyard::layout {

namespace {

constexpr Vector2 SIZE{220, 220};
// The laid-out place is the hidden one, off the left edge; the button slides in from there.
constexpr Vector2 HIDDEN{-SIZE.x - 60, 40};
constexpr float ICON_INSET = 14.0f;

constexpr Widget CROSS_PROMOTION[] = {
    {.id = "crossPromotionButton", .kind = Kind::Button, .anchor = LEFT, .offset = HIDDEN, .size = SIZE,
     .style = "crossPromotionButton", .action = "openCrossPromotion"},
    {.id = "crossPromotionIcon", .parent = "crossPromotionButton", .kind = Kind::Box,
     .size = {-2 * ICON_INSET, -2 * ICON_INSET}, .placement = Placement::Fill},
};

}  // namespace

void BuildCrossPromotionButton(const LayoutContext& context, Panel& panel) {
    Widgets widgets(panel.GetObject().name + ".CrossPromotion", panel.GetObject());
    Build(context, widgets, CROSS_PROMOTION);
    widgets.Object("crossPromotionIcon").AddComponent<engine::RawImage>().raycastTarget = false;
    // Last: it finds the icon when it wakes.
    widgets.Object("crossPromotionButton").AddComponent<CrossPromotionButton>();
}

}  // namespace thumpyard::layout
