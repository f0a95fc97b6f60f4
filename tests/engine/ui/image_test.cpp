/*
 * Renders single images into a small bitmap and probes chosen pixels to check partial fills and
 * shapes placed inside a rect. The fill test turns eight probes on a circle into a string of ones
 * and zeros, so each expected result reads as a clockwise picture of the lit part. The shape test
 * probes the centre of a circle and a point well away from it.
 */
#include <cmath>
#include <string>

#include "UIFixture.h"

using namespace engine;

namespace {
// At 192x108 one canvas unit is a tenth of a pixel; an 800x800 image covers 80x80 pixels
// about the centre (96, 54).
constexpr int W = 192, H = 108;

// Which of eight samples, 25 pixels from the centre at 22.5 + 45k degrees clockwise from the
// top, are lit: one character per sample, '1' for lit.
std::string LitSamples(const PixelImage& pixels) {
    std::string lit;
    for (int k = 0; k < 8; ++k) {
        // The half step of 22.5 degrees keeps the samples away from the vertical and horizontal
        // axes, where the quarter fills have their edges.
        const float radians = (22.5f + 45.0f * static_cast<float>(k)) * DEG2RAD;
        const int x = static_cast<int>(std::lround(96.0f + 25.0f * std::sin(radians)));
        // Rows count downwards, so the cosine is subtracted. Sample 0 lies at (96 + 9.6, 54 -
        // 23.1), rounded to (106, 31), just right of the top.
        const int y = static_cast<int>(std::lround(54.0f - 25.0f * std::cos(radians)));
        lit += Lit(pixels, x, y) ? '1' : '0';
    }
    return lit;
}
}  // namespace

TEST_F(UIFixture, ImageFillCoversTheFilledSideOnly) {
    const struct {
        FillMethod method;
        float amount;
        float cornerRadius;
        const char* lit;
    } cases[] = {
        {FillMethod::Radial360, 0.0f, 120.0f, "00000000"},
        {FillMethod::Radial360, 0.1f, 0.0f, "10000000"},
        {FillMethod::Radial360, 0.15f, 0.0f, "10000000"},
        {FillMethod::Radial360, 0.25f, 120.0f, "11000000"},
        {FillMethod::Radial360, 0.5f, 120.0f, "11110000"},
        {FillMethod::Radial360, 0.6f, 0.0f, "11111000"},
        {FillMethod::Radial360, 0.75f, 120.0f, "11111100"},
        {FillMethod::Radial360, 1.0f, 120.0f, "11111111"},
        {FillMethod::Horizontal, 0.0f, 120.0f, "00000000"},
        {FillMethod::Horizontal, 0.25f, 0.0f, "00000110"},
        {FillMethod::Horizontal, 0.5f, 120.0f, "00001111"},
        {FillMethod::Horizontal, 1.0f, 120.0f, "11111111"},
    };
    // One image serves all cases, so each pass sets all three varying fields. As examples, a
    // radial 0.15 sweeps 54 degrees and reaches only the sample at 22.5, not the one at 67.5; a
    // horizontal 0.25 covers x from 56 to 76 and catches only samples 5 and 6, both at x = 73.
    Image& image = AddImage(root, {800, 800}, {1, 0, 0, 1});
    for (const auto& c : cases) {
        image.fillMethod = c.method;
        image.fillAmount = c.amount;
        image.cornerRadius = c.cornerRadius;
        const PixelImage pixels = Render(W, H);
        ASSERT_EQ(pixels.width, W);
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
        EXPECT_EQ(LitSamples(pixels), c.lit);
        // The image spans rows 14 to 94, so row 5 is above it at any fill amount.
        EXPECT_FALSE(Lit(pixels, 96, 5)) << "nothing outside the rect";
    }
}

TEST_F(UIFixture, ImageShapesAreLaidOutInTheRectsUnitSpace) {
    // 800x400 units cover 80x40 pixels, with x running from 56 to 136. Three quarters across is
    // therefore 56 + 60 = 116, and the dark probe at 76 is one quarter across.
    Image& image = AddImage(root, {800, 400}, {0, 1, 0, 1});
    image.shapes.push_back(Shape::Circle({0.75f, 0.5f}, 0.2f, Color::White()));
    const PixelImage pixels = Render(W, H);
    ASSERT_EQ(pixels.width, W);
    EXPECT_TRUE(Lit(pixels, 116, 54)) << "the circle's centre, three quarters across";
    EXPECT_GT(pixels.At(116, 54).g, 200);
    EXPECT_FALSE(Lit(pixels, 76, 54)) << "the rest of the rect stays empty";
}
