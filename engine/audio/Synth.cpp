/*
 * Renders voices into one growing float buffer and hands the result out as a Sound. Adding a voice
 * renders it at once and sums it into the buffer, so voices may overlap and come in any order of
 * start time. Each sample passes from the oscillator through two low-pass stages, an optional
 * high-pass and the envelope before it is summed. Finishing works on a copy of the buffer, or on a
 * folded one, so the synth can take more voices and be finished again.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace engine {

namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr size_t SINE_STEPS = 4096;

// One period of a sine, with the first value repeated at the end for interpolation.
const std::array<float, SINE_STEPS + 1>& SineTable() {
    static const std::array<float, SINE_STEPS + 1> table = [] {
        std::array<float, SINE_STEPS + 1> t{};
        for (size_t i = 0; i <= SINE_STEPS; ++i)
            t[i] = static_cast<float>(std::sin(TWO_PI * static_cast<double>(i) / SINE_STEPS));
        return t;
    }();
    return table;
}

// `phase` in [0, 1).
float Sine(double phase) {
    const std::array<float, SINE_STEPS + 1>& table = SineTable();
    const double x = phase * SINE_STEPS;
    // A phase below 1 keeps i at 4095 or less, so reading i + 1 stays inside the 4097 entries.
    // Phase 0.25 gives x = 1024 and f = 0, the crest of the sine.
    const size_t i = static_cast<size_t>(x);
    const float f = static_cast<float>(x - static_cast<double>(i));
    return table[i] + (table[i + 1] - table[i]) * f;
}

// xorshift32: white noise in [-1, 1] from the voice's seed alone.
class Noise {
public:
    // Xorshift can never leave a state of zero, so seed 0 is replaced and gives the same sequence
    // as seed 1.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

template <Wave W>
float Oscillate(double phase, Noise& noise) {
    const float p = static_cast<float>(phase);
    if constexpr (W == Wave::Sine) return Sine(phase);
    // Starts at the trough: phase 0 gives -1, 0.25 gives 0 and 0.5 gives the crest, 1.
    if constexpr (W == Wave::Triangle) return 1.0f - 4.0f * std::fabs(p - 0.5f);
    if constexpr (W == Wave::Square) return p < 0.5f ? 1.0f : -1.0f;
    if constexpr (W == Wave::Saw) return 2.0f * p - 1.0f;
    if constexpr (W == Wave::Noise) return noise.Next();
}

// A one-pole low-pass; at 0 Hz it lets everything through.
class OnePole {
public:
    // The share of the gap to the input that each sample closes: 1000 Hz at a rate of 44100 gives
    // about 0.133. A share of 1 copies the input, which is how 0 Hz switches the filter off.
    OnePole(float hz, int rate)
        : a_(hz > 0.0f ? 1.0f - static_cast<float>(std::exp(-TWO_PI * hz / rate)) : 1.0f) {}
    float Next(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float a_;
    float y_ = 0.0f;
};

class Envelope {
public:
    // Held reads voice_, so that member has to stay declared before atGate_. The voice is kept by
    // reference and must outlive the envelope. A release of at least one sample keeps the division
    // in At away from zero.
    Envelope(const Voice& v, int rate)
        : voice_(v), release_(std::max(v.release, 1.0f / static_cast<float>(rate))), atGate_(Held(v.seconds)) {}

    float At(float t) const {
        if (t < voice_.seconds) return Held(t);
        // The release falls from the level reached at the gate, not from sustain, so a hold that
        // ends early makes no jump: an attack of 0.1 s cut at 0.05 s releases from 0.5.
        return atGate_ * std::max(0.0f, 1.0f - (t - voice_.seconds) / release_);
    }

private:
    float Held(float t) const {
        // With an attack of 0 this test fails for t = 0 and later, so nothing is divided by zero;
        // the decay test below guards its own division likewise.
        if (t < voice_.attack) return t / voice_.attack;
        const float intoDecay = t - voice_.attack;
        if (intoDecay >= voice_.decay) return voice_.sustain;
        const float left = 1.0f - intoDecay / voice_.decay;
        // Squaring makes the fall quick at first and slow near the end: with sustain 0, half-way
        // through the decay the level is 0.25.
        return voice_.sustain + (1.0f - voice_.sustain) * left * left;
    }

    const Voice& voice_;
    float release_;
    float atGate_;
};

// Adds `length` samples of the voice to `out`, the first `held` of them before its release.
template <Wave W>
void RenderWave(const Voice& v, int rate, size_t held, size_t length, float* out) {
    // The factor that, applied once per held sample, takes the pitch from fromHz to toHz: an
    // octave up over 100 samples needs about 1.00696 each time.
    const double glide = v.toHz > 0.0f && held > 0 ? std::pow(v.toHz / v.fromHz, 1.0 / static_cast<double>(held)) : 1.0;
    const Envelope envelope(v, rate);
    const float secondsPerSample = 1.0f / static_cast<float>(rate);
    Noise noise(v.seed);
    OnePole lowPass(v.lowPassHz, rate), lowPassAgain(v.lowPassHz, rate);
    OnePole belowHighPass(v.highPassHz, rate);
    double phase = 0.0;
    double step = v.fromHz / static_cast<double>(rate);  // of a period, per sample
    for (size_t i = 0; i < length; ++i) {
        float x = lowPassAgain.Next(lowPass.Next(Oscillate<W>(phase, noise)));
        // Taking the slow part out of the signal leaves the fast part, which makes a high-pass out
        // of a low-pass.
        if (v.highPassHz > 0.0f) x -= belowHighPass.Next(x);
        out[i] += x * envelope.At(static_cast<float>(i) * secondsPerSample) * v.gain;
        phase += step;
        // Keeps the phase in the range the sine table needs. One subtraction is enough while the
        // frequency lies between 0 and the sample rate.
        if (phase >= 1.0) phase -= 1.0;
        if (i < held) step *= glide;
    }
}

void Render(const Voice& v, int rate, std::vector<float>& mix) {
    const auto toSamples = [rate](float seconds) { return static_cast<size_t>(std::lround(std::max(0.0f, seconds) * rate)); };
    const size_t start = toSamples(v.at);
    const size_t held = toSamples(v.seconds);
    // The one-sample minimum matches the shortest release that Envelope allows.
    const size_t length = held + std::max<size_t>(1, toSamples(v.release));
    // Grows the mix but never shortens it. The pointer below is taken afterwards because a resize
    // can move the samples.
    if (mix.size() < start + length) mix.resize(start + length, 0.0f);
    float* out = mix.data() + start;
    switch (v.wave) {
        case Wave::Sine: return RenderWave<Wave::Sine>(v, rate, held, length, out);
        case Wave::Triangle: return RenderWave<Wave::Triangle>(v, rate, held, length, out);
        case Wave::Square: return RenderWave<Wave::Square>(v, rate, held, length, out);
        case Wave::Saw: return RenderWave<Wave::Saw>(v, rate, held, length, out);
        case Wave::Noise: return RenderWave<Wave::Noise>(v, rate, held, length, out);
    }
}

}  // namespace

float NoteHz(float semitones) { return 440.0f * std::exp2(semitones / 12.0f); }

Synth& Synth::Add(const Voice& voice) {
    Render(voice, rate_, mix_);
    return *this;
}

Sound Synth::Finish(float peak) const { return Limited(mix_, rate_, peak); }

Sound Synth::FinishLoop(float seconds, float peak) const {
    // At least one sample, since the length is the divisor of the modulo below.
    std::vector<float> loop(std::max<size_t>(1, static_cast<size_t>(std::lround(seconds * rate_))), 0.0f);
    // With a loop of 100 samples, sample 230 of the mix is added to sample 30.
    for (size_t i = 0; i < mix_.size(); ++i) loop[i % loop.size()] += mix_[i];
    return Limited(std::move(loop), rate_, peak);
}

Sound Synth::Limited(std::vector<float> samples, int rate, float peak) {
    float loudest = 0.0f;
    for (const float s : samples) loudest = std::max(loudest, std::fabs(s));
    // Quieter mixes are left as they are, not raised to the peak. A silent one does not get here
    // for a peak of 0 or more, so loudest is not zero in the division.
    if (loudest > peak)
        for (float& s : samples) s *= peak / loudest;
    return Sound{rate, std::move(samples)};
}

}  // namespace engine
