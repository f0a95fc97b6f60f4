/*
 * Checks glyph measures against the real default font, the UTF-8 decoding beneath them, and the
 * error for a font that can't be read.
 */
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

using namespace engine;

namespace {
class FontTest : public testing::Test {
protected:
    // The font loads while members initialise; a fatal failure here skips the test body, so no
    // test dereferences a null font.
    void SetUp() override { ASSERT_TRUE(font) << Font::DEFAULT_PATH; }
    std::shared_ptr<Font> font = Font::Load();
};
}  // namespace

TEST_F(FontTest, AdvancesComeFromTheFaceAndScaleWithSize) {
    for (const int size : {12, 24, 48}) {
        const float w = font->Advance(U'W', size, FontStyle::Normal);
        const float i = font->Advance(U'i', size, FontStyle::Normal);
        EXPECT_GT(i, 0.0f) << size;
        EXPECT_GT(w, 1.8f * i) << size;
    }
    const float at24 = font->Advance(U'W', 24, FontStyle::Normal);
    // The tolerance leaves room for advances that don't scale exactly between sizes.
    EXPECT_NEAR(font->Advance(U'W', 48, FontStyle::Normal), 2 * at24, 2.0f);
    EXPECT_GE(font->Advance(U'W', 24, FontStyle::Bold), at24) << "emboldening never narrows";
    EXPECT_GT(font->LineHeight(48), font->LineHeight(24));
}

TEST_F(FontTest, MissingGlyphsHaveNoAdvance) {
    // A private-use code point and an emoji: Comfortaa has neither.
    for (const char32_t cp : {U'\uE000', U'\U0001F600'}) {
        EXPECT_FALSE(font->HasGlyph(cp));
        EXPECT_EQ(font->Advance(cp, 24, FontStyle::Normal), 0.0f);
    }
    EXPECT_TRUE(font->HasGlyph(U'ö'));
}

TEST_F(FontTest, MeasureWidthSumsTheAdvancesOfDecodedCodePoints) {
    // The euro row is split before its b, because a hex escape would take b in as another digit.
    const struct {
        const char* utf8;
        std::u32string codepoints;
    } cases[] = {
        {"Wii", U"Wii"},
        {"K\xC3\xB6nig", U"König"},          // two-byte sequence
        {"a\xE2\x82\xAC" "b", U"a€b"},       // three bytes
        {"x\xF0\x9F\x98\x80y", U"xy"},        // an emoji the font lacks adds nothing
        {"", U""},
    };
    for (const auto& c : cases) {
        float sum = 0.0f;
        for (const char32_t cp : c.codepoints) sum += font->Advance(cp, 30, FontStyle::Normal);
        // The width is exactly the sum of the single advances, so no pair of letters is kerned.
        EXPECT_FLOAT_EQ(font->MeasureWidth(c.utf8, 30, FontStyle::Normal), sum) << c.utf8;
    }
}

// A malformed lead byte is replaced alone, and decoding resumes at the very next byte. The
// overlong E0 80 AF thus gives three replacements: one for the lead and one for each continuation
// byte left stray.
TEST(Utf8, DecodesAndReplacesMalformedBytesOneAtATime) {
    const struct {
        std::string_view text;
        std::u32string expected;
    } cases[] = {
        {"A\xC3\xA9", U"A\u00E9"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC3", U"\uFFFD"},                // truncated
        {"\xC0\xAF", U"\uFFFD\uFFFD"},      // overlong lead
        {"\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},  // overlong three-byte form
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"a\x80z", U"a\uFFFDz"},            // stray continuation
    };
    for (const auto& c : cases) {
        std::u32string decoded;
        // Next moves offset forward itself; it has to consume at least one byte per call, or this
        // loop would not end.
        for (size_t offset = 0; offset < c.text.size();) decoded += Utf8::Next(c.text, offset);
        EXPECT_EQ(decoded, c.expected);
    }
}

TEST(FontLoad, UnreadableFileIsAnErrorNamingIt) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/Missing.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/Missing.ttf"), std::string::npos) << error;
}
