#include "app/ScreenLayouts.h"

#include <cmath>
#include <string>

#include "app/Art.h"
#include "app/GameConfig.h"
#include "app/HudBuilder.h"
#include "app/TutorialClip.h"
#include "app/UiKit.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalScrollSnap.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"
#include "game/GameManager.h"
#include "game/Human.h"
#include "progress/ColorSelector.h"
#include "progress/SkinController.h"
#include "screens/ButtonAnim.h"
#include "screens/DeadPanel.h"
#include "screens/GamePanel.h"
#include "screens/PopIn.h"
#include "screens/SetPanelBounds.h"
#include "screens/SkinUnlockPanel.h"
#include "screens/SkinsPanel.h"
#include "screens/TutorialPanel.h"
#include "screens/UIManager.h"

namespace thumpyard {

using engine::Color;
using engine::Object;
using engine::Shape;
using engine::Vector2;
using ui::Box;
using ui::Kit;
using ui::Label;
using ui::Stretch;
namespace pal = ui::palette;

namespace {

// ---- Where things sit (canvas units, 1920x1080, y up) ----
constexpr Vector2 PLAY_BUTTON_POSITION{0, 300};  // from the bottom centre
constexpr Vector2 PLAY_BUTTON_SIZE{480, 150};
constexpr Vector2 TUTORIAL_CLOSE_POSITION{0, 110};
constexpr Vector2 ROUND_BUTTON{112, 112};
constexpr float EDGE = 60.0f;
constexpr float CARD_WIDTH = 440.0f;
constexpr float CARD_HEIGHT = 660.0f;
constexpr float CARD_SPACING = 500.0f;

GameManager* Director() { return GameManager::Instance; }

// Runs `action` on the director when there is one (buttons outlive nothing, but be sure).
template <class F>
std::function<void()> OnDirector(F action) {
    return [action] {
        if (GameManager* gm = Director()) action(*gm);
    };
}

void MakePanelRoot(Panel& panel) {
    Object& o = panel.GetObject();
    if (o.GetComponent<engine::RectTransform>()) return;
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    o.AddComponent<SetPanelBounds>();
}

void Scrim(const Kit& kit, Object& panel, float alpha) {
    ui::Plate(Stretch(kit, panel, "scrim"), pal::SCRIM.WithAlpha(alpha), 0.0f);
}

engine::Text& Title(const Kit& kit, Object& parent, const std::string& text, float y, float size) {
    Object& o = Box(kit, parent, "title", {0.5f, 1.0f}, {0, -y}, {1600, size * 1.4f});
    return Label(kit, o, text, {size, pal::GOLD, 1, true, size * 0.07f});
}

// ---- Icons in the unit square ----

std::vector<Shape> HammerIcon() {
    const Color w = Color::White();
    Shape head = Shape::RoundedRect({0.62f, 0.62f}, {0.5f, 0.28f}, 0.07f, w);
    head.Rotated(-45);  // across the handle
    return {Shape::Line({0.26f, 0.26f}, {0.62f, 0.62f}, 0.11f, w.WithAlpha(0.92f)), head};
}

std::vector<Shape> BoltIcon() {
    const Color w = Color::White();
    return {Shape::Polygon({{0.58f, 0.88f}, {0.28f, 0.46f}, {0.6f, 0.46f}}, w),
            Shape::Polygon({{0.4f, 0.56f}, {0.72f, 0.56f}, {0.42f, 0.12f}}, w)};
}

std::vector<Shape> StarIcon() {
    std::vector<Shape> s;
    const Vector2 c{0.5f, 0.48f};
    auto at = [c](float r, float degrees) {
        const float a = (90.0f + degrees) * engine::DEG2RAD;
        return Vector2{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    };
    std::vector<Vector2> core;
    for (int i = 0; i < 5; ++i) {
        const float a = 72.0f * static_cast<float>(i);
        s.push_back(Shape::Polygon({at(0.36f, a), at(0.15f, a + 36), at(0.15f, a - 36)}, Color::White()));
        core.push_back(at(0.155f, a + 36));
    }
    s.push_back(Shape::Polygon(core, Color::White()));
    return s;
}

std::vector<Shape> ShareIcon() {
    const Color w = Color::White();
    return {Shape::Line({0.33f, 0.5f}, {0.66f, 0.7f}, 0.06f, w), Shape::Line({0.33f, 0.5f}, {0.66f, 0.3f}, 0.06f, w),
            Shape::Circle({0.33f, 0.5f}, 0.1f, w), Shape::Circle({0.66f, 0.7f}, 0.1f, w),
            Shape::Circle({0.66f, 0.3f}, 0.1f, w)};
}

std::vector<Shape> TrophyIcon() {
    const Color w = Color::White();
    return {Shape::Ring({0.32f, 0.62f}, 0.1f, 0.05f, w), Shape::Ring({0.68f, 0.62f}, 0.1f, 0.05f, w),
            Shape::RoundedRect({0.5f, 0.62f}, {0.38f, 0.32f}, 0.1f, w),
            Shape::RoundedRect({0.5f, 0.4f}, {0.1f, 0.16f}, 0.02f, w),
            Shape::RoundedRect({0.5f, 0.28f}, {0.34f, 0.08f}, 0.03f, w)};
}

std::vector<Shape> CrossIcon() {
    const Color w = Color::White();
    return {Shape::Line({0.32f, 0.32f}, {0.68f, 0.68f}, 0.1f, w), Shape::Line({0.32f, 0.68f}, {0.68f, 0.32f}, 0.1f, w)};
}

std::vector<Shape> ArrowIcon(bool right) {
    const float tip = right ? 0.68f : 0.32f, back = right ? 0.38f : 0.62f;
    return {Shape::Polygon({{tip, 0.5f}, {back, 0.74f}, {back, 0.26f}}, Color::White())};
}

std::vector<Shape> CameraIcon() {
    const Color w = Color::White();
    return {Shape::RoundedRect({0.5f, 0.46f}, {0.6f, 0.4f}, 0.08f, w),
            Shape::RoundedRect({0.5f, 0.68f}, {0.22f, 0.1f}, 0.03f, w),
            Shape::Circle({0.5f, 0.46f}, 0.13f, pal::INK), Shape::Circle({0.5f, 0.46f}, 0.08f, w)};
}

std::vector<Shape> PadlockIcon(Color c) {
    return {Shape::Ring({0.5f, 0.6f}, 0.16f, 0.06f, c), Shape::RoundedRect({0.5f, 0.42f}, {0.46f, 0.34f}, 0.06f, c)};
}

std::vector<Shape> PlayTriangleIcon() {
    return {Shape::RoundedRect({0.5f, 0.5f}, {0.6f, 0.42f}, 0.12f, Color::White()),
            Shape::Polygon({{0.6f, 0.5f}, {0.44f, 0.6f}, {0.44f, 0.4f}}, pal::RED)};
}

std::vector<Shape> InstagramIcon() {
    const Color w = Color::White();
    return {Shape::RoundedRect({0.5f, 0.5f}, {0.54f, 0.54f}, 0.16f, Color::Clear()).WithOutline(w, 0.06f),
            Shape::Ring({0.5f, 0.5f}, 0.12f, 0.055f, w), Shape::Circle({0.66f, 0.66f}, 0.035f, w)};
}

Object& RoundButton(const Kit& kit, Object& parent, const char* name, Vector2 anchor, Vector2 offset, Color color,
                    std::vector<Shape> icon, std::function<void()> onClick, bool active = true,
                    Vector2 size = ROUND_BUTTON) {
    Object& o = Box(kit, parent, name, anchor, offset, size, active);
    ui::MakeRoundButton(kit, o, color, std::move(icon), std::move(onClick));
    return o;
}

Object& LetterButton(const Kit& kit, Object& parent, const char* name, Vector2 anchor, Vector2 offset, Color color,
                     const char* letter, std::function<void()> onClick, bool active = true) {
    Object& o = Box(kit, parent, name, anchor, offset, ROUND_BUTTON, active);
    ui::MakeRoundButton(kit, o, color, {}, std::move(onClick));
    Label(kit, Stretch(kit, o, "letter"), letter, {64, Color::White(), 1, true, 0.0f});
    return o;
}

engine::SkeletonGraphic& Figure(const Kit& kit, Object& parent, const char* name, Vector2 anchor, Vector2 offset,
                                Vector2 size, float unitsTall) {
    Object& o = Box(kit, parent, name, anchor, offset, size);
    auto& figure = o.AddComponent<engine::SkeletonGraphic>();
    figure.SetData(art::FighterSkeleton());
    figure.unitsPerHeight = unitsTall;
    figure.raycastTarget = false;
    figure.State().SetAnimation(0, "body_idle", true);
    return figure;
}

const SkinDefinition* DefinitionOf(const GameConfig& config, const std::string& bodySkinName) {
    for (const SkinDefinition& d : config.skins)
        if (d.bodySkinName == bodySkinName) return &d;
    return nullptr;
}

// ---- First-launch menu ----

engine::InputField& BuildFirstPanel(const Kit& kit, Panel& panel) {
    Object& root = panel.GetObject();
    Scrim(kit, root, 0.35f);
    Title(kit, root, "THUMPYARD", 150, 170);
    Label(kit, Box(kit, root, "tagline", {0.5f, 1}, {0, -330}, {1400, 70}), "Swing. Smash. Grow.",
          {52, Color::White(), 1, true, 0.0f});
    Label(kit, Box(kit, root, "nameCaption", {0.5f, 0}, {0, 560}, {800, 60}), "Your name",
          {40, Color::White(), 1, true, 0.0f});
    Object& field = Box(kit, root, "nameField", {0.5f, 0}, {0, 440}, {620, 110});
    engine::InputField& input = ui::MakeNameField(kit, field, "Type your name",
                                                  [](const std::string&) { if (Director()) Director()->SavePlayerName(); });
    Object& play = Box(kit, root, "playButton", {0.5f, 0}, PLAY_BUTTON_POSITION - Vector2{0, PLAY_BUTTON_SIZE.y / 2},
                       PLAY_BUTTON_SIZE);
    panel.defaultButton = &ui::MakeButton(kit, play, pal::GREEN, "PLAY", 84,
                                          OnDirector([](GameManager& gm) { gm.ClickedPlayButton("FirstPanel"); }));
    play.AddComponent<ButtonAnim>();
    Label(kit, Box(kit, root, "hint", {0.5f, 0}, {0, 60}, {1800, 50}),
          "Mouse steers  -  Space or left click swings  -  W or right click sprints", {34, Color::White().WithAlpha(0.9f), 1, true, 0.0f});
    return input;
}

// ---- Match HUD ----

engine::Text& BuildHud(const Kit& kit, GamePanel& hud, engine::Canvas& canvas, const GameConfig::Hud& tuning) {
    Object& root = hud.GetObject();
    hud.canvas = &canvas;
    hud.comboAnimStartTime = tuning.comboAnimStartTime;
    hud.attackButtonDefaultSize = {tuning.attackButtonSize, tuning.attackButtonSize};
    hud.skillButtonDefaultSize = {tuning.skillButtonSize, tuning.skillButtonSize};
    hud.skillButtonDefaultScale = {tuning.skillButtonScale, tuning.skillButtonScale};

    // The joystick: a touch zone in the lower left where a press places the stick.
    Object& zone = Box(kit, root, "joystickZone", {0, 0}, {0, 0}, {440, 420});
    zone.AddComponent<engine::Image>().color = Color::Clear();
    Object& base = Box(kit, zone, "joystickBase", {0.5f, 0.5f}, {-20, -30}, {250, 250});
    ui::Plate(base, Color::White().WithAlpha(0.16f), 125).raycastTarget = false;
    Object& ring = Stretch(kit, base, "ring");
    auto& ringImage = ring.AddComponent<engine::Image>();
    ringImage.shapes = {Shape::Ring({0.5f, 0.5f}, 0.47f, 0.03f, Color::White().WithAlpha(0.55f))};
    ringImage.raycastTarget = false;
    Object& handle = Box(kit, base, "joystickHandle", {0.5f, 0.5f}, {0, 0}, {110, 110});
    ui::Plate(handle, Color::White().WithAlpha(0.8f), 55).raycastTarget = false;
    auto& joystick = zone.AddComponent<engine::Joystick>();
    joystick.background = base.GetComponent<engine::RectTransform>();
    joystick.handle = handle.GetComponent<engine::RectTransform>();
    hud.joystick = &joystick;

    Object& attack = Box(kit, root, "attackButton", {1, 0}, {-EDGE - 20, EDGE + 30}, hud.attackButtonDefaultSize);
    hud.attackButton = &ui::MakeRoundButton(kit, attack, pal::RED, HammerIcon(), OnDirector([](GameManager& gm) {
        if (gm.player) gm.player->Attack(false);
    }));
    hud.attackButtonRectTransform = attack.GetComponent<engine::RectTransform>();
    Label(kit, Box(kit, attack, "key", {0.5f, 0}, {0, -56}, {220, 44}), "Space", {30, Color::White(), 1, true, 0.0f});

    // The sprint bar: a pie behind the skill button that fills as the sprint recharges.
    const Vector2 skillAt{-EDGE - 290, EDGE + 10};
    const Vector2 barMargin{26, 26};
    Object& bar = Box(kit, root, "sprintBar", {1, 0}, skillAt + Vector2{barMargin.x / 2, -barMargin.y / 2},
                      hud.skillButtonDefaultSize + barMargin);
    auto& pie = ui::Plate(bar, Color::White(), (hud.skillButtonDefaultSize.x + barMargin.x) / 2);
    pie.fillMethod = engine::FillMethod::Radial360;
    pie.raycastTarget = false;
    Object& skill = Box(kit, root, "skillButton", {1, 0}, skillAt, hud.skillButtonDefaultSize);
    ui::MakeRoundButton(kit, skill, pal::INK, BoltIcon(), OnDirector([](GameManager& gm) {
        if (gm.player) gm.player->Sprint();
    }));
    auto& view = bar.AddComponent<SprintBarView>();
    view.bar = &pie;
    view.icon = skill.transform.Children().back()->GetObject().GetComponent<engine::Image>();
    hud.skillButtonObject = &skill;
    hud.skillButtonRectTransform = skill.GetComponent<engine::RectTransform>();
    Label(kit, Box(kit, skill, "key", {0.5f, 0}, {0, -56}, {220, 44}), "W", {30, Color::White(), 1, true, 0.0f});

    Object& shot = Box(kit, root, "screenshotButton", {1, 0.62f}, {40 + 140, 0}, {140, 140});
    hud.takeScreenshotButtonComponent = &ui::MakeRoundButton(kit, shot, pal::PURPLE, CameraIcon(),
                                                             OnDirector([](GameManager& gm) { gm.TakeScreenshot(); }));
    hud.takeScreenshotButton = shot.GetComponent<engine::RectTransform>();
    shot.GetComponent<engine::RectTransform>()->pivot = {1, 0.5f};

    Object& combo = Box(kit, root, "comboBanner", {0.5f, 0.74f}, {0, 0}, {1200, 200}, false);
    hud.comboIndicatorText = &Label(kit, combo, "", {GamePanel::comboTextFirstFontSize, pal::GOLD, 1, true, 6.0f});
    Object& over = Box(kit, root, "gameOverBanner", {0.5f, 0.56f}, {0, 0}, {1600, 260}, false);
    hud.gameOverIndicatorText = &Label(kit, over, "GAME OVER", {GamePanel::gameOverTextFirstFontSize, Color::White(), 1, true, 8.0f});

    Object& flash = Stretch(kit, root, "screenshotFlash", 0.0f, false);
    hud.screenshotFlashImage = &ui::Plate(flash, Color::White().WithAlpha(0.0f), 0.0f);
    hud.screenshotFlashImage->raycastTarget = false;
    Object& shotTitle = Box(kit, root, "screenshotTitle", {0.5f, 1}, {0, -40}, {1000, 120}, false);
    Label(kit, shotTitle, "THUMPYARD", {90, pal::GOLD, 1, true, 6.0f});
    hud.screenshotTitleObject = &shotTitle;
    Object& thumb = Box(kit, root, "screenshotThumbnail", {0, 0}, {0, 0}, {864, 0}, false);
    hud.tempScreenshotParent = thumb.GetComponent<engine::RectTransform>();

    Object& sprint = Box(kit, root, "skillText", {0.5f, 0.5f}, {0, 0}, {900, 140}, false);
    return Label(kit, sprint, "SPRINT!", {96, pal::BLUE, 1, true, 6.0f});
}

// ---- Dead panel (the menu between matches) ----

struct ResultRow {
    const char* caption;
    engine::Text** last;
    engine::Text** best;
};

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
    const ResultRow rows[] = {{"Kills", &dead.lastKillText, &dead.bestKillText},
                              {"Score", &dead.lastPlayerScoreText, &dead.bestPlayerScoreText},
                              {"Time", &dead.lastSurviveTimeText, &dead.bestSurviveTimeText},
                              {"Combo", &dead.lastMaxComboText, &dead.bestMaxComboText}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        const float y = -100.0f - 72.0f * static_cast<float>(i);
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
    dead.defaultButton = &ui::MakeButton(kit, play, pal::GREEN, "PLAY", 84,
                                         OnDirector([](GameManager& gm) { gm.ClickedPlayButton("DeadPanel"); }));
    play.AddComponent<ButtonAnim>();
    dead.defaultPlayButton = &play;

    // Beside Play and above the corner buttons, so that narrower windows keep them apart.
    Object& random = Box(kit, root, "randomSkinButton", {0.5f, 0}, {-450, 175}, {320, 120});
    ui::MakeButton(kit, random, pal::PURPLE, "Random skin", 40, OnDirector([](GameManager& gm) { gm.PlayWithRandomSkin(); }));
    Object& skins = Box(kit, root, "skinsButton", {0.5f, 0}, {450, 175}, {320, 120});
    ui::MakeButton(kit, skins, pal::ORANGE, "", 0, OnDirector([](GameManager& gm) { gm.GetSkinsScene(); }));
    Label(kit, Box(kit, skins, "caption", {1, 0.5f}, {-30, 0}, {180, 100}), "Skins", {48, Color::White(), 1, true, 0.0f});
    dead.skinButtonAnimation = &Figure(kit, skins, "figure", {0, 0.5f}, {10, 6}, {120, 120}, 3.2f);

    LetterButton(kit, root, "tutorialButton", {0, 0}, {EDGE, EDGE}, pal::BLUE, "?",
                 OnDirector([](GameManager& gm) { gm.GetTutorialScene(false); }));
    RoundButton(kit, root, "leaderboardButton", {0, 1}, {EDGE, -EDGE}, pal::GOLD, TrophyIcon(),
                OnDirector([](GameManager& gm) { gm.GetLeaderboard(); }));
    dead.rateButton = &RoundButton(kit, root, "rateButton", {1, 1}, {-EDGE, -EDGE}, pal::GOLD, StarIcon(),
                                   OnDirector([](GameManager& gm) { gm.RateGame(true); }), false);
    dead.shareGameButton = &RoundButton(kit, root, "shareGameButton", {1, 1}, {-EDGE - 140, -EDGE}, pal::GREEN, ShareIcon(),
                                        OnDirector([](GameManager& gm) { gm.ShareGame(); }), false);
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

// ---- Skins screen and its cards ----

Color Pastel(Color c) { return Color::Lerp(c, Color::White(), 0.55f); }

std::string ConditionText(const SkinController& skin) {
    if (skin.killProgressCount) return "Kill " + std::to_string(skin.killProgressCount) + " in total";
    if (skin.oneGameKillCount) return std::to_string(skin.oneGameKillCount) + " kills in a match";
    if (skin.scoreCount) return "Score " + std::to_string(skin.scoreCount);
    if (skin.surviveTime) return "Survive " + std::to_string(skin.surviveTime) + "s";
    if (skin.maxComboCount) return "Combo x" + std::to_string(skin.maxComboCount);
    return "";
}

void BuildColorChooser(const Kit& kit, Object& card, SkinController& skin, const GameManager& gm) {
    Object& chooser = Box(kit, card, "chooseColorPanel", {0.5f, 0}, {0, 40}, {360, 100}, false);
    Object& swatch = Box(kit, chooser, "swatch", {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto& swatchImage = ui::Plate(swatch, Color::White(), 45);
    swatchImage.raycastTarget = false;
    auto& selector = chooser.AddComponent<ColorSelector>();
    selector.bodyColor = &swatchImage;
    selector.humanColorList = &gm.humanColorList;
    selector.mouthColorList = &gm.mouthColorList;
    // The card's own figure shows the new colour at once.
    auto step = [&selector, &skin](bool next) {
        return [&selector, &skin, next] {
            next ? selector.GetNextColor() : selector.GetPrevColor();
            skin.RefreshCard();
        };
    };
    RoundButton(kit, chooser, "prevColor", {0, 0.5f}, {20, 0}, pal::ORANGE, ArrowIcon(false), step(false), true, {84, 84});
    RoundButton(kit, chooser, "nextColor", {1, 0.5f}, {-20, 0}, pal::ORANGE, ArrowIcon(true), step(true), true, {84, 84});
    skin.chooseColorPanel = &chooser;
}

void BuildCard(const Kit& kit, Object& strip, SkinController& skin, int index, const SkinDefinition* def,
               const GameManager& gm) {
    Object& card = Box(kit, strip, "card", {0.5f, 0.5f}, {CARD_SPACING * static_cast<float>(index), 0},
                       {CARD_WIDTH, CARD_HEIGHT});
    card.GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    ui::Card(kit, card, 44);
    Object& background = Box(kit, card, "background", {0.5f, 1}, {0, -20}, {CARD_WIDTH - 40, 400});
    skin.background = &ui::Plate(background, Pastel(skin.skinColor), 32);
    skin.background->raycastTarget = false;
    const std::string name = def && !def->displayName.empty() ? def->displayName : skin.header;
    skin.nameText = &Label(kit, Box(kit, card, "name", {0.5f, 1}, {0, -440}, {CARD_WIDTH - 40, 70}), name,
                           {48, ui::Darker(skin.skinColor, 0.45f), 1, false, 0.0f});
    auto& figure = Figure(kit, background, "body", {0.5f, 0.5f}, {0, -10}, {300, 300}, 3.4f);
    figure.SetSkin(skin.bodySkinName);
    skin.bodyAnimation = &figure;
    skin.body = &figure.GetObject();
    skin.humanColorList = &gm.humanColorList;
    skin.mouthColorList = &gm.mouthColorList;

    Object& equip = Box(kit, card, "equipButton", {0.5f, 0}, {0, 40}, {300, 100}, false);
    ui::MakeButton(kit, equip, pal::GREEN, "EQUIP", 48, [&skin] { skin.equipSkin(); });
    skin.equipButton = &equip;
    Object& equipped = Box(kit, card, "equippedArea", {0.5f, 0.5f}, {0, 0}, {CARD_WIDTH + 16, CARD_HEIGHT + 16}, false);
    auto& frame = equipped.AddComponent<engine::Image>();
    frame.shapes = {Shape::RoundedRect({0.5f, 0.5f}, {0.985f, 0.99f}, 0.06f, Color::Clear()).WithOutline(pal::GOLD, 0.012f)};
    frame.raycastTarget = false;
    skin.equippedArea = &equipped;
    // A gold ribbon over the top of the picture.
    Object& mark = Box(kit, card, "equippedText", {0.5f, 1}, {0, 14}, {270, 60}, false);
    ui::Plate(mark, pal::GOLD, 30).raycastTarget = false;
    Label(kit, Stretch(kit, mark, "caption"), "EQUIPPED", {36, Color::White(), 1, true, 0.0f});
    skin.equippedTextImage = &mark;

    Object& locked = Box(kit, card, "lockedPanel", {0.5f, 1}, {0, -20}, {CARD_WIDTH - 40, 400}, false);
    ui::Plate(locked, pal::INK.WithAlpha(0.55f), 32).raycastTarget = false;
    auto& lockIcon = Box(kit, locked, "lock", {0.5f, 0.5f}, {0, 0}, {170, 170}).AddComponent<engine::Image>();
    lockIcon.shapes = PadlockIcon(Color::White().WithAlpha(0.95f));
    lockIcon.raycastTarget = false;
    skin.lockedPanel = &locked;

    Object& progress = Box(kit, card, "progressPanel", {0.5f, 0}, {0, 30}, {CARD_WIDTH - 40, 130}, false);
    Label(kit, Box(kit, progress, "condition", {0.5f, 1}, {0, 0}, {CARD_WIDTH - 40, 60}), ConditionText(skin),
          {38, pal::INK, 1, false, 0.0f});
    skin.progressText = &Label(kit, Box(kit, progress, "progress", {0.5f, 0}, {0, 10}, {CARD_WIDTH - 40, 60}), "",
                               {44, pal::ORANGE, 1, false, 0.0f});
    skin.progressPanel = &progress;

    // A locked social skin: the button of its page.
    const Vector2 at{0, 40};
    auto social = [&](const char* id, Color c, const char* caption, std::function<void()> click) {
        Object& b = Box(kit, card, id, {0.5f, 0}, at, {340, 100}, false);
        ui::MakeButton(kit, b, c, caption, 40, std::move(click));
        return &b;
    };
    skin.facebookButton = social("facebookButton", {0.23f, 0.35f, 0.6f, 1}, "Like us",
                                 OnDirector([](GameManager& g) { g.LikeFacebook(0); }));
    skin.twitterButton = social("twitterButton", {0.11f, 0.63f, 0.95f, 1}, "Follow us",
                                OnDirector([](GameManager& g) { g.FollowTwitter(0); }));
    skin.youtubeButton = social("youtubeButton", pal::RED, "Subscribe",
                                OnDirector([](GameManager& g) { g.SubscribeToYoutube(0); }));
    skin.instagramButton = social("instagramButton", {0.84f, 0.2f, 0.55f, 1}, "Follow us",
                                  OnDirector([](GameManager& g) { g.FollowInstagram(0); }));
    if (skin.isDefaultSkin) BuildColorChooser(kit, card, skin, gm);
}

void BuildSkinsPanel(const Kit& kit, SkinsPanel& panel, const GameConfig& config,
                     const std::vector<SkinController*>& cards, const GameManager& gm) {
    Object& root = panel.GetObject();
    Scrim(kit, root, 0.6f);
    Title(kit, root, "SKINS", 70, 110);
    Object& viewport = kit.scene.CreateObject("skinsSlider", &root);
    auto& viewRect = viewport.AddComponent<engine::RectTransform>();
    viewRect.anchorMin = {0, 0.5f};
    viewRect.anchorMax = {1, 0.5f};
    viewRect.anchoredPosition = {0, -40};
    viewRect.sizeDelta = {0, CARD_HEIGHT + 60};
    viewport.AddComponent<engine::Image>().color = Color::Clear();  // catches drags between cards
    Object& strip = Box(kit, viewport, "content", {0.5f, 0.5f}, {0, 0}, {CARD_WIDTH, CARD_HEIGHT});
    for (size_t i = 0; i < cards.size(); ++i)
        BuildCard(kit, strip, *cards[i], static_cast<int>(i), DefinitionOf(config, cards[i]->bodySkinName), gm);
    auto& slider = viewport.AddComponent<engine::HorizontalScrollSnap>();
    slider.content = strip.GetComponent<engine::RectTransform>();
    slider.pageSpacing = CARD_SPACING;
    panel.skinsSlider = &slider;
    panel.skinsPrevButton = RoundButton(kit, root, "prevButton", {0.5f, 0}, {-170, 30}, pal::BLUE, ArrowIcon(false),
                                        [&slider] { slider.PreviousScreen(); })
                                .GetComponent<engine::Button>();
    panel.skinsNextButton = RoundButton(kit, root, "nextButton", {0.5f, 0}, {170, 30}, pal::BLUE, ArrowIcon(true),
                                        [&slider] { slider.NextScreen(); })
                                .GetComponent<engine::Button>();
    panel.skinsExitButton = RoundButton(kit, root, "exitButton", {0, 1}, {EDGE, -EDGE}, pal::RED, CrossIcon(),
                                        OnDirector([](GameManager& g) { g.CloseSkinsScene(); }))
                                .GetComponent<engine::Button>();
    panel.defaultButton = panel.skinsExitButton;
}

// ---- Skin-unlocked screen ----

void BuildSkinUnlockPanel(const Kit& kit, SkinUnlockPanel& panel) {
    Object& root = panel.GetObject();
    Scrim(kit, root, 0.7f);
    Title(kit, root, "NEW SKIN!", 60, 120);
    Object& card = Box(kit, root, "card", {0.5f, 0.5f}, {0, -10}, {760, 700});
    ui::Card(kit, card, 48);
    card.AddComponent<PopIn>().startScale = 0.6f;  // a new skin deserves a bigger entrance
    Object& background = Box(kit, card, "background", {0.5f, 1}, {0, -24}, {712, 500});
    panel.unlockedSkinBackgroundImage = &ui::Plate(background, pal::SOFT, 36);
    panel.unlockedSkinBackgroundImage->raycastTarget = false;
    panel.unlockedSkinAnimation = &Figure(kit, card, "figure", {0.5f, 1}, {0, -44}, {460, 460}, 3.4f);
    panel.unlockedSkinNameText = &Label(kit, Box(kit, card, "name", {0.5f, 0}, {0, 70}, {700, 90}), "",
                                        {64, pal::INK, 1, false, 0.0f});
    Label(kit, Box(kit, root, "shareCaption", {0.5f, 0.5f}, {470, 220}, {220, 50}), "Share",
          {36, Color::White(), 1, true, 0.0f});
    panel.twitterButton = &LetterButton(kit, root, "shareTwitter", {0.5f, 0.5f}, {470, 120}, {0.11f, 0.63f, 0.95f, 1}, "t",
                                        [] { engine::Log::Info("Share: this service is not available in this build yet"); });
    panel.instagramButton = &RoundButton(kit, root, "shareInstagram", {0.5f, 0.5f}, {470, -20}, {0.84f, 0.2f, 0.55f, 1},
                                         InstagramIcon(),
                                         [] { engine::Log::Info("Share: this service is not available in this build yet"); });
    Object& close = Box(kit, root, "closeButton", {0.5f, 0}, {0, 50}, {420, 120});
    panel.defaultButton = &ui::MakeButton(kit, close, pal::GREEN, "AWESOME!", 60,
                                          OnDirector([](GameManager& g) { g.CloseSkinUnlockedScreen(); }));
}

// ---- Tutorial ----

void BuildTutorialPanel(const Kit& kit, TutorialPanel& panel, const GameConfig& config) {
    Object& root = panel.GetObject();
    panel.attackString = config.hud.tutorialAttackText;
    panel.sprintString = config.hud.tutorialSprintText;
    Scrim(kit, root, 0.6f);
    Object& card = Box(kit, root, "card", {0.5f, 0}, {0, 200}, {1160, 850});
    ui::Card(kit, card, 48);
    card.AddComponent<PopIn>();
    Label(kit, Box(kit, card, "title", {0.5f, 1}, {0, -24}, {1000, 90}), "How to play", {64, pal::INK, 1, false, 0.0f});
    Object& video = Box(kit, card, "video", {0.5f, 1}, {0, -120}, {960, 540});
    auto& player = video.AddComponent<engine::VideoPlayer>();
    player.clip = MakeTutorialClip(kit.font, config);
    player.raycastTarget = false;
    panel.tutorialPlayer = &player;
    panel.tutorialText = &Label(kit, Box(kit, card, "caption", {0.5f, 0}, {0, 50}, {1080, 90}), panel.attackString,
                                {54, pal::INK, 1, false, 0.0f});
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
    Object& stars = Box(kit, card, "stars", {0.5f, 0.5f}, {0, 20}, {520, 110});
    for (int i = 0; i < 5; ++i) {
        auto& star = Box(kit, stars, "star", {0, 0.5f}, {4.0f + 104.0f * static_cast<float>(i), 0}, {100, 100})
                         .AddComponent<engine::Image>();
        star.shapes = StarIcon();
        star.color = pal::GOLD;
        star.raycastTarget = false;
    }
    Label(kit, Box(kit, card, "ask", {0.5f, 0.5f}, {0, -70}, {820, 60}), "A rating helps us a lot!", {40, pal::GREY, 1, false, 0.0f});
    Object& no = Box(kit, card, "noButton", {0.5f, 0}, {-200, 40}, {320, 110});
    ui::MakeButton(kit, no, pal::GREY, "Not now", 48, OnDirector([](GameManager& g) { g.CloseRatePopup(); }));
    Object& yes = Box(kit, card, "yesButton", {0.5f, 0}, {200, 40}, {320, 110});
    ui::MakeButton(kit, yes, pal::GREEN, "Rate", 56, OnDirector([](GameManager& g) { g.RateGame(false); }));
    panel.defaultButton = no.GetComponent<engine::Button>();
}

// ---- Input lock: a clear layer that swallows every press ----

void BuildLockPanel(const Kit& kit, Panel& panel) {
    Object& root = panel.GetObject();
    ui::Plate(Stretch(kit, root, "blocker"), pal::SCRIM.WithAlpha(0.25f), 0.0f);
    Label(kit, Box(kit, root, "wait", {0.5f, 0.5f}, {0, 0}, {600, 100}), "...", {90, Color::White(), 1, true, 0.0f});
}

}  // namespace

ScreenRefs BuildScreenLayouts(engine::Scene& scene, UIManager& ui, const std::shared_ptr<engine::Font>& font,
                              const GameConfig& config, const std::vector<SkinController*>& cards,
                              const GameManager& gm) {
    const Kit kit{scene, font};
    engine::Canvas& canvas = *ui.GetObject().GetComponent<engine::Canvas>();
    for (Panel* p : {static_cast<Panel*>(ui.gamePanel), static_cast<Panel*>(ui.deadPanel), ui.firstPanel,
                     static_cast<Panel*>(ui.tutorialPanel), static_cast<Panel*>(ui.skinsPanel),
                     static_cast<Panel*>(ui.skinUnlockPanel), ui.ratePanel, ui.lockUIPanel})
        MakePanelRoot(*p);
    ScreenRefs refs;
    refs.mainSceneInputField = &BuildFirstPanel(kit, *ui.firstPanel);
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
