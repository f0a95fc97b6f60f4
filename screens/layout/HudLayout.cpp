// The match HUD: the stick, the attack and sprint buttons, the screenshot button, the banners,
// and the boards over them.

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GamePanel.h"
#include "screens/layout/Screens.h"

namespace thumpyard::layout {

namespace {

// The sprint button's bottom right corner, counted from the same corner of the controls. The pie
// behind the button starts from this value too, so a change here moves the two together.
constexpr Vector2 SKILL_BUTTON_AT{-EDGE - 290, EDGE + 10};
// This is the whole growth in width and height, so half of it, 13 units, shows on each side. The
// pie is placed by its bottom right corner, so its record also moves that corner 13 right and 13
// down; otherwise the extra would stick out at the left and the top alone.
constexpr Vector2 SPRINT_BAR_MARGIN{26, 26};  // the pie shows this much around the button
// The hints are placed by their bottom edge, 56 below the button's. At 44 tall a hint therefore
// starts 12 below the button, which clears the 10 units of lip; a taller hint needs a larger
// offset.
constexpr Vector2 KEY_HINT{220, 44};

// The button sizes are the HUD's tuning (the tutorial grows them from there).
std::vector<Widget> HudTable(const GameConfig::Hud& tuning) {
    // Both buttons are square, with one config number for the side. The sizes are known only at
    // run time, which is why this table is built by a function while the boards' table is a
    // constant.
    const Vector2 attack{tuning.attackButtonSize, tuning.attackButtonSize};
    const Vector2 skill{tuning.skillButtonSize, tuning.skillButtonSize};
    // The order of the records matters twice: a parent must stand before its children, and a later
    // sibling is drawn over an earlier one. So sprintBar comes before skillButton to lie beneath
    // it, and gameOverShade comes before the two game-over labels so that it does not dim them.
    return {
        // The controls, hidden together at the match's end.
        {.id = "controls", .placement = Placement::Fill},
        // A touch zone in the lower left where a press places the stick.
        {.id = "joystickZone", .parent = "controls", .kind = Kind::Plate, .anchor = BOTTOM_LEFT, .size = {440, 420}, .style = "touchZone"},
        {.id = "joystickBase", .parent = "joystickZone", .kind = Kind::Plate, .offset = {-20, -30}, .size = {250, 250},
         .style = "stickBase"},
        {.id = "ring", .parent = "joystickBase", .kind = Kind::Image, .style = "stickRing", .icon = Icon::JoystickRing,
         .placement = Placement::Fill},
        {.id = "joystickHandle", .parent = "joystickBase", .kind = Kind::Plate, .size = {110, 110},
         .style = "stickHandle"},
        {.id = "attackButton", .parent = "controls", .kind = Kind::Button, .anchor = BOTTOM_RIGHT, .offset = {-EDGE - 20, EDGE + 30},
         .size = attack, .style = "roundRed", .action = "attack", .icon = Icon::Hammer},
        {.id = "attackKey", .parent = "attackButton", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, -56},
         .size = KEY_HINT, .style = "keyHint", .text = "Space"},
        // A pie behind the sprint button that fills as the sprint recharges.
        {.id = "sprintBar", .parent = "controls", .kind = Kind::Plate, .anchor = BOTTOM_RIGHT,
         .offset = SKILL_BUTTON_AT + Vector2{SPRINT_BAR_MARGIN.x / 2, -SPRINT_BAR_MARGIN.y / 2},
         .size = skill + SPRINT_BAR_MARGIN, .style = "sprintBar"},
        {.id = "skillButton", .parent = "controls", .kind = Kind::Button, .anchor = BOTTOM_RIGHT, .offset = SKILL_BUTTON_AT, .size = skill,
         .style = "roundInk", .action = "sprint"},
        {.id = "skillIcon", .parent = "skillButton", .kind = Kind::Image, .style = "icon", .icon = Icon::Bolt,
         .placement = Placement::Fill},
        {.id = "skillKey", .parent = "skillButton", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, -56},
         .size = KEY_HINT, .style = "keyHint", .text = "W"},
        // Pops up over the sprint button when a sprint starts.
        {.id = "skillText", .parent = "skillButton", .kind = Kind::Label, .anchor = TOP, .offset = {0, 24},
         .size = {260, 80}, .style = "sprintPop", .text = "SPRINT!", .active = false, .pivot = BOTTOM,
         .popInFrom = 0.4f},
        // Parked off the right edge; the panel slides it in during a match.
        {.id = "screenshotButton", .parent = "controls", .kind = Kind::Button, .anchor = {1, 0.62f}, .offset = {40 + 140, 0},
         .size = {140, 140}, .style = "roundPurple", .action = "screenshot", .icon = Icon::Camera,
         .pivot = Vector2{1, 0.5f}},
        {.id = "comboBanner", .kind = Kind::Label, .anchor = {0.5f, 0.74f}, .size = {1200, 200}, .style = "comboBanner",
         .active = false},
        // Dims the arena behind the game-over banner.
        {.id = "gameOverShade", .kind = Kind::Plate, .style = "gameOverShade", .active = false,
         .placement = Placement::Fill},
        {.id = "gameOverBanner", .kind = Kind::Label, .anchor = {0.5f, 0.56f}, .size = {1600, 260},
         .style = "gameOverBanner", .text = "GAME OVER", .active = false},
        // Who struck the player down, under the banner: above the shade, where it reads.
        {.id = "gameOverKiller", .kind = Kind::Label, .anchor = {0.5f, 0.42f}, .size = {1400, 90},
         .style = "gameOverKiller", .active = false},
        {.id = "screenshotFlash", .kind = Kind::Plate, .style = "flash", .active = false, .placement = Placement::Fill},
        // Under the picture's boards' feet: the game's name at the bottom of the shot.
        {.id = "screenshotTitle", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, 40}, .size = {1000, 120},
         .style = "screenshotTitle", .text = "THUMPYARD", .active = false},
        // The picture just taken, in a white frame, flying off the screen.
        {.id = "screenshotThumbnail", .kind = Kind::Plate, .anchor = BOTTOM_LEFT, .size = {864, 1080},
         .style = "skinPicture", .active = false},
        {.id = "screenshotThumbnailPicture", .parent = "screenshotThumbnail", .size = {-24, -24},
         .placement = Placement::Fill},
    };
}

