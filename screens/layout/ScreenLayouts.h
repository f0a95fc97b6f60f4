#pragma once
// Lays every screen out under the UI manager's canvas from the screens' widget tables: the
// first-launch menu, the match HUD with its boards, the dead panel, the skins screen with a
// card per catalogue skin, the skin-unlocked screen, the tutorial, the rating prompt and the
// input lock. The buttons run the named actions of `actions`, which the scene supplies.

#include <memory>
#include <vector>

#include "screens/SkinFigure.h"
#include "screens/layout/Actions.h"

namespace engine {
class Font;
class Image;
class InputField;
class Object;
class Scene;
class Text;
class VideoClip;
}  // namespace engine

namespace thumpyard {

struct GameConfig;
class SkinController;
class UIManager;
class UnlockedSkinPicture;

struct ScreenSetup {
    engine::Scene& scene;
    std::shared_ptr<engine::Font> font;
    const GameConfig& config;
    const layout::Actions& actions;
    Wardrobe wardrobe;                         // the menus' figures and the cards dress from it
    std::vector<SkinController*> cards;        // the catalogue's skins, in the strip's order
    std::shared_ptr<engine::VideoClip> tutorialClip;
};

// The widgets that the layers above the screens hold on to.
struct ScreenRefs {
    engine::InputField* mainSceneInputField = nullptr;
    engine::InputField* deadSceneInputField = nullptr;
    engine::Text* skillText = nullptr;    // the HUD's sprint caption
    engine::Image* sprintBar = nullptr;   // the pie around the sprint button
    engine::Image* sprintIcon = nullptr;  // the sprint button's bolt
    engine::Image* sprintPlate = nullptr;  // the sprint button's face, under the bolt
    engine::Image* sprintLip = nullptr;    // and the darker lip under the face
    engine::Object* leaderBoard = nullptr;  // rows with highlight, score, name as children 0, 1, 2
    engine::Text* boardKills = nullptr;
    engine::Text* boardTime = nullptr;
    engine::Text* boardCombo = nullptr;
    UnlockedSkinPicture* unlockedSkinPicture = nullptr;  // the new skin's picture, drawn off screen
};

// Throws layout::LayoutError, naming the screen and the widget, on a fault of a table.
ScreenRefs BuildScreenLayouts(UIManager& ui, const ScreenSetup& setup);

}  // namespace thumpyard
