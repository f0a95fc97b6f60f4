#pragma once
// The pieces the screen layouts share: where things sit, the director's buttons, round and
// letter buttons, the skeletal figure, backdrops and titles, the icons, and one builder per
// screen. Only the screen layouts include this.

#include <functional>
#include <string>
#include <vector>

#include "config/GameConfig.h"
#include "app/UiKit.h"
#include "engine/render/Shape.h"
#include "game/GameManager.h"

namespace engine {
class Canvas;
class InputField;
class Object;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace thumpyard {

class DeadPanel;
class GamePanel;
class Panel;
class SkinController;
class SkinUnlockPanel;
class SkinsPanel;
class TutorialPanel;
struct Wardrobe;

namespace layout {

// The names every screen builder writes all the time.
using engine::Color;
using engine::Object;
using engine::Shape;
using engine::Vector2;
using ui::Box;
using ui::Kit;
using ui::Label;
using ui::Stretch;
namespace pal = ui::palette;

// Where things sit (canvas units, 1920x1080, y up).
inline constexpr engine::Vector2 PLAY_BUTTON_POSITION{0, 300};  // from the bottom centre
inline constexpr engine::Vector2 PLAY_BUTTON_SIZE{480, 150};
inline constexpr engine::Vector2 TUTORIAL_CLOSE_POSITION{0, 110};
inline constexpr engine::Vector2 ROUND_BUTTON{112, 112};
inline constexpr float EDGE = 60.0f;
inline constexpr float CARD_WIDTH = 440.0f;
inline constexpr float CARD_HEIGHT = 660.0f;
inline constexpr float CARD_SPACING = 500.0f;

inline GameManager* Director() { return GameManager::Instance; }

// Runs `action` on the director when there is one (buttons outlive nothing, but be sure).
template <class F>
std::function<void()> OnDirector(F action) {
    return [action] {
        if (GameManager* gm = Director()) action(*gm);
    };
}

// A panel's root fills the canvas inside the safe area.
void MakePanelRoot(Panel& panel);
// A dark layer over the world behind a menu.
void Scrim(const ui::Kit& kit, engine::Object& panel, float alpha);
engine::Text& Title(const ui::Kit& kit, engine::Object& parent, const std::string& text, float y, float size);

engine::Object& RoundButton(const ui::Kit& kit, engine::Object& parent, const char* name, engine::Vector2 anchor,
                            engine::Vector2 offset, engine::Color color, std::vector<engine::Shape> icon,
                            std::function<void()> onClick, bool active = true, engine::Vector2 size = ROUND_BUTTON);
engine::Object& LetterButton(const ui::Kit& kit, engine::Object& parent, const char* name, engine::Vector2 anchor,
                             engine::Vector2 offset, engine::Color color, const char* letter,
                             std::function<void()> onClick, bool active = true);
// A fighter figure (the match's skeleton) idling in its rect, `unitsTall` skeleton units high.
engine::SkeletonGraphic& Figure(const ui::Kit& kit, engine::Object& parent, const char* name, engine::Vector2 anchor,
                                engine::Vector2 offset, engine::Vector2 size, float unitsTall);

// Icons drawn in the unit square of their image (0,0 bottom-left, 1,1 top-right).
std::vector<engine::Shape> HammerIcon();
std::vector<engine::Shape> BoltIcon();
std::vector<engine::Shape> StarIcon();
std::vector<engine::Shape> ShareIcon();
std::vector<engine::Shape> TrophyIcon();
std::vector<engine::Shape> CrossIcon();
std::vector<engine::Shape> ArrowIcon(bool right);
std::vector<engine::Shape> CameraIcon();
std::vector<engine::Shape> PadlockIcon(engine::Color c);
std::vector<engine::Shape> PlayTriangleIcon();
std::vector<engine::Shape> InstagramIcon();

// The screens.
engine::InputField& BuildFirstPanel(const ui::Kit& kit, Panel& panel, const Wardrobe& wardrobe);
engine::Text& BuildHud(const ui::Kit& kit, GamePanel& hud, engine::Canvas& canvas, const GameConfig::Hud& tuning);
engine::InputField& BuildDeadPanel(const ui::Kit& kit, DeadPanel& dead);
void BuildSkinsPanel(const ui::Kit& kit, SkinsPanel& panel, const GameConfig& config,
                     const std::vector<SkinController*>& cards, const GameManager& gm);
void BuildSkinUnlockPanel(const ui::Kit& kit, SkinUnlockPanel& panel);
void BuildTutorialPanel(const ui::Kit& kit, TutorialPanel& panel, const GameConfig& config);
void BuildRatePanel(const ui::Kit& kit, Panel& panel);
void BuildLockPanel(const ui::Kit& kit, Panel& panel);

}  // namespace layout
}  // namespace thumpyard
