#include "screens/MuteButton.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

namespace thumpyard {

void MuteButton::Update() {
    const auto* audio = GetScene().GetSystem<engine::AudioSystem>();
    const bool muted = audio && audio->IsMuted();
    if (!icon || shownMuted_ == muted) return;
    icon->shapes = muted ? mutedShapes : audibleShapes;
    shownMuted_ = muted;
}

}  // namespace thumpyard
