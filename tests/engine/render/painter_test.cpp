#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/Font.h"

using namespace engine;

namespace {

// A small headless canvas cleared to black, drawn in pixel space unless a test says otherwise.
class PainterTest : public testing::Test {
protected:
    void SetUp() override {
        target = HeadlessTarget::Create(SIZE, SIZE);
        ASSERT_TRUE(target);
        painter().Clear(Color::Black());
        painter().SetPixelSpace();
    }
    Painter& painter() { return target->GetPainter(); }
    PixelImage Read() {
        PixelImage image;
        EXPECT_TRUE(target->ReadPixels(image));
        return image;
    }
    // Sum of the red channel inside a box of pixels.
    static long Ink(const PixelImage& image, int x0, int y0, int x1, int y1) {
        long sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += image.At(x, y).r;
        return sum;
    }

    static constexpr int SIZE = 64;
    std::unique_ptr<HeadlessTarget> target;
};

}  // namespace

TEST_F(PainterTest, CircleIsSolidInsideEmptyOutsideAndBlendedOnItsEdge) {
    const Vector2 c{32.3f, 31.6f};
    const float r = 20.0f;
    // Feather half width + chord sag (0.2) + half a pixel diagonal, rounded up.
    const float FAR_FROM_EDGE = 1.5f;
    painter().DrawShape(Shape::Circle(c, r, Color::White()), Affine2{}, Color::White());
    const PixelImage image = Read();
    int edge = 0, partial = 0;
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const float d = Vector2::Distance({x + 0.5f, y + 0.5f}, c);
            const int v = Red(image, x, y);
            // A pixel whose whole square clears the half-pixel feather is solid or empty.
            if (d < r - FAR_FROM_EDGE) {
                ASSERT_EQ(v, 255) << x << "," << y;
            } else if (d > r + FAR_FROM_EDGE) {
                ASSERT_EQ(v, 0) << x << "," << y;
            } else if (std::fabs(d - r) < 0.4f) {
                // Pixels the edge runs through take about the share of them the disc covers.
                ++edge;
                if (v > 10 && v < 245) ++partial;
                EXPECT_NEAR(v, Clamp01(r - d + 0.5f) * 255.0f, 90.0f) << x << "," << y;
            }
        }
    EXPECT_GT(edge, 40);
    EXPECT_GT(partial, edge * 3 / 4) << "most edge pixels carry intermediate coverage";
}

TEST_F(PainterTest, ConcavePolygonFillsItsArmsButNotItsNotch) {
    // An L in canvas space (y up): arms along the bottom and the left, notch at the top right.
    // It starts at a corner of the notch, from where a fan of triangles would cover the notch.
    painter().SetCanvasSpace(1.0f);
    const Shape l = Shape::Polygon({{56, 24}, {24, 24}, {24, 56}, {8, 56}, {8, 8}, {56, 8}}, {1, 0, 0, 1});
    painter().DrawShape(l, Affine2{}, Color::White());
    const PixelImage image = Read();
    const struct {
        int x, y;  // pixels, y down
        int red;
    } probes[] = {
        {48, 48, 255},  // bottom arm (canvas y 16)
        {12, 12, 255},  // top of the left arm (canvas y 52)
        {16, 48, 255},  // the corner where the arms meet
        {40, 20, 0},    // the notch
        {30, 34, 0},    // the notch near its inner corner
        {60, 48, 0},    // right of the bottom arm
        {12, 2, 0},     // above the left arm
    };
    for (const auto& p : probes) EXPECT_EQ(Red(image, p.x, p.y), p.red) << p.x << "," << p.y;
    EXPECT_EQ(image.At(48, 48).g, 0) << "filled with the shape's colour";
}

TEST_F(PainterTest, RoundedRectCutsItsCornersAndKeepsItsSides) {
    painter().DrawShape(Shape::RoundedRect({32, 32}, {40, 20}, 8, Color::White()), Affine2{}, Color::White());
    const PixelImage image = Read();
    const struct {
        int x, y;
        int red;
    } probes[] = {
        {32, 32, 255}, {13, 32, 255}, {50, 32, 255},  // centre and both straight sides
        {32, 23, 255}, {32, 40, 255},                 // top and bottom sides
        {12, 22, 0},   {51, 41, 0},                   // box corners, outside the rounding
        {15, 25, 255},                                // inside the corner arc
        {9, 32, 0},    {32, 45, 0},                   // beyond the sides
    };
    for (const auto& p : probes) EXPECT_EQ(Red(image, p.x, p.y), p.red) << p.x << "," << p.y;
}

TEST_F(PainterTest, OutlineIsAStrokeCentredOnTheEdge) {
    Shape ring = Shape::Circle({32, 32}, 20, Color::Clear()).WithOutline(Color::White(), 4);
    painter().DrawShape(ring, Affine2{}, Color::White());
    const PixelImage image = Read();
    EXPECT_EQ(Red(image, 32, 32), 0) << "a clear fill leaves the inside alone";
    EXPECT_EQ(Red(image, 32 + 20, 32), 255) << "on the edge";
    EXPECT_EQ(Red(image, 32 - 21, 32), 255) << "inside the stroke's outer half";
    EXPECT_EQ(Red(image, 32, 32 + 16), 0) << "inside the stroke's inner edge";
    EXPECT_EQ(Red(image, 32, 32 - 24), 0) << "outside the stroke";
}