// An id may be listed more than once, because the type of the field decides what is fetched: the
// object itself for an Object pointer, otherwise the component of that type. An id that was not
// built, or a widget lacking the component, throws a LayoutError when the fields are bound.
const FieldBinding<GamePanel> HUD_FIELDS[] = {
    {"controls", &GamePanel::controls},
    {"gameOverShade", &GamePanel::gameOverShade},
    {"joystickZone", &GamePanel::joystick},
    {"attackButton", &GamePanel::attackButton},
    {"attackButton", &GamePanel::attackButtonRectTransform},
    {"skillButton", &GamePanel::skillButtonObject},
    {"skillButton", &GamePanel::skillButtonRectTransform},
    {"screenshotButton", &GamePanel::takeScreenshotButtonComponent},
    {"screenshotButton", &GamePanel::takeScreenshotButton},
    {"comboBanner", &GamePanel::comboIndicatorText},
    {"gameOverBanner", &GamePanel::gameOverIndicatorText},
    {"gameOverKiller", &GamePanel::gameOverKillerText},
    {"screenshotFlash", &GamePanel::screenshotFlashImage},
    {"screenshotTitle", &GamePanel::screenshotTitleObject},
    {"screenshotThumbnail", &GamePanel::tempScreenshotParent},
};

// Also the step from one row to the next. The leaderboard is 4 * 52 + 24 = 232 tall and its rows
// start at 12, 64, 116 and 168, so the last one ends at 220 and leaves 12 below, as above the
// first.
constexpr float ROW_HEIGHT = 52.0f;
// The row, its highlight and the name column take their widths from this one; the score column
// keeps its own.
constexpr float BOARD_WIDTH = 420.0f;
// The gap between each board and its top corner of the screen, both sideways and downward.
constexpr float BOARD_MARGIN = 24.0f;
constexpr Vector2 ROW{BOARD_WIDTH, ROW_HEIGHT};
// Smaller than the row, 404 by 46, so that highlights of neighbouring rows would still have 6
// units between them.
constexpr Vector2 ROW_HIGHLIGHT{BOARD_WIDTH - 16, ROW_HEIGHT - 6};
constexpr Vector2 ROW_SCORE{140, ROW_HEIGHT};
// 420 - 180 = 240 wide. A wider board gives the extra room to the name, while the score stays at
// 140.
constexpr Vector2 ROW_NAME{BOARD_WIDTH - 180, ROW_HEIGHT};
// The width of this box does not decide where the value goes: that follows the measured text.
// Captions start 206 apart, at 24, 230 and 436, so a caption's text can be up to 206 - 14 - 70 =
// 122 wide before its value box runs into the next caption.
constexpr Vector2 BOARD_CAPTION{130, ROW_HEIGHT};
// The last value must also fit the 640-wide board: 640 - 436 - 14 - 70 leaves 120 for the text of
// the third caption.
constexpr Vector2 BOARD_VALUE{70, ROW_HEIGHT};
constexpr float VALUE_GAP = 14.0f;  // from the end of a caption to its value

