/*
 * Holds the volume, mute, pause and current music, and passes them on to the output when there is
 * one. Music is remembered without an output so that Attach can start it later. Muting or pausing
 * drops new effects, while music requests still go through at zero loudness.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/platform/Preferences.h"

namespace engine {

AudioSystem::AudioSystem(Preferences* store)
    : store_(store),
      volume_(std::clamp(store ? store->GetFloat(VOLUME_KEY, DEFAULT_VOLUME) : DEFAULT_VOLUME, 0.0f, 1.0f)),
      muted_(store && store->GetInt(MUTED_KEY, 0) != 0) {}

void AudioSystem::Attach(std::unique_ptr<AudioOutput> output) {
    output_ = std::move(output);
    if (!output_) return;
    // Set first, so the music does not start at the output's own loudness.
    ApplyVolume();
    if (music_ != NO_MUSIC) output_->PlayMusic(music_, musicGain_);
}

void AudioSystem::Play(int id, float gain) {
    if (output_ && !muted_ && !paused_) output_->Play(id, gain);
}

void AudioSystem::PlayMusic(int id, float gain) {
    if (id == music_) return;
    music_ = id;
    musicGain_ = gain;
    if (output_) output_->PlayMusic(id, gain);
}

void AudioSystem::SetMuted(bool muted) {
    muted_ = muted;
    if (store_) store_->SetInt(MUTED_KEY, muted ? 1 : 0);
    ApplyVolume();
}

void AudioSystem::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (store_) store_->SetFloat(VOLUME_KEY, volume_);
    ApplyVolume();
}

void AudioSystem::SetPaused(bool paused) {
    paused_ = paused;
    ApplyVolume();
}

void AudioSystem::ApplyVolume() {
    // volume_ itself is kept, so unmuting brings back the old loudness.
    if (output_) output_->SetVolume(muted_ || paused_ ? 0.0f : volume_);
}

}  // namespace engine
