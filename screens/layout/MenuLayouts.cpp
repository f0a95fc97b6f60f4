// The menus: the first-launch menu, the dead panel (the menu between matches), the tutorial,
// the rating prompt and the input lock.

#include <array>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "engine/ui/Image.h"
#include "screens/DeadPanel.h"
#include "screens/MuteButton.h"
#include "screens/TutorialPanel.h"
#include "screens/layout/Screens.h"

namespace thumpyard::layout {

namespace {

// The scrim is first because drawing follows the order of the table. The play button's position is
// that of its centre, while a BOTTOM anchor places a widget by its lower edge, hence the half
// height taken off. The portrait spans -580 to -360 across and the name field starts at -310,
// which leaves 50 between them. The mute icon is a record of its own, not the button's icon, so
// that ShowMute can fetch it by id.
constexpr Widget FIRST_PANEL[] = {
    {.id = "scrim", .kind = Kind::Plate, .style = "menuScrim", .placement = Placement::Fill},
    {.id = "title", .kind = Kind::Label, .anchor = TOP, .offset = {0, -150}, .size = {1600, 136 * 1.4f},
     .style = "menuTitle", .text = "THUMPYARD"},
    {.id = "tagline", .kind = Kind::Label, .anchor = TOP, .offset = {0, -330}, .size = {1400, 70}, .style = "tagline",
     .text = "Swing. Smash. Grow."},
    {.id = "nameCaption", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, 560}, .size = {800, 60},
     .style = "caption", .text = "Your name"},
    {.id = "nameField", .kind = Kind::NameField, .anchor = BOTTOM, .offset = {0, 440}, .size = {620, 110},
     .style = "nameField", .text = "Type your name", .action = "savePlayerName"},
    // Your fighter, beside the name it will carry.
    {.id = "portrait", .kind = Kind::Plate, .anchor = BOTTOM, .offset = {-470, 390}, .size = {220, 220},
     .style = "portrait"},
    {.id = "figure", .parent = "portrait", .kind = Kind::Figure, .size = {220, 220}, .style = "portrait"},
    {.id = "playButton", .kind = Kind::Button, .anchor = BOTTOM,
     .offset = PLAY_BUTTON_POSITION - Vector2{0, PLAY_BUTTON_SIZE.y / 2}, .size = PLAY_BUTTON_SIZE,
     .style = "playButton", .text = "PLAY", .action = "playFromMenu", .pulse = true},
    {.id = "hint", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, 60}, .size = {1800, 50}, .style = "hint",
     .text = "Mouse steers  -  Space or left click swings  -  W or right click sprints"},
    {.id = "muteButton", .kind = Kind::Button, .anchor = TOP_RIGHT, .offset = {-EDGE, -EDGE}, .size = ROUND_BUTTON,
     .style = "roundBlue", .action = "toggleMute"},
    {.id = "muteIcon", .parent = "muteButton", .kind = Kind::Image, .style = "icon", .icon = Icon::Speaker,
     .placement = Placement::Fill},
};

// The volume, in a column under the sound button whose top is `top` below the window's top:
// a + button, a meter of five pips that widen toward the top, and a - button.
constexpr Vector2 VOLUME_BUTTON{84, 84};
// Used between the sound button and the + button, and again above and below the meter.
constexpr float VOLUME_GAP = 16;
// Five pips of 14 with four gaps of 8 make 102. The width is that of the widest pip, 20 + 4 * 6 =
// 44, so a change to the pips in VolumeColumn has to be repeated here.
constexpr Vector2 VOLUME_METER{44, 5 * 14 + 4 * 8};
// The widgets hang by their right edge, so half the difference in width is added to centre these
// buttons under the wider sound button. For example, under a button 120 wide they would move in by
// (120 - 84) / 2 = 18.
constexpr float VOLUME_COLUMN_X = -EDGE - (ROUND_BUTTON.x - VOLUME_BUTTON.x) / 2;

