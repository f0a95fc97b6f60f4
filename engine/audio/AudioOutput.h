#pragma once
// Where the game's sounds go: the sound card through SDL2_mixer, or a recorder in tests. Sounds
// are loaded once under small numbers of the game's choosing and then played by number.

#include "engine/audio/Sound.h"

namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Keeps `sound` as sound number `id` (0 and up); false when it cannot be kept.
    virtual bool Load(int id, const Sound& sound) = 0;
    // Plays sound `id` once, `gain` (0..1) times as loud as it was made.
    virtual void Play(int id, float gain) = 0;
    // Loops sound `id` as the music, fading over from the music before; -1 fades the music out.
    virtual void PlayMusic(int id, float gain) = 0;
    // The overall loudness, 0 (silent) to 1.
    virtual void SetVolume(float volume) = 0;
};

}  // namespace engine
