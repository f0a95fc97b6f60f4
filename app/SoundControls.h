#pragma once
// The sound's part of the scene: the cue table that plays the game's sounds where its events
// happen, and what the menus' sound button does (the button itself is in the menus' layouts).

namespace engine { class Scene; }
namespace thumpyard::layout { class Actions; }

namespace thumpyard {

// The scene's sound cues, and the "toggleMute" action of the menus' sound button; call before
// the screens are laid out.
void BuildSoundControls(engine::Scene& scene, layout::Actions& actions);

}  // namespace thumpyard
