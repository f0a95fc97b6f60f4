#include <memory>

#include "UIFixture.h"
#include "engine/ui/RawImage.h"

using namespace engine;

namespace {

// At 192x108 one canvas unit is a tenth of a pixel: an 800x800 rect covers the 80x80 pixels
// about the centre (96, 54), x 56..136 and y 14..94 (pixels, y down).
constexpr int W = 192, H = 108;
const Rgba8 RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255}, WHITE{255, 255, 255, 255};

// Quadrant centres of the 800x800 rect, in pixels.
constexpr int LEFT = 76, RIGHT = 116, TOP = 34, BOTTOM = 74;

// A picture of `width` x `height` pixels in one colour.
std::shared_ptr<PixelImage> Plain(int width, int height, Rgba8 colour) {
    auto image = std::make_shared<PixelImage>();
    image->width = width;
    image->height = height;
    for (int i = 0; i < width * height; ++i) image->rgba.insert(image->rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    return image;
}

// Eight by eight pixels in four blocks: red, green above blue, white. Blocks of several
// pixels keep the probes clear of the filtering between them.
std::shared_ptr<PixelImage> Quadrants() {
    constexpr int SIZE = 8;
    auto image = Plain(SIZE, SIZE, WHITE);
    for (int y = 0; y < SIZE; ++y)
        for (int x = 0; x < SIZE; ++x) {
            const bool top = y < SIZE / 2, left = x < SIZE / 2;
            const Rgba8 c = top ? (left ? RED : GREEN) : (left ? BLUE : WHITE);
            uint8_t* p = &image->rgba[static_cast<size_t>(y * SIZE + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return image;
}

void ExpectColour(const PixelImage& pixels, int x, int y, Rgba8 expected, int tolerance = 3) {
    const Rgba8 p = pixels.At(x, y);
    EXPECT_NEAR(p.r, expected.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.g, expected.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.b, expected.b, tolerance) << "at " << x << "," << y;
}

// One raw image in the middle of the canvas, drawn into one target that lives as long as the
// test, so that the painter's texture cache carries over from frame to frame.
class RawImageTest : public UIFixture {
protected:
    void SetUp() override {
        target = HeadlessTarget::Create(W, H);
        ASSERT_TRUE(target);
        render.SetViewportSize(W, H);
        raw = &AddRect(root, {800, 800}).GetObject().AddComponent<RawImage>();
    }
    PixelImage Frame() {
        render.Render(target->GetPainter());
        PixelImage pixels;
        EXPECT_TRUE(target->ReadPixels(pixels));
        return pixels;
    }
    uint64_t Uploads() const { return target->GetPainter().ImageUploads(); }

    std::unique_ptr<HeadlessTarget> target;
    RawImage* raw = nullptr;
};

}  // namespace

TEST_F(RawImageTest, ImageFillsItsRectTheRightWayUpAndRound) {
    const struct {
        float rotation;  // of the rect, degrees counter-clockwise
        Rgba8 topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {0.0f, RED, GREEN, BLUE, WHITE},
        {90.0f, GREEN, WHITE, RED, BLUE},
        {180.0f, WHITE, BLUE, GREEN, RED},
    };
    raw->SetImage(Quadrants());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rotation);
        raw->GetComponent<RectTransform>()->localRotation = c.rotation;
        const PixelImage pixels = Frame();
        ASSERT_EQ(pixels.width, W);
        ExpectColour(pixels, LEFT, TOP, c.topLeft);
        ExpectColour(pixels, RIGHT, TOP, c.topRight);
        ExpectColour(pixels, LEFT, BOTTOM, c.bottomLeft);
        ExpectColour(pixels, RIGHT, BOTTOM, c.bottomRight);
        EXPECT_FALSE(Lit(pixels, 50, 54)) << "nothing left of the rect";
        EXPECT_FALSE(Lit(pixels, 142, 54)) << "nothing right of the rect";
        EXPECT_FALSE(Lit(pixels, 96, 8)) << "nothing above the rect";
    }
}

TEST_F(RawImageTest, TintAndImageAlphaMultiplyTheColours) {
    const struct {
        Rgba8 image;
        Color tint;
        Rgba8 shown;  // over the black background
    } cases[] = {
        {WHITE, Color::White(), WHITE},
        {WHITE, {1.0f, 0.5f, 0.0f, 1.0f}, {255, 128, 0, 255}},
        {{200, 100, 50, 255}, {0.5f, 1.0f, 1.0f, 1.0f}, {100, 100, 50, 255}},
        {WHITE, {1.0f, 1.0f, 1.0f, 0.5f}, {128, 128, 128, 255}},
        {{0, 255, 0, 128}, Color::White(), {0, 128, 0, 255}},
        {{0, 255, 0, 128}, {1.0f, 1.0f, 1.0f, 0.5f}, {0, 64, 0, 255}},
        {WHITE, Color::Clear(), {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tint.r << " " << c.tint.g << " " << c.tint.a << " on "
                                        << int{c.image.r} << "," << int{c.image.g} << "," << int{c.image.a});
        raw->SetImage(Plain(4, 4, c.image));
        raw->color = c.tint;
        ExpectColour(Frame(), 96, 54, c.shown, 4);
    }
}

TEST_F(RawImageTest, UvRectPicksThePartOfTheImageShown) {
    const struct {
        Rect uv;
        Rgba8 left, right;  // along the rect's top half
    } cases[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f}, RED, GREEN},
        {{0.5f, 0.0f, 0.5f, 1.0f}, GREEN, GREEN},
        {{0.0f, 0.5f, 1.0f, 0.5f}, RED, GREEN},
        {{0.0f, 0.0f, 1.0f, 0.5f}, BLUE, WHITE},
        {{1.0f, 0.0f, -1.0f, 1.0f}, GREEN, RED},  // mirrored
    };
    raw->SetImage(Quadrants());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uv.x << " " << c.uv.y << " " << c.uv.width << " " << c.uv.height);
        raw->uvRect = c.uv;
        const PixelImage pixels = Frame();
        ExpectColour(pixels, LEFT, TOP, c.left);
        ExpectColour(pixels, RIGHT, TOP, c.right);
    }
}

