/*
 * Checks a text's measured width against the font's own advances, and where its glyphs land for
 * different alignments. The width test needs no drawing; the alignment test renders to a small
 * image and looks at which pixels are lit. Both depend on the default font, loaded once per test
 * when the fixture is built.
 */
#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
class TextTest : public UIFixture {
protected:
    // The font member is already initialised by now; a fatal failure here stops the test before it
    // uses a null font.
    void SetUp() override { ASSERT_TRUE(font) << Font::DEFAULT_PATH; }

    // The text's rect is stretched over its parent, so alignment is relative to the whole canvas.
    Text& AddText(std::string s, float size) {
        RectTransform& rect = AddRect(root);
        Stretch(rect);
        auto& text = rect.GetObject().AddComponent<Text>();
        text.font = font;
        text.text = std::move(s);
        text.fontSize = size;
        return text;
    }
    std::shared_ptr<Font> font = Font::Load();
};
}  // namespace

TEST_F(TextTest, PreferredWidthIsTheSumOfTheAdvances) {
    const struct {
        const char* utf8;
        float size;
    } cases[] = {{"Wii", 24}, {"K\xC3\xB6nig", 36}, {"3:00", 72}, {"", 24}};
    for (const auto& c : cases) {
        const Text& text = AddText(c.utf8, c.size);
        float sum = 0.0f;
        const std::string_view s = c.utf8;
        // Utf8::Next moves i past the character it reads, so the loop has no step of its own.
        for (size_t i = 0; i < s.size();)
            sum += font->Advance(Utf8::Next(s, i), static_cast<int>(c.size), FontStyle::Normal);
        EXPECT_FLOAT_EQ(text.PreferredWidth(), sum) << c.utf8;
    }
    Text& fontless = AddText("abc", 24);
    fontless.font = nullptr;
    EXPECT_EQ(fontless.PreferredWidth(), 0.0f);
}

TEST_F(TextTest, AlignmentPlacesTheInkInItsPartOfTheRect) {
    const struct {
        HorizontalAlign horizontal;
        VerticalAlign vertical;
        int minX, maxX, minY, maxY;  // pixels the ink must stay within, at 192x108
    } cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 64, 0, 54},
        {HorizontalAlign::Center, VerticalAlign::Middle, 64, 128, 27, 81},
        {HorizontalAlign::Right, VerticalAlign::Bottom, 128, 192, 54, 108},
    };
    // At 192x108 a font size of 200 units comes to 20 pixels, small enough for each region of the
    // table.
    Text& text = AddText("WW", 200);
    for (const auto& c : cases) {
        text.horizontalAlign = c.horizontal;
        text.verticalAlign = c.vertical;
        const PixelImage pixels = Render(192, 108);
        ASSERT_EQ(pixels.width, 192);
        int lit = 0, stray = 0;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = 0; x < pixels.width; ++x) {
                if (!Lit(pixels, x, y)) continue;
                ++lit;
                if (x < c.minX || x >= c.maxX || y < c.minY || y >= c.maxY) ++stray;
            }
        // Without this, a text that draws nothing would pass, since it has no stray pixels either.
        EXPECT_GT(lit, 20) << static_cast<int>(c.horizontal);
        EXPECT_EQ(stray, 0) << static_cast<int>(c.horizontal);
    }
}
