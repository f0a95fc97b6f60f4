/*
 * Renders a few coloured images and reads pixels back to check drawing order and which graphics
 * are skipped, then checks that drawing leaves the painter's transform as it was. One canvas unit
 * is a tenth of a pixel here, so a 400 unit square is 40 pixels wide, x 76..116 when centred.
 */
#include "UIFixture.h"

using namespace engine;

namespace {
constexpr int W = 192, H = 108;
const Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1};

// Returns 0 for red, 1 for green, 2 for blue, and -1 for anything else, blended or dark pixels
// included.
int Dominant(const PixelImage& image, int x, int y) {
    const Rgba8 p = image.At(x, y);
    if (p.r > 200 && p.g < 50 && p.b < 50) return 0;
    if (p.g > 200 && p.r < 50 && p.b < 50) return 1;
    if (p.b > 200 && p.r < 50 && p.g < 50) return 2;
    return -1;
}
}  // namespace

TEST_F(UIFixture, ChildrenDrawOverParentsAndLaterSiblingsOverEarlierOnes) {
    Image& back = AddImage(root, {}, RED);
    Stretch(*back.GetComponent<RectTransform>());
    AddImage(back.GetObject(), {400, 400}, GREEN);
    Image& later = AddImage(back.GetObject(), {400, 400}, BLUE);
    later.GetComponent<RectTransform>()->anchoredPosition = {300, 0};

    const PixelImage pixels = Render(W, H);
    ASSERT_EQ(pixels.width, W);
    // The green square spans x 76..116 px, the blue one 106..146.
    EXPECT_EQ(Dominant(pixels, 10, 10), 0) << "parent";
    EXPECT_EQ(Dominant(pixels, 90, 54), 1) << "first child over the parent";
    // x 111 lies in the overlap, 106..116, so only the drawing order decides its colour.
    EXPECT_EQ(Dominant(pixels, 111, 54), 2) << "second child over the first";
    EXPECT_EQ(Dominant(pixels, 130, 54), 2);
}

TEST_F(UIFixture, OnlyActiveAndEnabledGraphicsDraw) {
    Image& hidden = AddImage(root, {2000, 2000}, RED);
    hidden.GetObject().SetActive(false);
    Image& disabled = AddImage(root, {2000, 2000}, GREEN);
    disabled.SetEnabled(false);
    AddImage(root, {400, 400}, BLUE);

    PixelImage pixels = Render(W, H);
    ASSERT_EQ(pixels.width, W);
    EXPECT_EQ(Dominant(pixels, 96, 54), 2);
    // The two skipped images are larger than the canvas and would light this corner. The centre
    // alone would prove little, as the blue square is drawn last and would cover them there.
    EXPECT_FALSE(Lit(pixels, 10, 10));

    root.SetActive(false);
    pixels = Render(W, H);
    EXPECT_FALSE(Lit(pixels, 96, 54)) << "an inactive canvas draws nothing";
}

TEST_F(UIFixture, DrawingRestoresThePaintersTransform) {
    AddImage(root, {400, 400}, RED);
    auto target = HeadlessTarget::Create(W, H);
    ASSERT_TRUE(target);
    Painter& painter = target->GetPainter();
    // Moved, turned and scaled, so that a reset to the identity can't pass for a restore.
    const Affine2 before = Affine2::TRS({3, 4}, 30.0f, {2, 2});
    painter.SetTransform(before);
    ui.Draw(painter, target->Size());
    const Affine2 after = painter.GetTransform();
    EXPECT_EQ((Vector2{after.a, after.tx}), (Vector2{before.a, before.tx}));
    EXPECT_EQ((Vector2{after.d, after.ty}), (Vector2{before.d, before.ty}));
}
