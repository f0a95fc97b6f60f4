/*
 * Builds the contents of the game's panels out of the shared parts and leaves the widgets that
 * change later where other code can reach them. BuildScreenLayouts is the way in: it gives each
 * panel a root rect, hands over the shared data, then runs one builder per screen. A builder hangs
 * its objects under the panel's own object and stores pointers to its labels, buttons and figures
 * in the panel's fields, while the two name fields and the skill text go back to the caller in
 * ScreenRefs. Button handlers hold no game state, because they look the director up at the moment
 * of the click.
 */
#include "app/ScreenLayouts.h"

#include <string>

#include "app/ScreenParts.h"
#include "app/SceneConfig.h"
#include "art/TutorialClip.h"
#include "art/TutorialTimeline.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "screens/ButtonAnim.h"
#include "screens/DeadPanel.h"
#include "screens/GamePanel.h"
#include "screens/PopIn.h"
#include "screens/SkinFigure.h"
#include "screens/SkinUnlockPanel.h"
#include "screens/SkinsPanel.h"
#include "screens/TutorialPanel.h"
#include "screens/UIManager.h"

namespace thumpyard {

namespace layout {

// ---- First-launch menu ----

engine::InputField& BuildFirstPanel(const Kit& kit, Panel& panel, const Wardrobe& wardrobe) {
    Object& root = panel.GetObject();
    Scrim(kit, root, 0.35f);
    Title(kit, root, "THUMPYARD", 150, 170);
    Label(kit, Box(kit, root, "tagline", {0.5f, 1}, {0, -330}, {1400, 70}), "Swing. Smash. Grow.",
          {52, Color::White(), 1, true, 0.0f});
    Label(kit, Box(kit, root, "nameCaption", {0.5f, 0}, {0, 560}, {800, 60}), "Your name",
          {40, Color::White(), 1, true, 0.0f});
    Object& field = Box(kit, root, "nameField", {0.5f, 0}, {0, 440}, {620, 110});
    // The callback drops the text it is handed and calls SavePlayerName without arguments. It
    // looks the director up on each call and does nothing while there is none, just as the
    // OnDirector buttons do.
    engine::InputField& input = ui::MakeNameField(kit, field, "Type your name",
                                                  [](const std::string&) { if (Director()) Director()->SavePlayerName(); });
    // Your fighter, beside the name it will carry.
    Object& portrait = Box(kit, root, "portrait", {0.5f, 0}, {-470, 390}, {220, 220});
    // The plate is only a backdrop, so raycastTarget is off and it takes no presses.
    ui::Plate(portrait, Color::White().WithAlpha(0.22f), 110).raycastTarget = false;
    engine::SkeletonGraphic& fighter = Figure(kit, portrait, "figure", {0.5f, 0.5f}, {0, 0}, {220, 220}, 4.2f);
    fighter.origin = {-0.12f, 0.0f};  // the hammer reaches out to the right
    auto& worn = portrait.AddComponent<WornSkinFigure>();
    // The component sits on the portrait while the figure it dresses is a child object, so it
    // needs the pointer. The wardrobe points at the director's own lists, which must therefore
    // outlive this panel.
    worn.figure = &fighter;
    worn.wardrobe = wardrobe;
    // The offset is the shared position less half the button's height: 300 - 150 / 2 = 225 from
    // the bottom. Working from the constants keeps the button centred at 300 if its size changes.
    Object& play = Box(kit, root, "playButton", {0.5f, 0}, PLAY_BUTTON_POSITION - Vector2{0, PLAY_BUTTON_SIZE.y / 2},
                       PLAY_BUTTON_SIZE);
    // The string tells the director which screen the press came from. The dead panel's play button
    // makes the same call with "DeadPanel", so the two must stay distinct.
    panel.defaultButton = &ui::MakeButton(kit, play, pal::GREEN, "PLAY", 84,
                                          OnDirector([](GameManager& gm) { gm.ClickedPlayButton("FirstPanel"); }));
    play.AddComponent<ButtonAnim>();
    Label(kit, Box(kit, root, "hint", {0.5f, 0}, {0, 60}, {1800, 50}),
          "Mouse steers  -  Space or left click swings  -  W or right click sprints", {34, Color::White().WithAlpha(0.9f), 1, true, 0.0f});
    return input;
}

// ---- Dead panel (the menu between matches) ----

struct ResultRow {
    // One line of the results table. The caption serves both as the label's text and as its
    // object's name; `last` and `best` are the addresses of DeadPanel's own pointer fields, so the
    // loop can fill those fields without naming them.
    const char* caption;
    engine::Text** last;
    engine::Text** best;
};

// Fills the panel's fields as it goes and returns the name field, which the caller keeps. The
// rate, share and four social buttons are passed `false` for `active`, so they start hidden and
// stay so until other code switches them on.
engine::InputField& BuildDeadPanel(const Kit& kit, DeadPanel& dead) {
    Object& root = dead.GetObject();
    Scrim(kit, root, 0.45f);
    Object& title = Box(kit, root, "deadPanelTitle", {0.5f, 1}, {0, -40}, {1600, 140});
    Label(kit, title, "THUMPYARD", {104, pal::GOLD, 1, true, 7.0f});
    dead.deadPanelTitle = &title;

    // Results: the last match beside the bests.
    Object& results = Box(kit, root, "matchResults", {0.5f, 0.5f}, {0, 130}, {900, 400});
    ui::Card(kit, results, 44);
    results.AddComponent<PopIn>();
    dead.matchResults = &results;
    Label(kit, Box(kit, results, "lastHeader", {0, 1}, {330, -30}, {240, 60}), "LAST", {40, pal::GREY, 1, false, 0.0f});
    Label(kit, Box(kit, results, "bestHeader", {0, 1}, {600, -30}, {240, 60}), "BEST", {40, pal::ORANGE, 1, false, 0.0f});
    // Adding a result takes a pair of text fields in DeadPanel and a row here. The card is 400
    // high and the fourth row already starts 316 below its top, so a fifth needs a taller card.
    const ResultRow rows[] = {{"Kills", &dead.lastKillText, &dead.bestKillText},
                              {"Score", &dead.lastPlayerScoreText, &dead.bestPlayerScoreText},
                              {"Time", &dead.lastSurviveTimeText, &dead.bestSurviveTimeText},
                              {"Combo", &dead.lastMaxComboText, &dead.bestMaxComboText}};
    // Rows step down 72 units from 100 below the card's top: -100, -172, -244 and -316. The
    // figures start as "0", and their labels are stored through the row's double pointers, so
    // DeadPanel can rewrite them later.
    for (size_t i = 0; i < std::size(rows); ++i) {
        const float y = -100.0f - 72.0f * static_cast<float>(i);
        // Even rows (Kills and Time) get a stripe. It is 70 high against the labels' 60 and starts
        // 4 units above them, so it shows on both sides of the text; it takes no presses.
        if (i % 2 == 0) ui::Plate(Box(kit, results, "stripe", {0.5f, 1}, {0, y + 4}, {840, 70}), pal::SOFT, 20).raycastTarget = false;
        Label(kit, Box(kit, results, rows[i].caption, {0, 1}, {60, y}, {260, 60}), rows[i].caption, {44, pal::INK, 0, false, 0.0f});
        *rows[i].last = &Label(kit, Box(kit, results, "last", {0, 1}, {330, y}, {240, 60}), "0", {48, pal::INK, 1, false, 0.0f});
        *rows[i].best = &Label(kit, Box(kit, results, "best", {0, 1}, {600, y}, {240, 60}), "0", {48, pal::ORANGE, 1, false, 0.0f});
    }

    Object& field = Box(kit, root, "nameField", {0.5f, 0}, {0, 335}, {560, 96});
    engine::InputField& input = ui::MakeNameField(kit, field, "Your name",
                                                  [](const std::string&) { if (Director()) Director()->SavePlayerName(); });

    // Shown from the start: the first match of an install also ends here, and needs a way on.
    Object& play = Box(kit, root, "defaultPlayButton", {0.5f, 0}, PLAY_BUTTON_POSITION - Vector2{0, 140 + PLAY_BUTTON_SIZE.y / 2},
                       PLAY_BUTTON_SIZE);
    // This play button sits at 300 - (140 + 75) = 85 from the bottom, 140 lower than the one on
    // the first menu, which leaves room for the name field at 335.
    dead.defaultButton = &ui::MakeButton(kit, play, pal::GREEN, "PLAY", 84,
                                         OnDirector([](GameManager& gm) { gm.ClickedPlayButton("DeadPanel"); }));
    play.AddComponent<ButtonAnim>();
    // The same button is kept twice: `defaultButton` is its Button component, `defaultPlayButton`
    // the object that carries it.
    dead.defaultPlayButton = &play;

    // Beside Play and above the corner buttons, so that narrower windows keep them apart.
    Object& random = Box(kit, root, "randomSkinButton", {0.5f, 0}, {-450, 175}, {320, 120});
    ui::MakeButton(kit, random, pal::PURPLE, "Random skin", 40, OnDirector([](GameManager& gm) { gm.PlayWithRandomSkin(); }));
    Object& skins = Box(kit, root, "skinsButton", {0.5f, 0}, {450, 175}, {320, 120});
    // The caption is a label of its own at the right of the button, because the left side belongs
    // to the figure added below.
    ui::MakeButton(kit, skins, pal::ORANGE, "", 0, OnDirector([](GameManager& gm) { gm.GetSkinsScene(); }));
    Label(kit, Box(kit, skins, "caption", {1, 0.5f}, {-30, 0}, {180, 100}), "Skins", {48, Color::White(), 1, true, 0.0f});
    // The figure's address is kept in the panel so that it can be changed after the layout is
    // done; until then it plays the idle that Figure() started.
    dead.skinButtonAnimation = &Figure(kit, skins, "figure", {0, 0.5f}, {10, 6}, {120, 120}, 3.2f);

    LetterButton(kit, root, "tutorialButton", {0, 0}, {EDGE, EDGE}, pal::BLUE, "?",
                 OnDirector([](GameManager& gm) { gm.GetTutorialScene(false); }));
    RoundButton(kit, root, "leaderboardButton", {0, 1}, {EDGE, -EDGE}, pal::GOLD, TrophyIcon(),
                OnDirector([](GameManager& gm) { gm.GetLeaderboard(); }));
    // RateGame gets true from this button and false from the "Rate" button of the rating prompt,
    // so the director can tell the two apart.
    dead.rateButton = &RoundButton(kit, root, "rateButton", {1, 1}, {-EDGE, -EDGE}, pal::GOLD, StarIcon(),
                                   OnDirector([](GameManager& gm) { gm.RateGame(true); }), false);
    // Placed 140 units left of the rate button; with buttons 112 wide, that leaves a gap of 28
    // between them.
    dead.shareGameButton = &RoundButton(kit, root, "shareGameButton", {1, 1}, {-EDGE - 140, -EDGE}, pal::GREEN, ShareIcon(),
                                        OnDirector([](GameManager& gm) { gm.ShareGame(); }), false);
    // The four social buttons share this one corner position, so they would cover each other if
    // several were active together. Whoever activates them should show one at a time.
    const Vector2 social{-EDGE, EDGE};
    dead.facebookLikeButton = &LetterButton(kit, root, "facebookButton", {1, 0}, social, {0.23f, 0.35f, 0.6f, 1}, "f",
                                            OnDirector([](GameManager& gm) { gm.LikeFacebook(1); }), false);
    dead.twitterLikeButton = &LetterButton(kit, root, "twitterButton", {1, 0}, social, {0.11f, 0.63f, 0.95f, 1}, "t",
                                           OnDirector([](GameManager& gm) { gm.FollowTwitter(1); }), false);
    dead.youtubeButton = &RoundButton(kit, root, "youtubeButton", {1, 0}, social, pal::RED, PlayTriangleIcon(),
                                      OnDirector([](GameManager& gm) { gm.SubscribeToYoutube(1); }), false);
    dead.instagramButton = &RoundButton(kit, root, "instagramButton", {1, 0}, social, {0.84f, 0.2f, 0.55f, 1}, InstagramIcon(),
                                        OnDirector([](GameManager& gm) { gm.FollowInstagram(1); }), false);
    return input;
}

// ---- Tutorial ----

void BuildTutorialPanel(const Kit& kit, TutorialPanel& panel, const GameConfig& config) {
    Object& root = panel.GetObject();
    // Both captions are copied into the panel so it can switch between them. This has to come
    // before the caption label is made below, since the label takes its first text from
    // attackString.
    panel.attackString = config.hud.tutorialAttackText;
    panel.sprintString = config.hud.tutorialSprintText;
    Scrim(kit, root, 0.6f);
    Object& card = Box(kit, root, "card", {0.5f, 0}, {0, 200}, {1160, 850});
    ui::Card(kit, card, 48);
    card.AddComponent<PopIn>();
    Label(kit, Box(kit, card, "title", {0.5f, 1}, {0, -24}, {1000, 90}), "How to play", {64, pal::INK, 1, false, 0.0f});
    Object& video = Box(kit, card, "video", {0.5f, 1}, {0, -120}, {960, 540});
    auto& player = video.AddComponent<engine::VideoPlayer>();
    // The clip is made from the game's config, and its tuning is derived from that same config, so
    // a changed setting reaches the tutorial without an edit here.
    player.clip = MakeTutorialClip(kit.font, config, TutorialTuningFor(config));
    player.raycastTarget = false;
    panel.tutorialPlayer = &player;
    panel.tutorialText = &Label(kit, Box(kit, card, "caption", {0.5f, 0}, {0, 50}, {1080, 90}), panel.attackString,
                                {54, pal::INK, 1, false, 0.0f});
    // The offset is 110 - 60 = 50, the 60 being half the button's height. The button thus ends at
    // 170, 30 units short of the card, which starts at 200. Change the height and the 60 must
    // change with it.
    Object& close = Box(kit, root, "closeButton", {0.5f, 0}, TUTORIAL_CLOSE_POSITION - Vector2{0, 60}, {420, 120});
    panel.defaultButton = &ui::MakeButton(kit, close, pal::GREEN, "GOT IT!", 64,
                                          OnDirector([](GameManager& g) { g.CloseTutorial(); }));
}

// ---- Rating prompt ----

void BuildRatePanel(const Kit& kit, Panel& panel) {
    Object& root = panel.GetObject();
    Scrim(kit, root, 0.55f);
    Object& card = Box(kit, root, "card", {0.5f, 0.5f}, {0, 0}, {900, 560});
    ui::Card(kit, card, 48);
    card.AddComponent<PopIn>();
    Label(kit, Box(kit, card, "title", {0.5f, 1}, {0, -40}, {820, 90}), "Enjoying Thumpyard?", {62, pal::INK, 1, false, 0.0f});
    // The row is sized to its stars: five of 100 with gaps of 4 between them and a margin of 4 on
    // the left.
    Object& stars = Box(kit, card, "stars", {0.5f, 0.5f}, {0, 20}, {520, 110});
    // Stars sit at x = 4, 108, 212, 316 and 420 from the row's left edge; the last one ends at
    // 520, exactly the row's width. More stars or a wider step need a wider row.
    for (int i = 0; i < 5; ++i) {
        auto& star = Box(kit, stars, "star", {0, 0.5f}, {4.0f + 104.0f * static_cast<float>(i), 0}, {100, 100})
                         .AddComponent<engine::Image>();
        star.shapes = StarIcon();
        star.color = pal::GOLD;
        star.raycastTarget = false;
    }
    Label(kit, Box(kit, card, "ask", {0.5f, 0.5f}, {0, -70}, {820, 60}), "A rating helps us a lot!", {40, pal::GREY, 1, false, 0.0f});
    // The two answers are centred 200 units either side of the middle and are 320 wide, which
    // leaves 80 between them.
    Object& no = Box(kit, card, "noButton", {0.5f, 0}, {-200, 40}, {320, 110});
    ui::MakeButton(kit, no, pal::GREY, "Not now", 48, OnDirector([](GameManager& g) { g.CloseRatePopup(); }));
    Object& yes = Box(kit, card, "yesButton", {0.5f, 0}, {200, 40}, {320, 110});
    ui::MakeButton(kit, yes, pal::GREEN, "Rate", 56, OnDirector([](GameManager& g) { g.RateGame(false); }));
    // The default is "Not now", so triggering the default button closes the prompt instead of
    // opening the rating. The component is read back from the object, so this must follow the
    // MakeButton call that puts it there.
    panel.defaultButton = no.GetComponent<engine::Button>();
}

// ---- Input lock: a clear layer that swallows every press ----

void BuildLockPanel(const Kit& kit, Panel& panel) {
    Object& root = panel.GetObject();
    // Unlike the decorative plates above, this one keeps its raycastTarget setting, because
    // catching presses is its whole job. Switching that off would let them through to the screens
    // below.
    ui::Plate(Stretch(kit, root, "blocker"), pal::SCRIM.WithAlpha(0.25f), 0.0f);
    Label(kit, Box(kit, root, "wait", {0.5f, 0.5f}, {0, 0}, {600, 100}), "...", {90, Color::White(), 1, true, 0.0f});
}

}  // namespace layout

// Needs all eight panel pointers of `ui` to be set and a Canvas on its object, because each is
// dereferenced without a check. The returned pointers do not own anything; they refer to
// components that live in the scene.
ScreenRefs BuildScreenLayouts(engine::Scene& scene, UIManager& ui, const std::shared_ptr<engine::Font>& font,
                              const GameConfig& config, const std::vector<SkinController*>& cards,
                              const GameManager& gm) {
    using namespace layout;
    const ui::Kit kit{scene, font};
    engine::Canvas& canvas = *ui.GetObject().GetComponent<engine::Canvas>();
    // The casts give the list one element type, as the panels are of different classes and a
    // braced list in a range-for cannot mix pointer types. Every root is made before any builder
    // runs, so children are always laid out under a panel that already has its rect.
    for (Panel* p : {static_cast<Panel*>(ui.gamePanel), static_cast<Panel*>(ui.deadPanel), ui.firstPanel,
                     static_cast<Panel*>(ui.tutorialPanel), static_cast<Panel*>(ui.skinsPanel),
                     static_cast<Panel*>(ui.skinUnlockPanel), ui.ratePanel, ui.lockUIPanel})
        MakePanelRoot(*p);
    // Holds the addresses of the director's lists, not copies. The first menu's portrait and the
    // dead panel both receive it, so they see later changes to those lists and depend on `gm`
    // staying alive.
    const Wardrobe wardrobe{&gm.humanColorList, &gm.mouthColorList, &gm.skinsList};
    ui.deadPanel->wardrobe = wardrobe;
    // The dead panel's wardrobe, the skins panel's cards and the combo timer are set before the
    // builders run, so a builder may rely on them.
    ui.skinsPanel->cards = cards;
    ui.gamePanel->comboTimer = config.initialComboTimer;
    ScreenRefs refs;
    refs.mainSceneInputField = &BuildFirstPanel(kit, *ui.firstPanel, wardrobe);
    refs.skillText = &BuildHud(kit, *ui.gamePanel, canvas, config.hud);
    refs.deadSceneInputField = &BuildDeadPanel(kit, *ui.deadPanel);
    BuildSkinsPanel(kit, *ui.skinsPanel, config, cards, gm);
    BuildSkinUnlockPanel(kit, *ui.skinUnlockPanel);
    BuildTutorialPanel(kit, *ui.tutorialPanel, config);
    BuildRatePanel(kit, *ui.ratePanel);
    BuildLockPanel(kit, *ui.lockUIPanel);
    return refs;
}

}  // namespace thumpyard
