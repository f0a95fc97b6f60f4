/*
 * Checks that OneLine writes control bytes such as newline, escape and DEL as \xNN codes and
 * leaves other text alone.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/core/OneLine.h"

namespace engine {
namespace {

TEST(OneLine, ControlCharactersAreWrittenAsCodes) {
    const struct {
        // A view keeps its length, so the last case can pass a lone NUL.
        std::string_view text;
        std::string_view line;
    } cases[] = {
        {"", ""},
        {"fighters.sprintCooldown", "fighters.sprintCooldown"},
        {"Zo\xC3\xAB \xFF", "Zo\xC3\xAB \xFF"},  // bytes above ASCII are not control characters
        {"a\nb\r\n", "a\\x0Ab\\x0D\\x0A"},
        {"\t\x1B[2J\x7F", "\\x09\\x1B[2J\\x7F"},
        {std::string_view("\0", 1), "\\x00"},
    };
    for (const auto& c : cases) EXPECT_EQ(OneLine(c.text), c.line);
}

}  // namespace
}  // namespace engine