// Works downward from the sound button, and as y grows upward each step subtracts. If the + button
// starts at y, the meter starts at y - 84 - 16 = y - 100 and the - button at y - 100 - 102 - 16 =
// y - 218. Being constexpr, the tables made from it are constants like the others.
constexpr std::array<Widget, 8> VolumeColumn(float top) {
    const float upTop = top - ROUND_BUTTON.y - VOLUME_GAP;
    const float meterTop = upTop - VOLUME_BUTTON.y - VOLUME_GAP;
    const float downTop = meterTop - VOLUME_METER.y - VOLUME_GAP;
    // The same centring as for the buttons, with the meter's narrower width.
    const float meterX = -EDGE - (ROUND_BUTTON.x - VOLUME_METER.x) / 2;
    // Gives the first three records; the five left over are filled by the loop below. The meter
    // has to stand before the pips, since it is their parent.
    std::array<Widget, 8> column{
        Widget{.id = "volumeUp", .kind = Kind::Button, .anchor = TOP_RIGHT, .offset = {VOLUME_COLUMN_X, upTop},
               .size = VOLUME_BUTTON, .style = "roundBlue", .action = "volumeUp", .icon = Icon::Plus},
        Widget{.id = "volumeMeter", .anchor = TOP_RIGHT, .offset = {meterX, meterTop}, .size = VOLUME_METER},
        Widget{.id = "volumeDown", .kind = Kind::Button, .anchor = TOP_RIGHT, .offset = {VOLUME_COLUMN_X, downTop},
               .size = VOLUME_BUTTON, .style = "roundBlue", .action = "volumeDown", .icon = Icon::Minus},
    };
    // Literals, because the records only view their ids; strings put together here would be gone
    // when the function returns.
    constexpr std::string_view PIP_IDS[] = {"volumePip1", "volumePip2", "volumePip3", "volumePip4", "volumePip5"};
    // Pip i sits at 22 * i, which is its height of 14 and a gap of 8, and is 20 + 6 * i wide. The
    // first is at 0 and 20 wide; the last is at 88 and 44 wide, and ends at 102, the top of the
    // meter. So volumePip1 is the lowest and narrowest.
    for (int i = 0; i < 5; ++i)
        column[static_cast<size_t>(3 + i)] =
            Widget{.id = PIP_IDS[i], .parent = "volumeMeter", .kind = Kind::Plate, .anchor = BOTTOM,
                   .offset = {0, static_cast<float>(i) * 22}, .size = {20 + static_cast<float>(i) * 6, 14},
                   .style = "volumePip"};
    return column;
}

// Must equal the y offset of this menu's muteButton, or the column no longer starts right under
// it.
constexpr auto FIRST_PANEL_VOLUME = VolumeColumn(-EDGE);

// The type of defaultButton decides what is fetched from the play button's widget.
const FieldBinding<Panel> FIRST_PANEL_FIELDS[] = {{"playButton", &Panel::defaultButton}};

// The dead panel's results: the last match beside the bests, a row each, every other one
// on a stripe.
constexpr Vector2 CAPTION_CELL{260, 60};
// The columns fit side by side in the 900-wide card: captions run from 60 to 320, the last match
// from 330 to 570 and the bests from 600 to 840.
constexpr Vector2 VALUE_CELL{240, 60};
// Leaves 30 on each side of the card. A stripe starts 4 above the cells of its row and ends 6
// below them, 152 to 222 around cells at 156 to 216.
constexpr Vector2 STRIPE{840, 70};

