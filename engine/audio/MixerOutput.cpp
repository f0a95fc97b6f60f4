/*
 * Turns numbered sounds into mixer chunks and plays them on 26 channels: 0 and 1 for music, 2 to
 * 25 for effects. An object exists only once Open has succeeded, and its destructor undoes what
 * Open started. An effect takes a free channel or cuts off the oldest; a number never loaded plays
 * nothing.
 */
#include "engine/audio/MixerOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Wav.h"

namespace engine {

namespace {
// A gain of 0.5 gives 64 of the mixer's 128.
int MixerVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, 2, BUFFER_FRAMES) != 0) {
        if (error) *error = Mix_GetError();
        // The subsystem did start, and there is no object yet whose destructor would shut it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(MUSIC_CHANNELS + EFFECT_CHANNELS);
    Mix_ReserveChannels(MUSIC_CHANNELS);
    Mix_GroupChannels(MUSIC_CHANNELS, MUSIC_CHANNELS + EFFECT_CHANNELS - 1, EFFECT_GROUP);
    return std::unique_ptr<MixerOutput>(new MixerOutput());
}

MixerOutput::~MixerOutput() {
    Mix_HaltChannel(-1);
    // Chunks are freed after playback stops and while the mixer is still open.
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerOutput::Load(int id, const Sound& sound) {
    if (id < 0) return false;
    const std::vector<uint8_t> wav = EncodeWav(sound);
    // The closing 1 has the mixer free the reader; the chunk holds its own samples, so wav may go.
    Chunk chunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
    if (!chunk) return false;
    // Numbers may leave gaps; those hold null, which Find also returns for a number out of range.
    if (chunks_.size() <= static_cast<size_t>(id)) chunks_.resize(static_cast<size_t>(id) + 1);
    chunks_[static_cast<size_t>(id)] = std::move(chunk);
    return true;
}

Mix_Chunk* MixerOutput::Find(int id) const {
    return id >= 0 && static_cast<size_t>(id) < chunks_.size() ? chunks_[static_cast<size_t>(id)].get() : nullptr;
}

int MixerOutput::FreeEffectChannel() {
    for (int channel = MUSIC_CHANNELS; channel < MUSIC_CHANNELS + EFFECT_CHANNELS; ++channel)
        if (!Mix_Playing(channel)) return channel;
    return Mix_GroupOldest(EFFECT_GROUP);
}

void MixerOutput::Play(int id, float gain) {
    Mix_Chunk* chunk = Find(id);
    if (!chunk) return;
    const int channel = FreeEffectChannel();
    if (channel < 0) return;
    Mix_Volume(channel, MixerVolume(gain));
    Mix_PlayChannel(channel, chunk, 0);
}

void MixerOutput::FadeOutMusic() const {
    Mix_FadeOutChannel(musicChannel_, MUSIC_FADE_OUT_MS);
    // The mixer does not fade what has not become audible yet: that music just stops.
    if (Mix_FadingChannel(musicChannel_) != MIX_FADING_OUT) Mix_HaltChannel(musicChannel_);
}

void MixerOutput::PlayMusic(int id, float gain) {
    // Comes before the switch below, while musicChannel_ still names the old piece.
    if (musicPlaying_) FadeOutMusic();
    Mix_Chunk* chunk = Find(id);
    musicPlaying_ = chunk != nullptr;
    if (!chunk) return;
    musicChannel_ = (musicChannel_ + 1) % MUSIC_CHANNELS;
    Mix_Volume(musicChannel_, MixerVolume(gain));
    // Here -1 repeats the chunk without end.
    Mix_FadeInChannel(musicChannel_, chunk, -1, MUSIC_FADE_IN_MS);
}

void MixerOutput::SetVolume(float volume) { Mix_MasterVolume(MixerVolume(volume)); }

}  // namespace engine
