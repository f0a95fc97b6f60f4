// The revive prompt: what the match just lost, the heart in its draining ring, Yes and No.

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/RevivePanel.h"
#include "screens/layout/Screens.h"

namespace thumpyard::layout {

namespace {

// The heart's parent, the ring's track and the ring all take this size and set no offsets of their
// own inside the parent, so they stay concentric. The hole is 200 wide, which leaves (260 - 200) /
// 2 = 30 units of ring showing on each side; changing the box alone changes that thickness.
constexpr Vector2 HEART_BOX{260, 260};
constexpr Vector2 STAT_CAPTION{260, 50};
constexpr Vector2 STAT_VALUE{260, 70};
// Puts the column centres at -270, 0 and 270. Labels 260 wide then leave 10 units between
// neighbours, and the outer edges reach 270 + 130 = 400, inside the card's half width of 450.
constexpr float STAT_SPACING = 270.0f;
constexpr float CAPTIONS_AT = 300.0f;  // from the card's bottom
// Sits 75 units under the captions, more than the 70 units of a value label's height, so the two
// rows do not overlap.
constexpr float VALUES_AT = 225.0f;

// Children name their parent by id, and the parents stand before them in the table. The ids are
// also the keys of the field table below, so a renamed widget has to change in both places. The
// action strings must match names in the actions that the scene supplies.
constexpr Widget REVIVE_PANEL[] = {
    {.id = "scrim", .kind = Kind::Plate, .style = "promptScrim", .placement = Placement::Fill},
    {.id = "card", .kind = Kind::Card, .size = {900, 860}, .style = "card", .popInFrom = 0.9f},
    {.id = "title", .parent = "card", .kind = Kind::Label, .anchor = TOP, .offset = {0, -40}, .size = {820, 90},
     .style = "promptTitle", .text = "Keep going?"},
    // The heart beats about its centre, inside the ring that drains around it.
    {.id = "heart", .parent = "card", .anchor = TOP, .offset = {0, -270}, .size = HEART_BOX, .pivot = CENTRE},
    {.id = "ringTrack", .parent = "heart", .kind = Kind::Plate, .size = HEART_BOX, .style = "reviveRingTrack"},
    {.id = "ring", .parent = "heart", .kind = Kind::Plate, .size = HEART_BOX, .style = "reviveRing"},
    {.id = "ringHole", .parent = "heart", .kind = Kind::Plate, .size = {200, 200}, .style = "reviveRingHole"},
    {.id = "heartIcon", .parent = "heart", .kind = Kind::Image, .size = {150, 150}, .style = "reviveHeart",
     .icon = Icon::Heart},
    {.id = "offer", .parent = "card", .kind = Kind::Label, .anchor = TOP, .offset = {0, -420}, .size = {820, 50},
     .style = "prompt", .text = "Watch a short ad to play on from here"},
    {.id = "scoreCaption", .parent = "card", .kind = Kind::Label, .anchor = BOTTOM,
     .offset = {-STAT_SPACING, CAPTIONS_AT}, .size = STAT_CAPTION, .style = "prompt", .text = "Score"},
    {.id = "scoreValue", .parent = "card", .kind = Kind::Label, .anchor = BOTTOM, .offset = {-STAT_SPACING, VALUES_AT},
     .size = STAT_VALUE, .style = "reviveValue", .text = "0"},
    {.id = "killsCaption", .parent = "card", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, CAPTIONS_AT},
     .size = STAT_CAPTION, .style = "prompt", .text = "Kills"},
    {.id = "killsValue", .parent = "card", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, VALUES_AT},
     .size = STAT_VALUE, .style = "reviveValue", .text = "0"},
    {.id = "comboCaption", .parent = "card", .kind = Kind::Label, .anchor = BOTTOM,
     .offset = {STAT_SPACING, CAPTIONS_AT}, .size = STAT_CAPTION, .style = "prompt", .text = "Best combo"},
    {.id = "comboValue", .parent = "card", .kind = Kind::Label, .anchor = BOTTOM, .offset = {STAT_SPACING, VALUES_AT},
     .size = STAT_VALUE, .style = "reviveValue", .text = "0"},
    {.id = "noButton", .parent = "card", .kind = Kind::Button, .anchor = BOTTOM, .offset = {-200, 40},
     .size = {320, 110}, .style = "noButton", .text = "No thanks", .action = "declineRevive"},
    {.id = "yesButton", .parent = "card", .kind = Kind::Button, .anchor = BOTTOM, .offset = {200, 40},
     .size = {320, 110}, .style = "yesButton", .text = "Revive", .action = "watchReviveAd"},
};

// The Yes button fills two fields, so reviveButton and defaultButton point at the same widget. The
// "heart" entry binds the parent, not the icon: scaling it carries the track, ring, hole and icon
// along. The track is not bound, so the panel reaches only the ring above it.
const FieldBinding<RevivePanel> REVIVE_PANEL_FIELDS[] = {
    {"heart", &RevivePanel::reviveHeartParent},
    {"ring", &RevivePanel::reviveHeartImage},
    {"scoreValue", &RevivePanel::reviveScoreText},
    {"killsValue", &RevivePanel::reviveKillText},
    {"comboValue", &RevivePanel::reviveComboText},
    {"yesButton", &RevivePanel::reviveButton},
    {"yesButton", &RevivePanel::defaultButton},
    {"noButton", &RevivePanel::backButton},
};

}  // namespace

void BuildRevivePanel(const LayoutContext& context, RevivePanel& panel) {
    Widgets widgets("RevivePanel", panel.GetObject());
    Build(context, widgets, REVIVE_PANEL);
    // Has to follow Build, since the binding looks up by id the widgets that Build has just made.
    BindFields(panel, widgets, REVIVE_PANEL_FIELDS);
}

}  // namespace thumpyard::layout
