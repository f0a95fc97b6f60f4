#pragma once
// Sounds made from code: voices (an oscillator or noise, a pitch glide, an ADSR envelope and
// simple filters) mixed into one buffer. The same voices always give the same samples: noise
// comes from each voice's own seed, never from a clock or a shared generator.

#include <cstdint>
#include <vector>

#include "engine/audio/Sound.h"

namespace engine {

enum class Wave : uint8_t { Sine, Triangle, Square, Saw, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    float at = 0.0f;        // start, seconds into the sound
    float seconds = 0.1f;   // how long the voice is held; the release follows
    float fromHz = 440.0f;
    float toHz = 0.0f;      // 0 holds fromHz; otherwise an exponential glide over the hold
    float attack = 0.003f;  // 0 to full, linear
    float decay = 0.1f;     // full to `sustain`, easing out
    float sustain = 0.0f;
    float release = 0.02f;  // down to silence after the hold, linear
    float gain = 0.5f;
    float lowPassHz = 0.0f;   // two poles (12 dB an octave); 0: no low-pass
    float highPassHz = 0.0f;  // one pole (6 dB an octave); 0: no high-pass
    uint32_t seed = 1;        // the noise's sequence
};

// The frequency of the note `semitones` above (below, when negative) A4 = 440 Hz.
float NoteHz(float semitones);

class Synth {
public:
    static constexpr float DEFAULT_PEAK = 0.9f;

    explicit Synth(int sampleRate = Sound::DEFAULT_RATE) : rate_(sampleRate) {}

    Synth& Add(const Voice& voice);
    // The mix, scaled down as a whole when its peak is above `peak`.
    Sound Finish(float peak = DEFAULT_PEAK) const;
    // The mix folded onto `seconds`: what sounds past the end sounds again from the start, so
    // that the sound repeats without a seam.
    Sound FinishLoop(float seconds, float peak = DEFAULT_PEAK) const;

private:
    static Sound Limited(std::vector<float> samples, int rate, float peak);

    int rate_;
    std::vector<float> mix_;
};

}  // namespace engine
