/*
 * Turns the sound keys into mute and volume calls on the audio system, once per frame.
 */
#include "input/MuteKey.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "screens/MuteButton.h"

namespace thumpyard {

void MuteKey::Update() {
    const engine::Input& input = GetScene().input;
    if (input.TextInputWanted()) return;
    auto* audio = GetScene().GetSystem<engine::AudioSystem>();
    if (!audio) return;
    using engine::Key;
    // Reacts to the first press only, as key repeats would flip the mute on and off while M is
    // held.
    if (input.GetKeyDown(Key::M)) audio->ToggleMuted();
    // Repeats count here, so holding a key keeps stepping. Each key is tested by itself: two
    // pressed on the same frame make two steps.
    for (const Key up : {Key::Equals, Key::RightBracket, Key::KeypadPlus})
        if (input.GetKeyDownOrRepeat(up)) StepVolume(*audio, 1);
    for (const Key down : {Key::Minus, Key::LeftBracket, Key::KeypadMinus})
        if (input.GetKeyDownOrRepeat(down)) StepVolume(*audio, -1);
}

}  // namespace thumpyard
