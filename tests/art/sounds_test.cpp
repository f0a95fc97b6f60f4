/*
 * Holds the synthesised sounds to rules that can be measured: repeatable samples, length,
 * loudness, quiet ends, loops that join and combo notes in tune. The sounds are built once, on
 * first use, and shared by the tests; one test builds a second set to compare. Ids run from 0 to
 * SOUND_COUNT - 1 and index the vector directly, so MakeSounds must fill it in the order of
 * SoundId.
 */
#include "art/Sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/Synth.h"
#include "support/SoundMeasure.h"

namespace thumpyard::art {
namespace {

using test::PitchHz;
using test::Peak;
using test::Rms;

const std::vector<engine::Sound>& Sounds() {
    static const std::vector<engine::Sound> sounds = MakeSounds();
    return sounds;
}

const engine::Sound& SoundOf(SoundId id) { return Sounds()[static_cast<size_t>(id)]; }

bool IsMusic(int id) { return id == static_cast<int>(SoundId::MenuMusic) || id == static_cast<int>(SoundId::MatchMusic); }

TEST(Sounds, EverySoundIsMadeAgainSampleForSample) {
    const std::vector<engine::Sound> again = MakeSounds();
    // The size is asserted first because the loop below indexes the new set without a bounds
    // check.
    ASSERT_EQ(again.size(), static_cast<size_t>(SOUND_COUNT));
    for (int id = 0; id < SOUND_COUNT; ++id) EXPECT_EQ(again[static_cast<size_t>(id)].samples, Sounds()[static_cast<size_t>(id)].samples) << id;
}

TEST(Sounds, EffectsAreShortAudibleUnclippedAndStartAndEndInSilence) {
    for (int id = 0; id < SOUND_COUNT; ++id) {
        if (IsMusic(id)) continue;
        const engine::Sound& s = Sounds()[static_cast<size_t>(id)];
        // This must stop the test, since front and back on an empty vector are undefined.
        ASSERT_FALSE(s.samples.empty()) << id;
        EXPECT_GE(s.Seconds(), 0.02f) << id;
        EXPECT_LE(s.Seconds(), 1.5f) << id;
        EXPECT_LE(Peak(s.samples), engine::Synth::DEFAULT_PEAK + 1e-6f) << id;
        EXPECT_GT(Peak(s.samples), 0.15f) << id;
        EXPECT_GT(Rms(s.samples), 0.02f) << id;
        // A sound that starts or ends well away from zero is heard as a click.
        EXPECT_LT(std::fabs(s.samples.front()), 0.01f) << id;
        EXPECT_LT(std::fabs(s.samples.back()), 0.01f) << id;
    }
}

TEST(Sounds, EverySoundIsItsOwn) {
    for (int a = 0; a < SOUND_COUNT; ++a)
        for (int b = a + 1; b < SOUND_COUNT; ++b)
            EXPECT_NE(Sounds()[static_cast<size_t>(a)].samples, Sounds()[static_cast<size_t>(b)].samples) << a << " " << b;
}

TEST(Sounds, TheMusicLoopsAreLongUnclippedAndJoinWithoutAJump) {
    for (const SoundId id : {SoundId::MenuMusic, SoundId::MatchMusic}) {
        const engine::Sound& s = SoundOf(id);
        const std::span<const float> samples(s.samples);
        EXPECT_GE(s.Seconds(), 10.0f);
        EXPECT_LE(s.Seconds(), 30.0f);
        EXPECT_LE(Peak(samples), engine::Synth::DEFAULT_PEAK + 1e-6f);
        // Loud enough in every second: no gap in the loop.
        for (size_t at = 0; at + static_cast<size_t>(s.sampleRate) <= samples.size(); at += static_cast<size_t>(s.sampleRate))
            EXPECT_GT(Rms(samples.subspan(at, static_cast<size_t>(s.sampleRate))), 0.03f) << static_cast<int>(id) << " at " << at;
        // The jump from the last sample back to the first may be no larger than the largest step
        // between neighbours inside the loop, so the limit follows the music itself.
        float largestStep = 0.0f;
        for (size_t i = 1; i < samples.size(); ++i) largestStep = std::max(largestStep, std::fabs(samples[i] - samples[i - 1]));
        EXPECT_LE(std::fabs(samples.front() - samples.back()), largestStep);
    }
}

TEST(Sounds, ComboStepsRingUpTheScale) {
    float previous = 0.0f;
    for (int step = 0; step < COMBO_STEPS; ++step) {
        const engine::Sound& s = SoundOf(static_cast<SoundId>(static_cast<int>(SoundId::ComboFirst) + step));
        // Pitch is measured on 4096 samples after the first 441, which leaves the onset out. The
        // sound must therefore hold at least 4537 samples.
        const std::span<const float> ringing = std::span<const float>(s.samples).subspan(441, 4096);
        const float hz = PitchHz(ringing, s.sampleRate, 500.0f, 4000.0f);
        const float expected = engine::NoteHz(COMBO_ROOT + COMBO_SEMITONES[static_cast<size_t>(step)]);
        // One percent is well under a half tone, which is about 5.9 percent, so a neighbouring
        // note cannot pass.
        EXPECT_NEAR(hz / expected, 1.0f, 0.01f) << "step " << step << ": " << hz << " Hz";
        // The factor is about 1.053, a little under a true half tone, to leave room for measuring
        // error. The first step passes because previous is still 0.
        EXPECT_GT(hz, previous * std::exp2(0.9f / 12.0f)) << "each step at least a half tone above the last";
        previous = hz;
    }
}

// The step is the kill count less two, held between 0 and COMBO_STEPS - 1: 5 kills ring step 3, 0
// and 1 kills ring step 0, and 40 stay on the last.
TEST(Sounds, AComboOfKKillsRingsStepKMinusTwoUpToTheLast) {
    const struct {
        int kills;
        int step;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {5, 3}, {COMBO_STEPS + 1, COMBO_STEPS - 1}, {40, COMBO_STEPS - 1}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(ComboSound(c.kills)), static_cast<int>(SoundId::ComboFirst) + c.step) << c.kills;
}

}  // namespace
}  // namespace thumpyard::art
