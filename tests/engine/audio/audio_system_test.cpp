/*
 * Checks how the audio system limits and stores volume and mute, and which calls reach an attached
 * output. The fixture keeps a preferences store in a temporary directory, and Reopen reads it from
 * there again to stand for the next session. A recording output logs volumes, music and plays, so
 * whole sequences of calls can be compared.
 */
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Preferences.h"
#include "support/RecordingOutput.h"
#include "support/TempDir.h"

namespace engine {
namespace {

using thumpyard::test::AudioLog;
using thumpyard::test::RecordingOutput;

class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Reopen(); }

    void Reopen() {
        // The old store goes first, because a plain assignment would open the new one while the
        // old still had the directory.
        prefs.reset();
        std::string error;
        prefs = Preferences::Open(dir.Path(), &error);
        ASSERT_TRUE(prefs) << error;
    }

    // Declared before the store, so it is destroyed after it.
    test::TempDir dir;
    std::unique_ptr<Preferences> prefs;
};

TEST_F(AudioSystemTest, VolumeAndMuteAreStoredAndComeBackInTheNextSession) {
    // Values outside 0 to 1 are clamped when set: 1.8 is kept as 1 and -0.5 as 0.
    const struct {
        float set;
        float kept;
        bool muted;
    } cases[] = {{0.35f, 0.35f, true}, {1.0f, 1.0f, false}, {1.8f, 1.0f, true}, {-0.5f, 0.0f, false}};
    for (const auto& c : cases) {
        {
            // This system is given a raw pointer to the store, so its block ends before Reopen
            // frees that store.
            AudioSystem audio(prefs.get());
            audio.SetVolume(c.set);
            audio.SetMuted(c.muted);
            EXPECT_FLOAT_EQ(audio.Volume(), c.kept);
        }
        std::string error;
        ASSERT_TRUE(prefs->Save(&error)) << error;
        Reopen();
        const AudioSystem next(prefs.get());
        EXPECT_FLOAT_EQ(next.Volume(), c.kept) << c.set;
        EXPECT_EQ(next.IsMuted(), c.muted) << c.set;
        EXPECT_FLOAT_EQ(prefs->GetFloat(AudioSystem::VOLUME_KEY), c.kept);
        EXPECT_EQ(prefs->GetInt(AudioSystem::MUTED_KEY), c.muted ? 1 : 0);
    }
}

TEST_F(AudioSystemTest, AFreshStoreStartsAudibleAtTheDefaultVolume) {
    const AudioSystem audio(prefs.get());
    EXPECT_FALSE(audio.IsMuted());
    EXPECT_FLOAT_EQ(audio.Volume(), AudioSystem::DEFAULT_VOLUME);
    EXPECT_FALSE(prefs->HasKey(AudioSystem::VOLUME_KEY)) << "reading writes nothing";

    // With no store the mute still works, for this object's lifetime.
    AudioSystem withoutStore(nullptr);
    withoutStore.ToggleMuted();
    EXPECT_TRUE(withoutStore.IsMuted());
}

TEST_F(AudioSystemTest, TheOutputHearsTheVolumeSilenceWhileMutedOrPausedAndTheMusicOnce) {
    prefs->SetFloat(AudioSystem::VOLUME_KEY, 0.5f);
    AudioSystem audio(prefs.get());
    audio.PlayMusic(7, 0.4f);  // before there is an output: it starts when one comes
    audio.Play(1);             // nowhere to go: dropped
    AudioLog log;
    audio.Attach(std::make_unique<RecordingOutput>(log));
    EXPECT_EQ(log.volumes, std::vector<float>{0.5f});
    EXPECT_EQ(log.music, std::vector<int>{7});

    audio.Play(2, 0.6f);
    audio.ToggleMuted();
    audio.Play(3);
    audio.PlayMusic(7, 0.4f);
    audio.ToggleMuted();
    audio.Play(4);
    audio.PlayMusic(8, 0.4f);
    audio.SetVolume(0.25f);
    audio.SetPaused(true);
    audio.Play(5);
    audio.SetPaused(false);

    // Sound 1 came before the output, 3 while muted and 5 while paused, and none of them is played
    // later.
    const std::vector<std::pair<int, float>> plays = {{2, 0.6f}, {4, 1.0f}};
    EXPECT_EQ(log.plays, plays);
    // Asking again for track 7 while it is current does not restart it.
    EXPECT_EQ(log.music, (std::vector<int>{7, 8}));
    // In order: attach, mute, unmute, SetVolume, pause, resume. Unmute and resume send the chosen
    // volume again.
    EXPECT_EQ(log.volumes, (std::vector<float>{0.5f, 0.0f, 0.5f, 0.25f, 0.0f, 0.25f}));
    EXPECT_EQ(audio.Music(), 8);
    EXPECT_FALSE(audio.IsMuted()) << "a pause is not a mute";
}

}  // namespace
}  // namespace engine
