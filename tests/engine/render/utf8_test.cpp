#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/render/Utf8.h"

namespace engine {
namespace {

TEST(Utf8Clean, KeepsTextAndReplacesEachBadByte) {
    const struct {
        std::string_view text;
        std::string_view clean;
    } cases[] = {
        {"", ""},
        {"Ada", "Ada"},
        {"Zo\xC3\xAB \xF0\x9F\x98\x80", "Zo\xC3\xAB \xF0\x9F\x98\x80"},
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},                  // a real U+FFFD stays as it is
        {"A\xFF" "B", "A\xEF\xBF\xBD" "B"},                // a byte no sequence starts with
        {"Ada\xC3", "Ada\xEF\xBF\xBD"},                    // cut short at the end
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate, as &#xD800; decodes
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},          // an overlong '/'
        {std::string_view("a\0b", 3), std::string_view("a\0b", 3)},
    };
    for (const auto& c : cases) {
        const std::string clean = Utf8::Clean(c.text);
        EXPECT_EQ(clean, c.clean) << testing::PrintToString(std::string(c.text));
        EXPECT_TRUE(Utf8::IsValid(clean));
        EXPECT_EQ(Utf8::IsValid(c.text), c.text == c.clean) << testing::PrintToString(std::string(c.text));
    }
}

}  // namespace
}  // namespace engine
