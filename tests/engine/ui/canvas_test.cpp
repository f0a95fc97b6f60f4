#include "UIFixture.h"

using namespace engine;

// 16:9 and wider: the reference screen fills the height. Narrower windows keep the canvas
// at least 1320 units wide and grow it taller, so that a portrait window's UI is not the
// width of a 1920-unit screen shrunk into it.
TEST_F(UIFixture, CanvasFitsTheReferenceScreenAndGrowsAlongTheSpareAxis) {
    const struct {
        Vector2 viewport;
        float scale;
        Vector2 size;
    } cases[] = {
        {{1920, 1080}, 1.0f, {1920, 1080}},
        {{1280, 720}, 2.0f / 3.0f, {1920, 1080}},
        {{2560, 1080}, 1.0f, {2560, 1080}},
        {{1584, 1080}, 1.0f, {1584, 1080}},  // narrower than 16:9, still no narrower than 1320 units
        {{1320, 1080}, 1.0f, {1320, 1080}},
        // Narrower still: the width decides and the canvas grows taller.
        {{1080, 1080}, 1080.0f / 1320.0f, {1320, 1320}},
        {{800, 600}, 600.0f / 1080.0f, {1440, 1080}},  // 4:3: the height decides again
        {{720, 1280}, 720.0f / 1320.0f, {1320, 1280 * 1320.0f / 720.0f}},
    };
    for (const auto& c : cases) {
        render.SetViewportSize(static_cast<int>(c.viewport.x), static_cast<int>(c.viewport.y));
        scene.Step(1.0f / 60.0f);
        SCOPED_TRACE(c.viewport.x);
        EXPECT_EQ(canvas.ViewportPixels(), c.viewport);
        EXPECT_FLOAT_EQ(canvas.Scale(), c.scale);
        EXPECT_FLOAT_EQ(canvas.Size().x, c.size.x);
        EXPECT_FLOAT_EQ(canvas.Size().y, c.size.y);
        const Rect safe = canvas.SafeArea();
        EXPECT_FLOAT_EQ(safe.width, c.size.x);
        EXPECT_FLOAT_EQ(safe.height, c.size.y);
        // The reference screen, in pixels, is centred (in a narrow window its sides overhang).
        const Rect box = Canvas::ReferenceInPixels(c.viewport);
        EXPECT_FLOAT_EQ(box.width, Canvas::REFERENCE_WIDTH * c.scale);
        EXPECT_FLOAT_EQ(box.x * 2 + box.width, c.viewport.x);
        EXPECT_FLOAT_EQ(box.y * 2 + box.height, c.viewport.y);
    }
}

TEST_F(UIFixture, PixelsMapToCanvasUnitsWithYUp) {
    canvas.SetViewportPixels({1280, 720});
    const struct {
        Vector2 pixel;
        Vector2 canvasPoint;
    } cases[] = {
        {{0, 0}, {0, 1080}},
        {{1280, 720}, {1920, 0}},
        {{640, 360}, {960, 540}},
        {{128, 648}, {192, 108}},
    };
    for (const auto& c : cases) {
        const Vector2 p = canvas.PixelToCanvas(c.pixel);
        EXPECT_NEAR(p.x, c.canvasPoint.x, 1e-3f) << c.pixel.x << "," << c.pixel.y;
        EXPECT_NEAR(p.y, c.canvasPoint.y, 1e-3f) << c.pixel.x << "," << c.pixel.y;
        const Vector2 back = canvas.CanvasToPixel(c.canvasPoint);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
    }
}

TEST_F(UIFixture, StretchedRectsTakeTheWidthWhileFixedSizesKeepTheirUnits) {
    RectTransform& bar = AddRect(root);
    Stretch(bar);
    RectTransform& badge = AddRect(root, {100, 100});
    render.SetViewportSize(2560, 1080);
    scene.Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(bar.WorldRect().width, 2560.0f);
    EXPECT_FLOAT_EQ(badge.WorldRect().width, 100.0f);
    EXPECT_FLOAT_EQ(badge.WorldRect().x, 1230.0f);
}

TEST_F(UIFixture, InvalidViewportSizesAreIgnored) {
    canvas.SetViewportPixels({1280, 720});
    canvas.SetViewportPixels({0, 720});
    canvas.SetViewportPixels({1280, -1});
    EXPECT_EQ(canvas.ViewportPixels(), (Vector2{1280, 720}));
}
