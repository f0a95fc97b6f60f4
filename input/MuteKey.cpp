#include "input/MuteKey.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace thumpyard {

void MuteKey::Update() {
    const engine::Input& input = GetScene().input;
    if (!input.GetKeyDown(engine::Key::M) || input.TextInputWanted()) return;
    if (auto* audio = GetScene().GetSystem<engine::AudioSystem>()) audio->ToggleMuted();
}

}  // namespace thumpyard
