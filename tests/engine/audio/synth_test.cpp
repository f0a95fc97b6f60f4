/*
 * Checks the synthesiser by measuring the samples it renders, not by comparing them with stored
 * sounds. Voices are added to a Synth, then Finish renders a one-shot sound or FinishLoop a loop
 * of a given length. The tests cut stretches out with Between and take their loudness, peak, pitch
 * or zero crossings, with windows placed where one phase of the sound can be heard alone.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "support/SoundMeasure.h"

namespace engine {
namespace {

using thumpyard::test::PitchHz;
using thumpyard::test::Peak;
using thumpyard::test::Rms;

constexpr int RATE = Sound::DEFAULT_RATE;

std::span<const float> Between(const Sound& s, float from, float to) {
    // Seconds turn into sample indexes by truncation, and the sample at the end index is left out.
    // Callers must keep from <= to and stay within the sound, since subspan does not check its
    // bounds.
    const auto a = static_cast<size_t>(from * static_cast<float>(s.sampleRate));
    const auto b = static_cast<size_t>(to * static_cast<float>(s.sampleRate));
    return std::span<const float>(s.samples).subspan(a, b - a);
}

// Upward zero crossings per second: the frequency of any wave with one rise through zero a period.
float CrossingsHz(std::span<const float> s, int rate) {
    int rises = 0;
    // Counting the step from below zero to zero or above means a sample of exactly zero is not
    // counted twice. Half a second with 165 rises gives 330 Hz.
    for (size_t i = 1; i < s.size(); ++i) rises += s[i - 1] < 0.0f && s[i] >= 0.0f ? 1 : 0;
    return static_cast<float>(rises) * static_cast<float>(rate) / static_cast<float>(s.size());
}

TEST(Synth, TheSameVoicesGiveTheSameSamples) {
    const std::vector<Voice> voices = {
        {.wave = Wave::Noise, .seconds = 0.2f, .gain = 0.6f, .lowPassHz = 3000.0f, .seed = 7},
        {.wave = Wave::Square, .at = 0.05f, .seconds = 0.3f, .fromHz = 220.0f, .toHz = 330.0f, .sustain = 0.4f},
        {.wave = Wave::Saw, .at = 0.1f, .seconds = 0.1f, .fromHz = 880.0f, .highPassHz = 400.0f}};
    auto make = [&voices] {
        Synth synth;
        for (const Voice& v : voices) synth.Add(v);
        return synth.Finish();
    };
    const Sound first = make(), second = make();
    EXPECT_EQ(first.samples, second.samples);
    EXPECT_GT(Rms(first.samples), 0.05f);

    Voice otherSeed = voices[0];
    otherSeed.seed = 8;
    // Both sounds use one voice and differ in nothing but the seed.
    EXPECT_NE(Synth().Add(voices[0]).Finish().samples, Synth().Add(otherSeed).Finish().samples)
        << "noise follows the voice's seed";
}

TEST(Synth, ASoundLastsUntilItsLastVoiceHasBeenReleased) {
    const Sound s = Synth()
                        .Add({.seconds = 0.25f, .release = 0.05f})
                        .Add({.at = 0.4f, .seconds = 0.1f, .release = 0.2f})
                        .Finish();
    EXPECT_EQ(s.sampleRate, RATE);
    // The release comes on top of a voice's seconds. The first voice ends at 0.25 + 0.05 = 0.3 s
    // and the second at 0.7 s, which sets the length; two samples are allowed for rounding.
    EXPECT_NEAR(s.Seconds(), 0.4f + 0.1f + 0.2f, 2.0f / RATE);
    EXPECT_LT(std::fabs(s.samples.back()), 0.01f) << "the release ends in silence";
    EXPECT_LT(Rms(Between(s, 0.31f, 0.39f)), 1e-6f) << "silence between the voices";
}

TEST(Synth, EveryWaveSoundsAtItsFrequencyAndGlidesToItsTarget) {
    for (const Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        const Sound steady = Synth().Add({.wave = wave, .seconds = 0.5f, .fromHz = 330.0f, .sustain = 1.0f}).Finish();
        // The window is 0.4 s long, so one crossing more or less shifts the result by 2.5 Hz; the
        // tolerance allows two.
        EXPECT_NEAR(CrossingsHz(Between(steady, 0.05f, 0.45f), RATE), 330.0f, 5.0f) << static_cast<int>(wave);

        const Sound glide =
            Synth().Add({.wave = wave, .seconds = 1.0f, .fromHz = 200.0f, .toHz = 800.0f, .sustain = 1.0f}).Finish();
        // The glide is even in octaves, not in hertz: 200 to 800 Hz is two octaves in one second.
        // The middle of this window, 0.025 s, lies 0.05 octaves up, at about 207 Hz. The last
        // window mirrors it, 0.05 octaves below 800, at about 773 Hz.
        EXPECT_NEAR(PitchHz(Between(glide, 0.0f, 0.05f), RATE, 100.0f, 1600.0f), 200.0f * std::exp2(0.025f * 2.0f), 12.0f);
        EXPECT_NEAR(PitchHz(Between(glide, 0.95f, 1.0f), RATE, 100.0f, 1600.0f), 800.0f * std::exp2(-0.025f * 2.0f), 40.0f);
    }
}

TEST(Synth, TheEnvelopeRisesHoldsAndFades) {
    const Voice v{.seconds = 0.6f, .fromHz = 500.0f, .attack = 0.1f, .decay = 0.1f, .sustain = 0.5f, .release = 0.2f,
                  .gain = 0.8f};
    // The peak limit is raised to full scale so that the voice's gain of 0.8 can be measured
    // unscaled.
    const Sound s = Synth().Add(v).Finish(1.0f);
    // The attack ends at 0.1 s, the decay at 0.2, the hold at 0.6 and the release at 0.8. Each
    // window sits inside one phase, except the second, which straddles the top of the attack.
    const float rising = Peak(Between(s, 0.0f, 0.05f)), top = Peak(Between(s, 0.09f, 0.11f));
    const float held = Peak(Between(s, 0.3f, 0.55f)), fading = Peak(Between(s, 0.72f, 0.76f));
    EXPECT_LT(rising, 0.6f * top);
    EXPECT_NEAR(top, v.gain, 0.05f);
    EXPECT_NEAR(held, v.gain * v.sustain, 0.02f);
    EXPECT_LT(fading, 0.5f * held);
}

TEST(Synth, LoudMixesAreScaledDownToThePeakAndQuietOnesKeptAsTheyAre) {
    // Four equal voices of gain 0.8 add up in step to about 3.2 and must be brought down, while a
    // single one of 0.3 must not be raised to the peak.
    const struct {
        float gain;
        int voices;
        float expectedPeak;
    } cases[] = {{0.3f, 1, 0.3f}, {0.8f, 4, Synth::DEFAULT_PEAK}, {2.5f, 1, Synth::DEFAULT_PEAK}};
    for (const auto& c : cases) {
        Synth synth;
        for (int i = 0; i < c.voices; ++i) synth.Add({.seconds = 0.2f, .fromHz = 300.0f, .sustain = 1.0f, .gain = c.gain});
        EXPECT_NEAR(Peak(synth.Finish().samples), c.expectedPeak, 0.01f) << c.gain << " x" << c.voices;
    }
}

TEST(Synth, ALoopFoldsWhatRunsPastItsEndOntoItsStart) {
    Synth synth;
    // The note starts at 0.9 s and lasts 0.3 s, so 0.2 s and its release run past the loop's end
    // at 1 s.
    synth.Add({.at = 0.9f, .seconds = 0.3f, .fromHz = 400.0f, .sustain = 1.0f, .gain = 0.5f});
    const Sound loop = synth.FinishLoop(1.0f);
    EXPECT_EQ(loop.samples.size(), static_cast<size_t>(RATE));
    EXPECT_GT(Rms(Between(loop, 0.0f, 0.15f)), 0.2f) << "the note's tail sounds at the start";
    // By 0.3 s the folded tail has died away, and the note does not start again until 0.9.
    EXPECT_LT(Rms(Between(loop, 0.3f, 0.85f)), 1e-6f);
    EXPECT_GT(Rms(Between(loop, 0.92f, 1.0f)), 0.2f);
}

TEST(Synth, FiltersTakeOutTheirSideOfTheSpectrum) {
    // How much a sound changes from one sample to the next, against its loudness: high for
    // bright sounds, low for dull ones.
    auto brightness = [](const Sound& s) {
        std::vector<float> steps;
        for (size_t i = 1; i < s.samples.size(); ++i) steps.push_back(s.samples[i] - s.samples[i - 1]);
        // Dividing by the loudness is needed because a filter also makes the noise quieter, which
        // would shrink the steps by itself.
        return Rms(steps) / Rms(s.samples);
    };
    const Voice noise{.wave = Wave::Noise, .seconds = 0.3f, .sustain = 1.0f, .gain = 0.5f};
    // The copies share the seed, so the filters are the only difference between the three sounds.
    Voice dull = noise, thin = noise;
    dull.lowPassHz = 800.0f;
    thin.highPassHz = 6000.0f;
    const float open = brightness(Synth().Add(noise).Finish());
    EXPECT_LT(brightness(Synth().Add(dull).Finish()), 0.5f * open);
    EXPECT_GT(brightness(Synth().Add(thin).Finish()), open);

    const Voice hum{.seconds = 0.3f, .fromHz = 60.0f, .sustain = 1.0f, .gain = 0.5f, .highPassHz = 3000.0f};
    EXPECT_LT(Rms(Synth().Add(hum).Finish().samples), 0.05f) << "a high-pass takes out a low hum";
}

TEST(Synth, NotesAreEqualTemperedFromA440) {
    EXPECT_FLOAT_EQ(NoteHz(0.0f), 440.0f);
    EXPECT_NEAR(NoteHz(12.0f), 880.0f, 1e-3f);
    // The argument counts semitones from A, each a factor of 2^(1/12): nine down is 440 *
    // 2^(-9/12), or middle C, and seven up is a ratio of 2^(7/12).
    EXPECT_NEAR(NoteHz(-9.0f), 261.626f, 1e-2f);
    EXPECT_NEAR(NoteHz(7.0f) / NoteHz(0.0f), 1.4983f, 1e-4f);
}

}  // namespace
}  // namespace engine