TEST_F(PainterTest, RingsArcsAndLinesCoverTheirPixels) {
    painter().SetCanvasSpace(1.0f);  // y up: canvas (x, y) is pixel column x, row 63 - y
    Shape arc = Shape::Ring({20, 44}, 12, 4, Color::White());
    arc.arcStart = 0;
    arc.arcDegrees = 90;  // the upper right quarter
    painter().DrawShape(arc, Affine2{}, Color::White());
    painter().DrawShape(Shape::Ring({48, 44}, 10, 3, Color::White()), Affine2{}, Color::White());
    painter().DrawShape(Shape::Line({8, 12}, {40, 12}, 6, Color::White()), Affine2{}, Color::White());
    const PixelImage image = Read();
    // The pixel whose square holds canvas point (x, y).
    auto at = [&](float x, float y) { return Red(image, static_cast<int>(x), 63 - static_cast<int>(y)); };
    const struct {
        const char* where;
        float x, y;
        int red;
    } probes[] = {
        {"arc, middle of its sweep", 20 + 12 * 0.7071f, 44 + 12 * 0.7071f, 255},
        {"arc, the quarter it skips", 20 - 12 * 0.7071f, 44 - 12 * 0.7071f, 0},
        {"arc, its centre", 20, 44, 0},
        {"ring band", 57.5f, 44, 255},
        {"ring band, left", 38.5f, 44, 255},
        {"ring hole", 48, 44, 0},
        {"ring, outside", 48, 57, 0},
        {"line body", 24, 12, 255},
        {"line, round cap beyond its end", 41.5f, 12, 255},
        {"line, past the cap", 45, 12, 0},
        {"line, above its width", 24, 16, 0},
    };
    for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), p.red) << p.where;
}

TEST_F(PainterTest, TintAndTransformApply) {
    // Local unit circle, placed and scaled by the transform, tinted half transparent green.
    const Affine2 place = Affine2::TRS({20, 40}, 0, {10, 10});
    painter().DrawShape(Shape::Circle({0, 0}, 1, Color::White()), place, {0, 1, 0, 0.5f});
    const PixelImage image = Read();
    EXPECT_EQ(image.At(20, 40).r, 0);
    EXPECT_NEAR(image.At(20, 40).g, 128, 2) << "alpha of the tint blends";
    EXPECT_EQ(image.At(20, 26).g, 0) << "radius 10, not 1 or 20";
    EXPECT_GT(image.At(20, 32).g, 100);
}

TEST_F(PainterTest, TextIsDrawnWhereItIsPlacedInItsColourFromOneCachedTexture) {
    const auto font = Font::Load();
    ASSERT_TRUE(font);
    painter().SetCanvasSpace(1.0f);
    TextOptions leftMiddle;
    leftMiddle.pivot = {0, 0.5f};
    const Affine2 at = Affine2::Translation({4, 48});  // canvas y 48 = pixel row 16
    painter().DrawText("Mw", *font, 16, FontStyle::Normal, {1, 0, 0, 1}, at, leftMiddle);
    painter().DrawText("Mw", *font, 16, FontStyle::Normal, {0, 0, 1, 1}, Affine2::Translation({4, 16}), leftMiddle);
    const PixelImage image = Read();
    const long top = Ink(image, 0, 4, 40, 28);
    EXPECT_GT(top, 255 * 20) << "red glyphs in the upper band";
    EXPECT_EQ(Ink(image, 40, 0, SIZE, SIZE), 0) << "two letters of 16 px end well before x 40";
    EXPECT_EQ(Ink(image, 0, 36, SIZE, SIZE), 0) << "the lower text is blue";
    long blue = 0;
    for (int y = 36; y < 60; ++y)
        for (int x = 0; x < 40; ++x) blue += image.At(x, y).b;
    EXPECT_GT(blue, 255 * 20);
    EXPECT_EQ(painter().Texts().Renders(), 1u) << "colour does not key the cache";
}

TEST_F(PainterTest, TextIsRasterisedAtItsOnScreenSize) {
    const auto font = Font::Load();
    ASSERT_TRUE(font);
    // The same 12-point layout drawn 1x and 3x (y flipped: pixel space runs down). The big one
    // is a fresh raster, not the small bitmap stretched, and three times as wide.
    TextOptions left;
    left.pivot = {0, 0.5f};
    painter().DrawText("Mw", *font, 12, FontStyle::Normal, Color::White(), Affine2::TRS({2, 10}, 0, {1, -1}), left);
    painter().DrawText("Mw", *font, 12, FontStyle::Normal, Color::White(), Affine2::TRS({2, 42}, 0, {3, -3}), left);
    EXPECT_EQ(painter().Texts().Renders(), 2u);
    const PixelImage image = Read();
    auto inkSpan = [&](int y0, int y1) {
        int first = SIZE, last = -1;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < SIZE; ++x)
                if (Red(image, x, y) > 100) first = std::min(first, x), last = std::max(last, x);
        return last - first + 1;
    };
    const int small = inkSpan(0, 20), big = inkSpan(22, SIZE);
    ASSERT_GT(small, 8);
    EXPECT_NEAR(static_cast<float>(big) / small, 3.0f, 0.4f);
}
