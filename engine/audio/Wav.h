#pragma once
// A sound as the bytes of a WAV file (16-bit PCM, mono), the form SDL loads from memory.

#include <cstdint>
#include <vector>

#include "engine/audio/Sound.h"

namespace engine {

std::vector<uint8_t> EncodeWav(const Sound& sound);

}  // namespace engine
