#pragma once
// The sound's part of the scene: the cue table that plays the game's sounds where its events
// happen, and a round sound button at the top right of the first menu and of the dead panel.

#include <memory>

namespace engine {
class Font;
class Scene;
}  // namespace engine

namespace thumpyard {

class UIManager;

// Call once the screens are laid out.
void BuildSoundControls(engine::Scene& scene, UIManager& ui, const std::shared_ptr<engine::Font>& font);

}  // namespace thumpyard
