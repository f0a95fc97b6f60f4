#pragma once
// Minimal UTF-8 decoding for text measurement: no allocation, never fails. A malformed or
// truncated sequence decodes as U+FFFD and consumes one byte, so garbage cannot stall a loop.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::Utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

// Decodes the code point starting at `offset` and advances `offset` past it.
// Precondition: offset < text.size().
char32_t Next(std::string_view text, size_t& offset);

// True when every byte belongs to a well-formed sequence.
bool IsValid(std::string_view text);
// The text with every byte that is not part of a well-formed sequence replaced by U+FFFD:
// outside text (a stored name, a record's skin name) becomes text every reader accepts.
std::string Clean(std::string_view text);

}  // namespace engine::Utf8
