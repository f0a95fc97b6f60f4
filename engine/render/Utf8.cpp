#include "engine/render/Utf8.h"

#include <cstdint>

namespace engine::Utf8 {

namespace {
// Sequence length announced by a lead byte, 0 for a byte that cannot start a sequence.
size_t SequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// U+FFFD in UTF-8.
constexpr std::string_view REPLACEMENT_BYTES = "\xEF\xBF\xBD";

// True when the code point that ended at `offset`, begun at `start`, stands for a bad byte
// (a real U+FFFD in the text is three bytes long).
bool IsBadByte(char32_t cp, size_t start, size_t offset) { return cp == REPLACEMENT && offset - start == 1; }
}  // namespace

char32_t Next(std::string_view text, size_t& offset) {
    const auto lead = static_cast<uint8_t>(text[offset]);
    const size_t length = SequenceLength(lead);
    if (length == 0 || offset + length > text.size()) {
        ++offset;
        return REPLACEMENT;
    }
    if (length == 1) {
        ++offset;
        return lead;
    }
    // Payload bits of the lead byte: 5, 4 or 3 for sequences of 2, 3 or 4 bytes.
    char32_t cp = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        const auto cont = static_cast<uint8_t>(text[offset + i]);
        if ((cont & 0xC0) != 0x80) {
            ++offset;
            return REPLACEMENT;
        }
        cp = (cp << 6) | (cont & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not text.
    static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR_LENGTH[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++offset;
        return REPLACEMENT;
    }
    offset += length;
    return cp;
}

bool IsValid(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        const char32_t cp = Next(text, offset);
        if (IsBadByte(cp, start, offset)) return false;
    }
    return true;
}

std::string Clean(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        const size_t start = offset;
        const char32_t cp = Next(text, offset);
        clean += IsBadByte(cp, start, offset) ? REPLACEMENT_BYTES : text.substr(start, offset - start);
    }
    return clean;
}

}  // namespace engine::Utf8
