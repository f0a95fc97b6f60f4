/*
 * Plays synthesised sounds through the mixer output and reads SDL_mixer's own channel state to see
 * what happened. Music has channels 0 and 1 to itself, so one track can fade out on one while the
 * next fades in on the other, and effects use the rest. The last test stays outside the fixture
 * because it needs the open to fail.
 */
#include "engine/audio/MixerOutput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/Synth.h"
#include "engine/platform/ScopedEnv.h"

namespace engine {
namespace {

// SDL's dummy audio driver: a device that plays into nothing, so that the mixer's channels can
// be watched without a sound card.
class MixerOutputTest : public ::testing::Test {
protected:
    // Set before SetUp opens the device, and declared before the output so that it is restored
    // only after the output has closed.
    const test::ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};

    void SetUp() override {
        std::string error;
        output = MixerOutput::Open(&error);
        ASSERT_TRUE(output) << error;
        // Sound 0 is a short effect; 1 and 2 are one-second loops to serve as music.
        ASSERT_TRUE(output->Load(0, Synth().Add({.seconds = 0.5f}).Finish()));
        ASSERT_TRUE(output->Load(1, Synth().Add({.seconds = 1.0f, .sustain = 1.0f}).FinishLoop(1.0f)));
        ASSERT_TRUE(output->Load(2, Synth().Add({.seconds = 1.0f, .sustain = 1.0f}).FinishLoop(1.0f)));
    }

    // Mix_Playing(-1) counts the busy channels, from which the two music channels are taken away.
    static int PlayingEffects() { return Mix_Playing(-1) - Mix_Playing(0) - Mix_Playing(1); }

    std::unique_ptr<MixerOutput> output;
};

TEST_F(MixerOutputTest, EffectsPlayOnTheirOwnChannelsAndUnknownSoundsAreIgnored) {
    EXPECT_FALSE(output->Load(-1, Sound{}));
    output->Play(0, 0.5f);
    output->Play(0, 1.0f);
    // Nothing was loaded under 9, so the count stays at two.
    output->Play(9, 1.0f);
    EXPECT_EQ(PlayingEffects(), 2);
    EXPECT_EQ(Mix_Playing(0) + Mix_Playing(1), 0) << "effects leave the music's channels alone";
}

// The music before is on its way out: fading, or stopped when it had not become audible yet.
bool Leaving(int channel) { return !Mix_Playing(channel) || Mix_FadingChannel(channel) == MIX_FADING_OUT; }

TEST_F(MixerOutputTest, NewMusicFadesInWhileTheOldOneLeaves) {
    output->PlayMusic(1, 0.6f);
    // The test does not depend on which channel is taken first; 1 - first is the other one.
    const int first = Mix_Playing(0) ? 0 : 1;
    ASSERT_EQ(Mix_Playing(first), 1);
    EXPECT_EQ(Mix_FadingChannel(first), MIX_FADING_IN);

    output->PlayMusic(2, 0.6f);
    EXPECT_TRUE(Leaving(first));
    EXPECT_EQ(Mix_Playing(1 - first), 1);
    EXPECT_EQ(Mix_FadingChannel(1 - first), MIX_FADING_IN);

    // A negative id starts no new track and only sends the current one out.
    output->PlayMusic(-1, 0.0f);
    EXPECT_TRUE(Leaving(1 - first));
    EXPECT_EQ(PlayingEffects(), 0);
}

TEST_F(MixerOutputTest, TheVolumeIsTheMixersMasterVolume) {
    for (const float volume : {0.0f, 0.5f, 1.0f}) {
        output->SetVolume(volume);
        // Passing -1 asks for the volume without changing it. MIX_MAX_VOLUME is 128, so 0.5 gives
        // 64.
        EXPECT_EQ(Mix_MasterVolume(-1), static_cast<int>(volume * MIX_MAX_VOLUME));
    }
}

TEST(MixerOutput, NoDeviceMeansNoOutputAndSaysWhy) {
    const test::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    std::string error;
    EXPECT_FALSE(MixerOutput::Open(&error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed open leaves the audio subsystem closed";
}

}  // namespace
}  // namespace engine
