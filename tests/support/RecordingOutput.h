#pragma once
// An audio output that records what reaches it instead of sounding: the sounds loaded, every
// play with its gain, the music asked for and the volume set.

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace thumpyard::test {

struct AudioLog {
    std::map<int, size_t> loaded;  // sound: its length in samples
    std::vector<std::pair<int, float>> plays;  // sound, gain
    std::vector<int> music;
    std::vector<float> volumes;
};

class RecordingOutput final : public engine::AudioOutput {
public:
    explicit RecordingOutput(AudioLog& log) : log_(log) {}

    bool Load(int id, const engine::Sound& sound) override {
        log_.loaded[id] = sound.samples.size();
        return true;
    }
    void Play(int id, float gain) override { log_.plays.emplace_back(id, gain); }
    void PlayMusic(int id, float /*gain*/) override { log_.music.push_back(id); }
    void SetVolume(float volume) override { log_.volumes.push_back(volume); }

private:
    AudioLog& log_;
};

}  // namespace thumpyard::test
