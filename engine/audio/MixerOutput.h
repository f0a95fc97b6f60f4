#pragma once
// The sound card through SDL2_mixer: effects on a pool of mixing channels, the music looping on
// one of two channels of its own so that a new piece fades in while the old one fades out.

#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace engine {

class MixerOutput final : public AudioOutput {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int BUFFER_FRAMES = 1024;
    static constexpr int EFFECT_CHANNELS = 24;
    static constexpr int MUSIC_FADE_IN_MS = 900;
    static constexpr int MUSIC_FADE_OUT_MS = 700;

    // Opens the default audio device; null, with SDL's reason in `error`, when there is none.
    static std::unique_ptr<MixerOutput> Open(std::string* error);
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    bool Load(int id, const Sound& sound) override;
    void Play(int id, float gain) override;
    void PlayMusic(int id, float gain) override;
    void SetVolume(float volume) override;

private:
    // Channels 0 and 1 take turns with the music; the rest play effects.
    static constexpr int MUSIC_CHANNELS = 2;
    static constexpr int EFFECT_GROUP = 1;

    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

    MixerOutput() = default;
    Mix_Chunk* Find(int id) const;
    // An effect channel that is silent, else the one that has played longest.
    static int FreeEffectChannel();
    void FadeOutMusic() const;

    std::vector<Chunk> chunks_;
    int musicChannel_ = 0;
    bool musicPlaying_ = false;
};

}  // namespace engine
