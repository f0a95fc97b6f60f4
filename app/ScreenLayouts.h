#pragma once
// The screens' layouts on the 1920x1080 canvas: the first-launch menu, the match HUD, the
// dead panel, the skins screen with its cards, the skin-unlocked screen, the tutorial and the
// input lock. Buttons call the director's operations when clicked.

#include <memory>
#include <vector>

namespace engine {
class Font;
class InputField;
class Object;
class Scene;
class Text;
}  // namespace engine

namespace thumpyard {

struct GameConfig;
class GameManager;
class SkinController;
class UIManager;

struct ScreenRefs {
    engine::InputField* mainSceneInputField = nullptr;
    engine::InputField* deadSceneInputField = nullptr;
    engine::Text* skillText = nullptr;
};

// Lays out every panel under the UI manager's canvas. `cards` are the catalogue's skins, in
// the order of the strip; the cards take the director's palettes.
ScreenRefs BuildScreenLayouts(engine::Scene& scene, UIManager& ui, const std::shared_ptr<engine::Font>& font,
                              const GameConfig& config, const std::vector<SkinController*>& cards,
                              const GameManager& gm);

}  // namespace thumpyard
