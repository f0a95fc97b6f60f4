/*
 * Builds a complete WAV file in memory: a 44-byte header, then the samples as signed 16-bit
 * integers. Numbers are appended byte by byte, lowest first, so the result does not depend on the
 * machine's byte order.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

constexpr uint16_t PCM = 1;
constexpr uint16_t CHANNELS = 1;
constexpr uint16_t BYTES_PER_SAMPLE = 2;
constexpr uint32_t HEADER_BYTES = 44;

class LittleEndian {
public:
    explicit LittleEndian(std::vector<uint8_t>& out) : out_(out) {}
    void Tag(std::string_view four) { out_.insert(out_.end(), four.begin(), four.end()); }
    void U16(uint16_t v) {
        out_.push_back(static_cast<uint8_t>(v));
        out_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }

private:
    std::vector<uint8_t>& out_;
};

}  // namespace

std::vector<uint8_t> EncodeWav(const Sound& sound) {
    const auto dataBytes = static_cast<uint32_t>(sound.samples.size() * BYTES_PER_SAMPLE);
    const auto rate = static_cast<uint32_t>(sound.sampleRate);
    std::vector<uint8_t> bytes;
    bytes.reserve(HEADER_BYTES + dataBytes);
    LittleEndian w(bytes);
    w.Tag("RIFF");
    // The RIFF size leaves out its own field and the tag before it, 8 bytes: 100 samples make 200
    // data bytes and a size of 236.
    w.U32(HEADER_BYTES - 8 + dataBytes);
    w.Tag("WAVE");
    w.Tag("fmt ");
    w.U32(16);
    w.U16(PCM);
    w.U16(CHANNELS);
    w.U32(rate);
    w.U32(rate * CHANNELS * BYTES_PER_SAMPLE);
    w.U16(CHANNELS * BYTES_PER_SAMPLE);
    w.U16(8 * BYTES_PER_SAMPLE);
    w.Tag("data");
    w.U32(dataBytes);
    // Clamping comes before the conversion so that loud samples flatten instead of wrapping round.
    // Full scale is symmetric: 1 becomes 32767 and -1 becomes -32767.
    for (const float s : sound.samples)
        w.U16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    return bytes;
}

}  // namespace engine