TEST_F(RawImageTest, TextureIsMadeOncePerImageAndRemadeOnlyForANewOne) {
    // The pixels of an image on screen are not read again: changing them in place shows that
    // the first texture is still the one drawn.
    const auto first = Plain(8, 8, RED);
    raw->SetImage(first);
    ExpectColour(Frame(), 96, 54, RED);
    EXPECT_EQ(Uploads(), 1u);
    std::fill(first->rgba.begin(), first->rgba.end(), uint8_t{255});
    for (int frame = 0; frame < 3; ++frame) ExpectColour(Frame(), 96, 54, RED);
    raw->SetImage(first);
    ExpectColour(Frame(), 96, 54, RED);
    EXPECT_EQ(Uploads(), 1u) << "setting the same image again keeps its texture";

    raw->SetImage(Plain(8, 8, BLUE));
    ExpectColour(Frame(), 96, 54, BLUE);
    Frame();
    EXPECT_EQ(Uploads(), 2u) << "a new image is uploaded once";

    raw->SetImage(first);
    ExpectColour(Frame(), 96, 54, RED);
    EXPECT_EQ(Uploads(), 2u) << "the first image kept its texture while it was alive";
}

TEST_F(RawImageTest, EveryRendererGetsItsOwnTexture) {
    raw->SetImage(Quadrants());
    ExpectColour(Frame(), LEFT, TOP, RED);
    auto other = HeadlessTarget::Create(W, H);
    ASSERT_TRUE(other);
    render.Render(other->GetPainter());
    PixelImage pixels;
    ASSERT_TRUE(other->ReadPixels(pixels));
    ExpectColour(pixels, LEFT, TOP, RED);
    ExpectColour(pixels, RIGHT, BOTTOM, WHITE);
    EXPECT_EQ(other->GetPainter().ImageUploads(), 1u);
    EXPECT_EQ(Uploads(), 1u);
}

TEST_F(RawImageTest, NothingIsDrawnWithoutPixels) {
    const struct {
        const char* name;
        std::shared_ptr<PixelImage> image;
    } cases[] = {
        {"no image", nullptr},
        {"empty image", std::make_shared<PixelImage>()},
        {"fewer pixels than its size", [] {
             auto image = Plain(4, 4, WHITE);
             image->rgba.resize(8);
             return image;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        raw->SetImage(c.image);
        EXPECT_FALSE(Lit(Frame(), 96, 54));
    }
}
