#include "engine/audio/Wav.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// SDL's own WAV reader gets back what was written: the rate, one channel of 16-bit samples,
// and every sample to within one step of 16 bits; samples beyond full scale are clipped.
TEST(Wav, SdlReadsBackTheRateAndEverySample) {
    for (const int rate : {22050, 44100}) {
        Sound sound{rate, {}};
        for (int i = 0; i < 500; ++i) sound.samples.push_back(std::sin(0.05f * static_cast<float>(i)) * 0.8f);
        sound.samples.push_back(1.7f);
        sound.samples.push_back(-3.0f);
        const std::vector<uint8_t> bytes = EncodeWav(sound);

        SDL_AudioSpec format{};
        Uint8* data = nullptr;
        Uint32 length = 0;
        ASSERT_TRUE(SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, &format, &data, &length))
            << SDL_GetError();
        EXPECT_EQ(format.freq, rate);
        EXPECT_EQ(format.channels, 1);
        EXPECT_EQ(format.format, AUDIO_S16LSB);
        ASSERT_EQ(length, sound.samples.size() * 2);
        for (size_t i = 0; i < sound.samples.size(); ++i) {
            int16_t v = 0;
            std::memcpy(&v, data + 2 * i, 2);
            EXPECT_NEAR(v / 32767.0f, std::clamp(sound.samples[i], -1.0f, 1.0f), 1.0f / 32767.0f) << i;
        }
        SDL_FreeWAV(data);
    }
}

}  // namespace
}  // namespace engine
