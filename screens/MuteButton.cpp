/*
 * Steps the sound volume and mirrors it in an icon and a meter. Update polls the audio system, so
 * a change from anywhere shows up, and repaints only what differs.
 */
#include "screens/MuteButton.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"

namespace thumpyard {

namespace {
constexpr engine::Color PIP_LIT = palette::WHITE;
constexpr engine::Color PIP_DIM = palette::WHITE.WithAlpha(0.3f);
}  // namespace

void StepVolume(engine::AudioSystem& audio, int steps) {
    // Rounding to whole tenths first keeps float error from piling up: 0.7 counts as 7, and two
    // steps down give 0.5.
    const float tenths = std::round(audio.Volume() / VOLUME_STEP) + static_cast<float>(steps);
    audio.SetVolume(tenths * VOLUME_STEP);
    if (steps > 0 && audio.IsMuted()) audio.SetMuted(false);
}

size_t MuteButton::LitPips(float volume, bool muted) {
    if (muted) return 0;
    // Halves round up: 0.5 gives 2.5 and lights 3.
    const float lit = std::round(volume * static_cast<float>(PIPS));
    return lit <= 0.0f ? 0 : std::min(PIPS, static_cast<size_t>(lit));
}

void MuteButton::Update() {
    const auto* audio = GetScene().GetSystem<engine::AudioSystem>();
    const bool muted = audio && audio->IsMuted();
    if (icon && shownMuted_ != muted) {
        icon->shapes = muted ? mutedShapes : audibleShapes;
        shownMuted_ = muted;
    }
    const size_t lit = LitPips(audio ? audio->Volume() : 0.0f, muted);
    // Empty until the first update, which therefore always paints.
    if (shownLit_ == lit) return;
    for (size_t i = 0; i < PIPS; ++i)
        if (pips[i]) pips[i]->color = i < lit ? PIP_LIT : PIP_DIM;
    shownLit_ = lit;
}

}  // namespace thumpyard