// The result rows are 72 apart, from 156 to 372 below the card's top, and the last ends at 432 of
// 456. Each stripe is listed before the texts of its row so that it lies beneath them. The two
// dash labels share the cells of comboLast and comboBest, so whoever shows a dash must hide the
// number. The play button's centre is 140 lower than on the first menu, which makes room for the
// results and the name field above it.
constexpr Widget DEAD_PANEL[] = {
    {.id = "scrim", .kind = Kind::Plate, .style = "deadScrim", .placement = Placement::Fill},
    {.id = "deadPanelTitle", .kind = Kind::Label, .anchor = TOP, .offset = {0, -24}, .size = {1600, 140},
     .style = "deadTitle", .text = "THUMPYARD"},
    {.id = "matchResults", .kind = Kind::Card, .offset = {0, 150}, .size = {900, 456}, .style = "smallCard",
     .popInFrom = 0.9f},
    {.id = "matchSummary", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP, .offset = {0, -24},
     .size = {860, 50}, .style = "matchSummary"},
    {.id = "lastHeader", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {330, -86},
     .size = VALUE_CELL, .style = "resultHeader", .text = "LAST"},
    {.id = "bestHeader", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {600, -86},
     .size = VALUE_CELL, .style = "bestHeader", .text = "BEST"},
    {.id = "killsStripe", .parent = "matchResults", .kind = Kind::Plate, .anchor = TOP, .offset = {0, -152},
     .size = STRIPE, .style = "resultStripe"},
    {.id = "killsCaption", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {60, -156},
     .size = CAPTION_CELL, .style = "resultCaption", .text = "Kills"},
    {.id = "killsLast", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {330, -156},
     .size = VALUE_CELL, .style = "resultValue", .text = "0"},
    {.id = "killsBest", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {600, -156},
     .size = VALUE_CELL, .style = "bestValue", .text = "0"},
    {.id = "scoreCaption", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {60, -228},
     .size = CAPTION_CELL, .style = "resultCaption", .text = "Score"},
    {.id = "scoreLast", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {330, -228},
     .size = VALUE_CELL, .style = "resultValue", .text = "0"},
    {.id = "scoreBest", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {600, -228},
     .size = VALUE_CELL, .style = "bestValue", .text = "0"},
    {.id = "timeStripe", .parent = "matchResults", .kind = Kind::Plate, .anchor = TOP, .offset = {0, -296},
     .size = STRIPE, .style = "resultStripe"},
    {.id = "timeCaption", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {60, -300},
     .size = CAPTION_CELL, .style = "resultCaption", .text = "Time"},
    {.id = "timeLast", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {330, -300},
     .size = VALUE_CELL, .style = "resultValue", .text = "0"},
    {.id = "timeBest", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {600, -300},
     .size = VALUE_CELL, .style = "bestValue", .text = "0"},
    {.id = "comboCaption", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {60, -372},
     .size = CAPTION_CELL, .style = "resultCaption", .text = "Combo"},
    {.id = "comboLast", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {330, -372},
     .size = VALUE_CELL, .style = "resultValue", .text = "0"},
    {.id = "comboBest", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {600, -372},
     .size = VALUE_CELL, .style = "bestValue", .text = "0"},
    // A match without a combo (two kills in a row) shows a dash in place of "x0".
    {.id = "comboLastNone", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {330, -372},
     .size = VALUE_CELL, .style = "noValue", .text = "\u2014", .active = false},
    {.id = "comboBestNone", .parent = "matchResults", .kind = Kind::Label, .anchor = TOP_LEFT, .offset = {600, -372},
     .size = VALUE_CELL, .style = "noValue", .text = "\u2014", .active = false},
    {.id = "nameField", .kind = Kind::NameField, .anchor = BOTTOM, .offset = {0, 335}, .size = {560, 96},
     .style = "nameField", .text = "Your name", .action = "savePlayerName"},
    // Shown from the start: the first match of an install also ends here, and needs a way on.
    {.id = "defaultPlayButton", .kind = Kind::Button, .anchor = BOTTOM,
     .offset = PLAY_BUTTON_POSITION - Vector2{0, 140 + PLAY_BUTTON_SIZE.y / 2}, .size = PLAY_BUTTON_SIZE,
     .style = "playButton", .text = "PLAY", .action = "playAgain", .pulse = true},
    // Beside Play and above the corner buttons, so that narrower windows keep them apart.
    {.id = "randomSkinButton", .kind = Kind::Button, .anchor = BOTTOM, .offset = {-450, 185}, .size = {320, 120},
     .style = "randomSkinButton", .text = "Random skin", .action = "randomSkin"},
    {.id = "skinsButton", .kind = Kind::Button, .anchor = BOTTOM, .offset = {450, 185}, .size = {320, 120},
     .style = "skinsButton", .action = "openSkins"},
    {.id = "skinsCaption", .parent = "skinsButton", .kind = Kind::Label, .anchor = RIGHT, .offset = {-30, 0},
     .size = {180, 100}, .style = "buttonCaption", .text = "Skins"},
    {.id = "skinsFigure", .parent = "skinsButton", .kind = Kind::Figure, .anchor = LEFT, .offset = {10, 6},
     .size = {120, 120}, .style = "skinButton"},
    {.id = "tutorialButton", .kind = Kind::Button, .anchor = BOTTOM_LEFT, .offset = {EDGE, EDGE},
     .size = ROUND_BUTTON, .style = "roundBlue", .text = "?", .action = "openTutorial"},
    {.id = "leaderboardButton", .kind = Kind::Button, .anchor = TOP_LEFT, .offset = {EDGE, -EDGE},
     .size = ROUND_BUTTON, .style = "roundGold", .action = "showLeaderboard", .icon = Icon::Trophy},
    // The match end decides which of these show.
    {.id = "rateButton", .kind = Kind::Button, .anchor = TOP_RIGHT, .offset = {-EDGE, -EDGE}, .size = ROUND_BUTTON,
     .style = "roundGold", .action = "rateGame", .icon = Icon::Star, .active = false},
    {.id = "shareGameButton", .kind = Kind::Button, .anchor = TOP_RIGHT, .offset = {-EDGE - 140, -EDGE},
     .size = ROUND_BUTTON, .style = "roundGreen", .action = "shareGame", .icon = Icon::Share, .active = false},
    // One social page at a time, all in the same corner.
    {.id = "facebookButton", .kind = Kind::Button, .anchor = BOTTOM_RIGHT, .offset = {-EDGE, EDGE},
     .size = ROUND_BUTTON, .style = "roundFacebook", .text = "f", .action = "likeFacebook", .active = false},
    {.id = "twitterButton", .kind = Kind::Button, .anchor = BOTTOM_RIGHT, .offset = {-EDGE, EDGE},
     .size = ROUND_BUTTON, .style = "roundTwitter", .action = "followTwitter", .icon = Icon::Bird, .active = false},
    {.id = "youtubeButton", .kind = Kind::Button, .anchor = BOTTOM_RIGHT, .offset = {-EDGE, EDGE},
     .size = ROUND_BUTTON, .style = "roundRed", .action = "subscribeYoutube", .icon = Icon::PlayTriangle,
     .active = false},
    {.id = "instagramButton", .kind = Kind::Button, .anchor = BOTTOM_RIGHT, .offset = {-EDGE, EDGE},
     .size = ROUND_BUTTON, .style = "roundInstagram", .action = "followInstagram", .icon = Icon::Instagram,
     .active = false},
    // Below the rate button, which takes the corner from the third session on.
    {.id = "muteButton", .kind = Kind::Button, .anchor = TOP_RIGHT, .offset = {-EDGE, -EDGE - 140},
     .size = ROUND_BUTTON, .style = "roundBlue", .action = "toggleMute"},
    {.id = "muteIcon", .parent = "muteButton", .kind = Kind::Image, .style = "icon", .icon = Icon::Speaker,
     .placement = Placement::Fill},
};

