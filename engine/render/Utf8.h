#pragma once
// Minimal UTF-8 decoding for text measurement: no allocation, never fails. A malformed or
// truncated sequence decodes as U+FFFD and consumes one byte, so garbage cannot stall a loop.

#include <cstddef>
#include <string_view>

namespace engine::Utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes the code point starting at `offset` and advances `offset` past it.
// Precondition: offset < text.size().
char32_t Next(std::string_view text, size_t& offset);

}  // namespace engine::Utf8
