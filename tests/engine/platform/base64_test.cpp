/*
 * Pins the Base64 codec to known texts, to what its decoder skips or refuses, and to a round trip.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/Base64.h"

namespace {

using engine::Base64;

TEST(Base64, KnownTextsEncodeAndDecode) {
    // The last row gives its length, as a plain C string would end at the leading zero byte.
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
                 {std::string("\0\xff\x10", 3), "AP8Q"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Base64::Encode(c.bytes), c.text);
        EXPECT_EQ(Base64::Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, LineBreaksAreSkippedAndAnythingElseIsRefused) {
    EXPECT_EQ(Base64::Decode("Zm9v\r\nYg==\n"), "foob");
    for (const char* bad : {"Zm9", "Zm9v!", "Z===", "Zg=a", "====", "\xc3\xa9\xc3\xa9"})
        EXPECT_EQ(Base64::Decode(bad), std::nullopt) << bad;
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string bytes;
    // 7 is odd, so every 256 steps visit all byte values; 769 bytes leave one over for padding.
    for (int i = 0; i < 256 * 3 + 1; ++i) bytes += static_cast<char>(i * 7);
    EXPECT_EQ(Base64::Decode(Base64::Encode(bytes)), bytes);
}

}  // namespace
