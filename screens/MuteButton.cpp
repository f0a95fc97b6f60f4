#include "screens/MuteButton.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

namespace thumpyard {

void MuteButton::Toggle() {
    auto* audio = GetScene().GetSystem<engine::AudioSystem>();
    if (!audio) return;
    audio->ToggleMuted();
    if (!audio->IsMuted() && unmutedSound >= 0) audio->Play(unmutedSound, unmutedGain);
}

void MuteButton::Update() {
    const auto* audio = GetScene().GetSystem<engine::AudioSystem>();
    const bool muted = audio && audio->IsMuted();
    if (!icon || shownMuted_ == muted) return;
    icon->shapes = muted ? mutedShapes : audibleShapes;
    shownMuted_ = muted;
}

}  // namespace thumpyard