// Follows this menu's muteButton, which sits 140 lower than the one on the first menu; change both
// offsets together.
constexpr auto DEAD_PANEL_VOLUME = VolumeColumn(-EDGE - 140);

// The play button is bound twice, once to a field of this panel and once to defaultButton, the
// field that the other panels bind as well. The scores, times and dashes are reached through these
// fields alone, since the index is dropped when the panel is built; a value the panel has to
// change needs a line here.
const FieldBinding<DeadPanel> DEAD_PANEL_FIELDS[] = {
    {"deadPanelTitle", &DeadPanel::deadPanelTitle},
    {"matchResults", &DeadPanel::matchResults},
    {"matchSummary", &DeadPanel::matchSummaryText},
    {"bestHeader", &DeadPanel::bestHeaderText},
    {"killsLast", &DeadPanel::lastKillText},
    {"killsBest", &DeadPanel::bestKillText},
    {"scoreLast", &DeadPanel::lastPlayerScoreText},
    {"scoreBest", &DeadPanel::bestPlayerScoreText},
    {"timeLast", &DeadPanel::lastSurviveTimeText},
    {"timeBest", &DeadPanel::bestSurviveTimeText},
    {"comboLast", &DeadPanel::lastMaxComboText},
    {"comboBest", &DeadPanel::bestMaxComboText},
    {"comboLastNone", &DeadPanel::lastNoComboMark},
    {"comboBestNone", &DeadPanel::bestNoComboMark},
    {"defaultPlayButton", &DeadPanel::defaultPlayButton},
    {"defaultPlayButton", &DeadPanel::defaultButton},
    {"skinsFigure", &DeadPanel::skinButtonAnimation},
    {"rateButton", &DeadPanel::rateButton},
    {"shareGameButton", &DeadPanel::shareGameButton},
    {"facebookButton", &DeadPanel::facebookLikeButton},
    {"twitterButton", &DeadPanel::twitterLikeButton},
    {"youtubeButton", &DeadPanel::youtubeButton},
    {"instagramButton", &DeadPanel::instagramButton},
};

