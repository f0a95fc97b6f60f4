#include "app/SoundControls.h"

#include "art/Sounds.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/SoundCues.h"
#include "screens/MuteButton.h"
#include "screens/layout/Actions.h"

#include <utility>

namespace thumpyard {

void BuildSoundControls(engine::Scene& scene, layout::Actions& actions) {
    scene.CreateObject("SoundCues").AddComponent<SoundCues>();
    // The menus' sound button; as the sound comes back on, a click says that it did.
    actions.Bind("toggleMute", [&scene] {
        auto* audio = scene.GetSystem<engine::AudioSystem>();
        if (!audio) return;
        audio->ToggleMuted();
        if (!audio->IsMuted()) audio->Play(static_cast<int>(art::SoundId::Click), SoundCues::CLICK_GAIN);
    });
    // The volume buttons beside it; each step clicks at the new volume.
    for (const auto& [name, steps] : {std::pair{"volumeUp", 1}, std::pair{"volumeDown", -1}})
        actions.Bind(name, [&scene, steps = steps] {
            auto* audio = scene.GetSystem<engine::AudioSystem>();
            if (!audio) return;
            StepVolume(*audio, steps);
            if (!audio->IsMuted()) audio->Play(static_cast<int>(art::SoundId::Click), SoundCues::CLICK_GAIN);
        });
}

}  // namespace thumpyard