// The leaderboard's rows (the director writes them in order: highlight, score, name) and the
// player's board, a caption and its value for each of kills, time and combo.
constexpr Widget MATCH_BOARDS[] = {
    {.id = "leaderBoard", .kind = Kind::Plate, .anchor = TOP_RIGHT, .offset = {-BOARD_MARGIN, -BOARD_MARGIN},
     .size = {BOARD_WIDTH, ROW_HEIGHT * 4 + 24}, .style = "board"},
    {.id = "row1", .parent = "leaderBoard", .anchor = TOP_LEFT, .offset = {0, -12}, .size = ROW},
    {.id = "row1Highlight", .parent = "row1", .kind = Kind::Plate, .size = ROW_HIGHLIGHT, .style = "rowHighlight",
     .active = false},
    {.id = "row1Score", .parent = "row1", .kind = Kind::Label, .anchor = RIGHT, .offset = {-22, 0}, .size = ROW_SCORE,
     .style = "boardScore"},
    {.id = "row1Name", .parent = "row1", .kind = Kind::Label, .anchor = LEFT, .offset = {22, 0}, .size = ROW_NAME,
     .style = "boardText"},
    {.id = "row2", .parent = "leaderBoard", .anchor = TOP_LEFT, .offset = {0, -12 - ROW_HEIGHT}, .size = ROW},
    {.id = "row2Highlight", .parent = "row2", .kind = Kind::Plate, .size = ROW_HIGHLIGHT, .style = "rowHighlight",
     .active = false},
    {.id = "row2Score", .parent = "row2", .kind = Kind::Label, .anchor = RIGHT, .offset = {-22, 0}, .size = ROW_SCORE,
     .style = "boardScore"},
    {.id = "row2Name", .parent = "row2", .kind = Kind::Label, .anchor = LEFT, .offset = {22, 0}, .size = ROW_NAME,
     .style = "boardText"},
    {.id = "row3", .parent = "leaderBoard", .anchor = TOP_LEFT, .offset = {0, -12 - ROW_HEIGHT * 2}, .size = ROW},
    {.id = "row3Highlight", .parent = "row3", .kind = Kind::Plate, .size = ROW_HIGHLIGHT, .style = "rowHighlight",
     .active = false},
    {.id = "row3Score", .parent = "row3", .kind = Kind::Label, .anchor = RIGHT, .offset = {-22, 0}, .size = ROW_SCORE,
     .style = "boardScore"},
    {.id = "row3Name", .parent = "row3", .kind = Kind::Label, .anchor = LEFT, .offset = {22, 0}, .size = ROW_NAME,
     .style = "boardText"},
    {.id = "row4", .parent = "leaderBoard", .anchor = TOP_LEFT, .offset = {0, -12 - ROW_HEIGHT * 3}, .size = ROW},
    {.id = "row4Highlight", .parent = "row4", .kind = Kind::Plate, .size = ROW_HIGHLIGHT, .style = "rowHighlight",
     .active = false},
    {.id = "row4Score", .parent = "row4", .kind = Kind::Label, .anchor = RIGHT, .offset = {-22, 0}, .size = ROW_SCORE,
     .style = "boardScore"},
    {.id = "row4Name", .parent = "row4", .kind = Kind::Label, .anchor = LEFT, .offset = {22, 0}, .size = ROW_NAME,
     .style = "boardText"},
    {.id = "playerBoard", .kind = Kind::Plate, .anchor = TOP_LEFT, .offset = {BOARD_MARGIN, -BOARD_MARGIN},
     .size = {640, ROW_HEIGHT}, .style = "board"},
    {.id = "killsCaption", .parent = "playerBoard", .kind = Kind::Label, .anchor = LEFT, .offset = {24, 0},
     .size = BOARD_CAPTION, .style = "boardText", .text = "Kills"},
    {.id = "killsValue", .parent = "playerBoard", .kind = Kind::Label, .anchor = LEFT, .offset = {VALUE_GAP, 0},
     .size = BOARD_VALUE, .style = "boardValue", .text = "0", .after = "killsCaption"},
    {.id = "timeCaption", .parent = "playerBoard", .kind = Kind::Label, .anchor = LEFT, .offset = {24 + 206, 0},
     .size = BOARD_CAPTION, .style = "boardText", .text = "Time"},
    {.id = "timeValue", .parent = "playerBoard", .kind = Kind::Label, .anchor = LEFT, .offset = {VALUE_GAP, 0},
     .size = BOARD_VALUE, .style = "boardValue", .text = "0", .after = "timeCaption"},
    {.id = "comboCaption", .parent = "playerBoard", .kind = Kind::Label, .anchor = LEFT, .offset = {24 + 206 * 2, 0},
     .size = BOARD_CAPTION, .style = "boardText", .text = "Combo"},
    {.id = "comboValue", .parent = "playerBoard", .kind = Kind::Label, .anchor = LEFT, .offset = {VALUE_GAP, 0},
     .size = BOARD_VALUE, .style = "boardValue", .text = "0", .after = "comboCaption"},
};