// The record takes off 60, half the button's height of 120, to get from the centre to the lower
// edge. The button then covers 50 to 170, which leaves 30 below the card that starts at 200.
constexpr Vector2 TUTORIAL_CLOSE_POSITION{0, 110};  // of its centre, from the bottom centre

// The card reaches from 200 to 1050 of the 1080-unit stage. Inside it the title ends 114 below the
// top, the video fills 120 to 660, and the caption 710 to 800. The caption has no text here,
// because BuildTutorialPanel supplies it. The close button is not a child of the card, so the
// card's pop-in does not scale it.
constexpr Widget TUTORIAL_PANEL[] = {
    {.id = "scrim", .kind = Kind::Plate, .style = "dimScrim", .placement = Placement::Fill},
    {.id = "card", .kind = Kind::Card, .anchor = BOTTOM, .offset = {0, 200}, .size = {1160, 850}, .style = "card",
     .popInFrom = 0.9f},
    {.id = "title", .parent = "card", .kind = Kind::Label, .anchor = TOP, .offset = {0, -24}, .size = {1000, 90},
     .style = "cardTitle", .text = "How to play"},
    {.id = "video", .parent = "card", .kind = Kind::Video, .anchor = TOP, .offset = {0, -120}, .size = {960, 540}},
    {.id = "caption", .parent = "card", .kind = Kind::Label, .anchor = BOTTOM, .offset = {0, 50}, .size = {1080, 90},
     .style = "tutorialCaption"},
    {.id = "closeButton", .kind = Kind::Button, .anchor = BOTTOM, .offset = TUTORIAL_CLOSE_POSITION - Vector2{0, 60},
     .size = {420, 120}, .style = "closeButton", .text = "GOT IT!", .action = "closeTutorial"},
};

// BuildTutorialPanel uses the first two fields itself straight after binding, so removing either
// of these lines breaks the builder as well as the panel.
const FieldBinding<TutorialPanel> TUTORIAL_PANEL_FIELDS[] = {
    {"video", &TutorialPanel::tutorialPlayer},
    {"caption", &TutorialPanel::tutorialText},
    {"closeButton", &TutorialPanel::defaultButton},
};

// Stars are placed 104 apart, a star and a gap of 4. They start at 4 and the fifth ends at 420 +
// 100 = 520, the width of the "stars" box, so a larger star needs new offsets and a wider box.
constexpr Vector2 STAR{100, 100};

