#pragma once
// The scene's sound: plays the game's sounds and music through an output once one is attached,
// and keeps the player's volume and mute in the preference store ("SoundVolume", a float from
// 0 to 1, and "SoundMuted", 0 or 1). With no output (headless runs, tests) every call is
// accepted and nothing sounds; the volume and mute still work and are still kept.

#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Scene.h"

namespace engine {

class Preferences;

class AudioSystem : public SceneSystem {
public:
    static constexpr const char* VOLUME_KEY = "SoundVolume";
    static constexpr const char* MUTED_KEY = "SoundMuted";
    static constexpr float DEFAULT_VOLUME = 0.8f;
    static constexpr int NO_MUSIC = -1;

    // Starts from the volume and mute in `store`; a null store keeps them in memory only.
    explicit AudioSystem(Preferences* store);

    // From now on sounds go to `output`, which holds the sounds already; the music playing
    // now starts on it.
    void Attach(std::unique_ptr<AudioOutput> output);
    bool HasOutput() const { return output_ != nullptr; }

    // Sound `id` once at `gain`; nothing while muted or paused.
    void Play(int id, float gain = 1.0f);
    // Loops sound `id` as the music (NO_MUSIC for none); asking for the music that plays
    // already changes nothing.
    void PlayMusic(int id, float gain);
    int Music() const { return music_; }

    bool IsMuted() const { return muted_; }
    void SetMuted(bool muted);
    void ToggleMuted() { SetMuted(!muted_); }
    float Volume() const { return volume_; }
    // Clamped to 0..1; NaN is ignored.
    void SetVolume(float volume);
    // Silent while paused (the window in the background), without touching the stored mute.
    void SetPaused(bool paused);

private:
    void ApplyVolume();

    Preferences* store_;
    std::unique_ptr<AudioOutput> output_;
    float volume_;
    bool muted_;
    bool paused_ = false;
    int music_ = NO_MUSIC;
    float musicGain_ = 0.0f;
};

}  // namespace engine
