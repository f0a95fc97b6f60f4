/*
 * Builds the match HUD's widgets under the game panel's object and wires them to the panel.
 * Positions and colours are set here, while the button sizes come from the config's HUD tuning.
 * References to the parts are written into GamePanel's fields as each part is made. Presses travel
 * the other way: the round buttons carry callbacks that OnDirector runs with the GameManager,
 * which passes attack and sprint on to the player.
 */
#include <string>

#include "app/HudBuilder.h"
#include "app/ScreenParts.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Human.h"
#include "screens/GamePanel.h"

namespace thumpyard::layout {

// The panel keeps bare pointers to the canvas and to the widgets, so the canvas must stay alive
// for as long as the panel uses it.
engine::Text& BuildHud(const Kit& kit, GamePanel& hud, engine::Canvas& canvas, const GameConfig::Hud& tuning) {
    Object& root = hud.GetObject();
    hud.canvas = &canvas;
    hud.comboAnimStartTime = tuning.comboAnimStartTime;
    // The default sizes are stored before any widget is made, because the attack button, the skill
    // button and the sprint bar below are measured from these fields.
    hud.attackButtonDefaultSize = {tuning.attackButtonSize, tuning.attackButtonSize};
    hud.skillButtonDefaultSize = {tuning.skillButtonSize, tuning.skillButtonSize};
    hud.skillButtonDefaultScale = {tuning.skillButtonScale, tuning.skillButtonScale};

    // The joystick: a touch zone in the lower left where a press places the stick.
    Object& zone = Box(kit, root, "joystickZone", {0, 0}, {0, 0}, {440, 420});
    // The clear image shows nothing but stays a raycast target, so it is what a press in the zone
    // hits. The plate, ring and handle inside it turn raycastTarget off so that they do not take
    // the press from it.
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
    // The callback captures nothing and looks the player up on each press, so a press while there
    // is no player does nothing.
    hud.attackButton = &ui::MakeRoundButton(kit, attack, pal::RED, HammerIcon(), OnDirector([](GameManager& gm) {
        if (gm.player) gm.player->Attack(false);
    }));
    hud.attackButtonRectTransform = attack.GetComponent<engine::RectTransform>();
    Label(kit, Box(kit, attack, "key", {0.5f, 0}, {0, -56}, {220, 44}), "Space", {30, Color::White(), 1, true, 0.0f});

    // The sprint bar: a pie behind the skill button that fills as the sprint recharges.
    const Vector2 skillAt{-EDGE - 290, EDGE + 10};
    const Vector2 barMargin{26, 26};
    // The bar hangs from the same bottom right corner as the button but is 26 units larger each
    // way. Moving it by half of that, 13 right and 13 down, centres it on the button and leaves a
    // rim of 13 units on every side.
    Object& bar = Box(kit, root, "sprintBar", {1, 0}, skillAt + Vector2{barMargin.x / 2, -barMargin.y / 2},
                      hud.skillButtonDefaultSize + barMargin);
    auto& pie = ui::Plate(bar, Color::White(), (hud.skillButtonDefaultSize.x + barMargin.x) / 2);
    pie.fillMethod = engine::FillMethod::Radial360;
    // The rim reaches past the button, so it must not catch presses.
    pie.raycastTarget = false;
    Object& skill = Box(kit, root, "skillButton", {1, 0}, skillAt, hud.skillButtonDefaultSize);
    ui::MakeRoundButton(kit, skill, pal::INK, BoltIcon(), OnDirector([](GameManager& gm) {
        if (gm.player) gm.player->Sprint();
    }));
    auto& view = bar.AddComponent<SprintBarView>();
    view.bar = &pie;
    // The icon is taken as the button's last child. This has to run after MakeRoundButton has
    // added it and before the key label below adds another child, or the view would hold the wrong
    // object.
    view.icon = skill.transform.Children().back()->GetObject().GetComponent<engine::Image>();
    hud.skillButtonObject = &skill;
    hud.skillButtonRectTransform = skill.GetComponent<engine::RectTransform>();
    Label(kit, Box(kit, skill, "key", {0.5f, 0}, {0, -56}, {220, 44}), "W", {30, Color::White(), 1, true, 0.0f});

    // The button starts out of sight. With the pivot moved to its right edge below, an x of 180
    // puts that edge 180 units past the panel's right side, and the left edge of the 140-wide box
    // still 40 units past it.
    Object& shot = Box(kit, root, "screenshotButton", {1, 0.62f}, {40 + 140, 0}, {140, 140});
    hud.takeScreenshotButtonComponent = &ui::MakeRoundButton(kit, shot, pal::PURPLE, CameraIcon(),
                                                             OnDirector([](GameManager& gm) { gm.TakeScreenshot(); }));
    hud.takeScreenshotButton = shot.GetComponent<engine::RectTransform>();
    shot.GetComponent<engine::RectTransform>()->pivot = {1, 0.5f};

    Object& combo = Box(kit, root, "comboBanner", {0.5f, 0.74f}, {0, 0}, {1200, 200}, false);
    // The label starts empty, and its font size is the panel's own constant, so the starting size
    // is defined in one place.
    hud.comboIndicatorText = &Label(kit, combo, "", {GamePanel::comboTextFirstFontSize, pal::GOLD, 1, true, 6.0f});
    Object& over = Box(kit, root, "gameOverBanner", {0.5f, 0.56f}, {0, 0}, {1600, 260}, false);
    hud.gameOverIndicatorText = &Label(kit, over, "GAME OVER", {GamePanel::gameOverTextFirstFontSize, Color::White(), 1, true, 8.0f});

    Object& flash = Stretch(kit, root, "screenshotFlash", 0.0f, false);
    hud.screenshotFlashImage = &ui::Plate(flash, Color::White().WithAlpha(0.0f), 0.0f);
    // The flash covers the whole panel even while its alpha is 0, so as a raycast target it would
    // swallow presses meant for the buttons.
    hud.screenshotFlashImage->raycastTarget = false;
    Object& shotTitle = Box(kit, root, "screenshotTitle", {0.5f, 1}, {0, -40}, {1000, 120}, false);
    Label(kit, shotTitle, "THUMPYARD", {90, pal::GOLD, 1, true, 6.0f});
    hud.screenshotTitleObject = &shotTitle;
    Object& thumb = Box(kit, root, "screenshotThumbnail", {0, 0}, {0, 0}, {864, 0}, false);
    hud.tempScreenshotParent = thumb.GetComponent<engine::RectTransform>();

    Object& sprint = Box(kit, root, "skillText", {0.5f, 0.5f}, {0, 0}, {900, 140}, false);
    // This label is handed back instead of being stored in the panel, so the caller has to put it
    // where it is needed.
    return Label(kit, sprint, "SPRINT!", {96, pal::BLUE, 1, true, 6.0f});
}

}  // namespace thumpyard::layout