// Apart from the scrim, everything sits inside the card and so scales with its pop-in. The two
// answers have their centres 200 to either side and are 320 wide, which leaves 80 between them.
constexpr Widget RATE_PANEL[] = {
    {.id = "scrim", .kind = Kind::Plate, .style = "promptScrim", .placement = Placement::Fill},
    {.id = "card", .kind = Kind::Card, .size = {900, 560}, .style = "card", .popInFrom = 0.9f},
    {.id = "title", .parent = "card", .kind = Kind::Label, .anchor = TOP, .offset = {0, -40}, .size = {820, 90},
     .style = "promptTitle", .text = "Enjoying Thumpyard?"},
    {.id = "stars", .parent = "card", .offset = {0, 20}, .size = {520, 110}},
    {.id = "star1", .parent = "stars", .kind = Kind::Image, .anchor = LEFT, .offset = {4, 0}, .size = STAR,
     .style = "goldIcon", .icon = Icon::Star},
    {.id = "star2", .parent = "stars", .kind = Kind::Image, .anchor = LEFT, .offset = {108, 0}, .size = STAR,
     .style = "goldIcon", .icon = Icon::Star},
    {.id = "star3", .parent = "stars", .kind = Kind::Image, .anchor = LEFT, .offset = {212, 0}, .size = STAR,
     .style = "goldIcon", .icon = Icon::Star},
    {.id = "star4", .parent = "stars", .kind = Kind::Image, .anchor = LEFT, .offset = {316, 0}, .size = STAR,
     .style = "goldIcon", .icon = Icon::Star},
    {.id = "star5", .parent = "stars", .kind = Kind::Image, .anchor = LEFT, .offset = {420, 0}, .size = STAR,
     .style = "goldIcon", .icon = Icon::Star},
    {.id = "ask", .parent = "card", .kind = Kind::Label, .offset = {0, -70}, .size = {820, 60}, .style = "prompt",
     .text = "A rating helps us a lot!"},
    {.id = "noButton", .parent = "card", .kind = Kind::Button, .anchor = BOTTOM, .offset = {-200, 40},
     .size = {320, 110}, .style = "noButton", .text = "Not now", .action = "closeRatePrompt"},
    {.id = "yesButton", .parent = "card", .kind = Kind::Button, .anchor = BOTTOM, .offset = {200, 40},
     .size = {320, 110}, .style = "yesButton", .text = "Rate", .action = "rateFromPrompt"},
};

// The declining answer is the default button, not the one that leads to rating.
const FieldBinding<Panel> RATE_PANEL_FIELDS[] = {{"noButton", &Panel::defaultButton}};

// A clear layer that swallows every press while the game waits.
constexpr Widget LOCK_PANEL[] = {
    {.id = "blocker", .kind = Kind::Plate, .style = "lockScrim", .placement = Placement::Fill},
    {.id = "wait", .kind = Kind::Label, .size = {600, 100}, .style = "wait", .text = "..."},
};

// The privacy button of each menu: the consent dialog again, to change the answer. A small
// round button in a corner the menu leaves free.
constexpr Vector2 PRIVACY_BUTTON{96, 96};
// Kept apart from the menu's table but built into the same index, so its id must not occur there.
// Both menus can use the same id because each has an index of its own.
constexpr Widget FIRST_PANEL_PRIVACY[] = {
    {.id = "privacyButton", .kind = Kind::Button, .anchor = TOP_LEFT, .offset = {EDGE, -EDGE}, .size = PRIVACY_BUTTON,
     .style = "roundInk", .action = "privacyOptions", .icon = Icon::Shield},
};
// Below the leaderboard button.
constexpr Widget DEAD_PANEL_PRIVACY[] = {
    {.id = "privacyButton", .kind = Kind::Button, .anchor = TOP_LEFT, .offset = {EDGE + 8, -EDGE - 148},
     .size = PRIVACY_BUTTON, .style = "roundInk", .action = "privacyOptions", .icon = Icon::Shield},
};

}  // namespace

// The sound button's speaker follows the mute, whoever changed it.
void ShowMute(Widgets& widgets) {
    // Call this after the menu's tables are built: both the button and its icon must already be
    // registered, or the lookup throws.
    auto& mute = widgets.Object("muteButton").AddComponent<MuteButton>();
    mute.icon = &widgets.Get<engine::Image>("muteIcon");
    // The component is given both pictures, so it can change the icon without going back to the
    // tables.
    mute.audibleShapes = IconShapes(Icon::Speaker);
    mute.mutedShapes = IconShapes(Icon::SpeakerMuted);
    // The volume column is optional here: Find returns null for a menu without one, and the pips
    // are left alone. With a meter present every pip must exist, as Get throws otherwise. Index 0
    // takes volumePip1, the lowest, so the array runs from the bottom up.
    if (widgets.Find("volumeMeter"))
        for (size_t i = 0; i < MuteButton::PIPS; ++i)
            mute.pips[i] = &widgets.Get<engine::Image>("volumePip" + std::to_string(i + 1));
}

