#pragma once
// A sound as the engine keeps it before it reaches a device: mono samples in [-1, 1].

#include <vector>

namespace engine {

struct Sound {
    static constexpr int DEFAULT_RATE = 44100;

    int sampleRate = DEFAULT_RATE;
    std::vector<float> samples;

    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

}  // namespace engine