// Just the two boards become fields of the panel. The value labels are handed back by
// BuildMatchBoards instead.
const FieldBinding<GamePanel> BOARD_FIELDS[] = {
    {"leaderBoard", &GamePanel::leaderBoard},
    {"playerBoard", &GamePanel::playerBoard},
};

// Copies the config into the panel and touches no widget, so it can run before the table is built.
// The default sizes come from the same numbers as HudTable's, and the two must stay equal: the
// panel's idea of a button's normal size is then the size it was built with.
void TuneHud(GamePanel& hud, engine::Canvas& canvas, const GameConfig& config) {
    const GameConfig::Hud& tuning = config.hud;
    // The panel keeps a plain pointer, so the canvas has to outlive it.
    hud.canvas = &canvas;
    hud.comboTimer = config.initialComboTimer;
    hud.comboAnimStartTime = tuning.comboAnimStartTime;
    hud.attackButtonDefaultSize = {tuning.attackButtonSize, tuning.attackButtonSize};
    hud.skillButtonDefaultSize = {tuning.skillButtonSize, tuning.skillButtonSize};
    hud.skillButtonDefaultScale = {tuning.skillButtonScale, tuning.skillButtonScale};
}

}  // namespace

namespace {
// The darker lip drawn under a raised button's face.
engine::Image* LipOf(const engine::Object& button) {
    // Relies on MakeButton naming that child "lip"; a new name there has to be repeated here. The
    // child is searched for by name because the parts of a button are not registered in Widgets
    // and have no id.
    for (const engine::Transform* child : button.transform.Children())
        if (child->GetObject().name == "lip") return child->GetObject().GetComponent<engine::Image>();
    // A button without such a child gives null, not an error, and the null goes on into the refs.
    return nullptr;
}
}  // namespace

// Order matters here: the table is built first, then the components that no widget kind provides
// are added, then the fields are bound. The Widgets index is local and goes away on return, while
// the objects stay in the scene; later access goes through the panel's fields and the returned
// refs.
HudRefs BuildHud(const LayoutContext& context, GamePanel& hud, engine::Canvas& canvas, const GameConfig& config) {
    TuneHud(hud, canvas, config);
    Widgets widgets("GamePanel", hud.GetObject(), Frame::Screen);
    // The table is a temporary that lives until this call ends. That is long enough, since the
    // index copies the ids into strings of its own.
    Build(context, widgets, HudTable(config.hud));
    // Added before BindFields, because a binding looks its component up at that moment and throws
    // if it is not there yet.
    auto& joystick = widgets.Object("joystickZone").AddComponent<engine::Joystick>();
    joystick.background = &widgets.Get<engine::RectTransform>("joystickBase");
    joystick.handle = &widgets.Get<engine::RectTransform>("joystickHandle");
    BindFields(hud, widgets, HUD_FIELDS);
    // The record makes a bare rectangle, as no kind produces a RawImage, so the picture's
    // component is added by hand and stored directly instead of through HUD_FIELDS.
    hud.screenshotTempImage = &widgets.Object("screenshotThumbnailPicture").AddComponent<engine::RawImage>();
    hud.screenshotTempImage->raycastTarget = false;
    // The values are matched to HudRefs by position, so the order must follow its members. The
    // bolt can be fetched by id because it is a record of its own; the face and the lip are parts
    // made by MakeButton, so they come from the button's targetGraphic and from LipOf.
    return {&widgets.Get<engine::Text>("skillText"), &widgets.Get<engine::Image>("sprintBar"),
            &widgets.Get<engine::Image>("skillIcon"), widgets.Get<engine::Button>("skillButton").targetGraphic,
            LipOf(widgets.Object("skillButton"))};
}

// Uses a second index, so its ids need to be unique only within this table. The boards go under
// the same panel object as the HUD, and drawing follows creation order, so they lie over the HUD
// when this is called after BuildHud.
BoardRefs BuildMatchBoards(const LayoutContext& context, GamePanel& hud) {
    Widgets widgets("MatchBoards", hud.GetObject(), Frame::Screen);
    Build(context, widgets, MATCH_BOARDS);
    BindFields(hud, widgets, BOARD_FIELDS);
    return {&widgets.Object("leaderBoard"), &widgets.Get<engine::Text>("killsValue"),
            &widgets.Get<engine::Text>("timeValue"), &widgets.Get<engine::Text>("comboValue")};
}

}  // namespace thumpyard::layout