// Builds three tables into one index, so their ids must not clash, and the later tables are drawn
// over the earlier ones. Binding and ShowMute come after them because they look widgets up by id.
// The name field is returned since the panel has no bound field for it, and the caller could not
// reach it through the index, which ends here.
engine::InputField& BuildFirstPanel(const LayoutContext& context, Panel& panel, const Wardrobe& wardrobe) {
    Widgets widgets("FirstPanel", panel.GetObject(), Frame::Screen);
    Build(context, widgets, FIRST_PANEL);
    Build(context, widgets, FIRST_PANEL_PRIVACY);
    Build(context, widgets, FIRST_PANEL_VOLUME);
    BindFields(panel, widgets, FIRST_PANEL_FIELDS);
    ShowMute(widgets);
    // The component sits on the portrait plate and is pointed at the figure inside it, which is a
    // separate record.
    auto& worn = widgets.Object("portrait").AddComponent<WornSkinFigure>();
    worn.figure = &widgets.Get<engine::SkeletonGraphic>("figure");
    worn.wardrobe = wardrobe;
    return widgets.Get<engine::InputField>("nameField");
}

// Goes through the same steps as BuildFirstPanel, with this menu's own tables. The panel shows the
// worn skin itself, so the wardrobe is given to it directly and no extra component is added for
// the figure on the skins button.
engine::InputField& BuildDeadPanel(const LayoutContext& context, DeadPanel& dead, const Wardrobe& wardrobe) {
    Widgets widgets("DeadPanel", dead.GetObject(), Frame::Screen);
    Build(context, widgets, DEAD_PANEL);
    Build(context, widgets, DEAD_PANEL_PRIVACY);
    Build(context, widgets, DEAD_PANEL_VOLUME);
    BindFields(dead, widgets, DEAD_PANEL_FIELDS);
    ShowMute(widgets);
    dead.wardrobe = wardrobe;
    return widgets.Get<engine::InputField>("nameField");
}

// The clip is taken by value and moved on, so a caller that still needs it can keep its own shared
// pointer.
void BuildTutorialPanel(const LayoutContext& context, TutorialPanel& panel, const GameConfig::Hud& captions,
                        std::shared_ptr<engine::VideoClip> clip) {
    Widgets widgets("TutorialPanel", panel.GetObject(), Frame::Screen);
    Build(context, widgets, TUTORIAL_PANEL);
    BindFields(panel, widgets, TUTORIAL_PANEL_FIELDS);
    // Both texts are stored in the panel, and the attack text is the one shown first.
    panel.attackString = captions.tutorialAttackText;
    panel.sprintString = captions.tutorialSprintText;
    // Goes through a field that BindFields has just set, so it cannot be moved above that call.
    panel.tutorialText->text = panel.attackString;
    panel.tutorialPlayer->clip = std::move(clip);
}

// The prompt needs nothing beyond its table and its default button; the two answers work through
// the actions named in their records.
void BuildRatePanel(const LayoutContext& context, Panel& panel) {
    Widgets widgets("RatePanel", panel.GetObject(), Frame::Screen);
    Build(context, widgets, RATE_PANEL);
    BindFields(panel, widgets, RATE_PANEL_FIELDS);
}

// Binds no fields, so the panel has no handle on the layer or the dots. To change either at run
// time, add a binding here as the other panels do.
void BuildLockPanel(const LayoutContext& context, Panel& panel) {
    Widgets widgets("LockUIPanel", panel.GetObject(), Frame::Screen);
    Build(context, widgets, LOCK_PANEL);
}

}  // namespace thumpyard::layout
