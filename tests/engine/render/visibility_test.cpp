#include <gtest/gtest.h>

#include "RenderFixture.h"

using namespace engine;

using Visibility = RenderFixture;

// Camera of half height 5 at the origin: at aspect 2 the view spans x -10..10, y -5..5.
TEST_F(Visibility, BoundsAgainstTheViewAtTheViewportAspect) {
    const struct {
        Vector2 viewport;
        Vector2 position;  // of a circle of radius 1
        bool visible;
    } cases[] = {
        {{200, 100}, {0, 0}, true},
        {{200, 100}, {10.9f, 0}, true},    // its left edge still inside
        {{200, 100}, {11.1f, 0}, false},   // just outside on the right
        {{200, 100}, {-11.1f, 0}, false},
        {{200, 100}, {0, 5.9f}, true},
        {{200, 100}, {0, -6.1f}, false},
        {{100, 100}, {5.9f, 0}, true},     // square viewport: x -5..5
        {{100, 100}, {6.1f, 0}, false},
        {{100, 200}, {0, 5.9f}, true},     // portrait keeps the height
        {{100, 200}, {3.6f, 0}, false},
    };
    for (const auto& c : cases) {
        system.SetViewportSize(static_cast<int>(c.viewport.x), static_cast<int>(c.viewport.y));
        SpriteRenderer& sprite = AddSprite(c.position, Shape::Circle({0, 0}, 1, Color::White()));
        Frame();
        EXPECT_EQ(sprite.IsVisible(), c.visible) << "at (" << c.position.x << ", " << c.position.y << ") in "
                                                 << c.viewport.x << "x" << c.viewport.y;
        sprite.GetObject().SetActive(false);
    }
}

TEST_F(Visibility, FollowsTheCameraAnyEnabledCameraAndTheRendererState) {
    system.SetViewportSize(200, 100);
    SpriteRenderer& sprite = AddSprite({15, 0}, Shape::Circle({0, 0}, 1, Color::White()));
    Frame();
    EXPECT_FALSE(sprite.IsVisible());

    camera.GetTransform().SetLocalPosition({5, 0, -10});
    Frame();
    EXPECT_TRUE(sprite.IsVisible()) << "the view moved with its camera";

    sprite.SetEnabled(false);
    EXPECT_FALSE(sprite.IsVisible()) << "disabling clears visibility at once";
    Frame();
    EXPECT_FALSE(sprite.IsVisible()) << "a disabled renderer is never visible";
    sprite.SetEnabled(true);

    camera.GetTransform().SetLocalPosition({0, 0, -10});
    Camera& second = scene.CreateObject("minimap").AddComponent<Camera>();
    second.GetTransform().SetLocalPosition({20, 0, 0});
    Frame();
    EXPECT_TRUE(sprite.IsVisible()) << "seen by the second camera";
    second.SetEnabled(false);
    Frame();
    EXPECT_FALSE(sprite.IsVisible()) << "a disabled camera sees nothing";
}

TEST_F(Visibility, MainCameraIsTheLowestDepthEnabledOne) {
    Camera& low = scene.CreateObject("low").AddComponent<Camera>();
    low.depth = -1;
    Camera& high = scene.CreateObject("high").AddComponent<Camera>();
    high.depth = 3;
    EXPECT_EQ(system.MainCamera(), &low);
    low.SetEnabled(false);
    EXPECT_EQ(system.MainCamera(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(system.MainCamera(), &high);
}

// Three overlapping squares drawn into a headless target: the pixel in the middle shows the
// one drawn last.
TEST_F(Visibility, RenderDrawsBySortingOrderThenRegistrationThenTheOverlay) {
    auto target = HeadlessTarget::Create(64, 64);
    ASSERT_TRUE(target);
    const Color colours[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    const struct {
        int orders[3];
        int onTop;
    } cases[] = {
        {{0, 0, 0}, 2},  // same order: the last registered
        {{2, 0, 1}, 0},
        {{0, 5, -1}, 1},
        {{1, 1, 0}, 1},
    };
    for (const auto& c : cases) {
        std::vector<SpriteRenderer*> sprites;
        for (int i = 0; i < 3; ++i)
            sprites.push_back(&AddSprite({0, 0}, Shape::RoundedRect({0, 0}, {4, 4}, 0, colours[i]), c.orders[i]));
        Frame();
        system.Render(target->GetPainter());
        PixelImage image;
        ASSERT_TRUE(target->ReadPixels(image));
        const Rgba8 centre = image.At(32, 32);
        const Color& expected = colours[c.onTop];
        EXPECT_EQ(centre.r, expected.r * 255);
        EXPECT_EQ(centre.g, expected.g * 255);
        EXPECT_EQ(centre.b, expected.b * 255);
        EXPECT_EQ(image.At(2, 2).r, 0) << "background outside the squares";
        for (SpriteRenderer* s : sprites) s->GetObject().SetActive(false);
    }

    const EventToken overlay = system.onOverlay.Add([](Painter& p) {
        p.DrawShape(Shape::RoundedRect({32, 32}, {10, 10}, 0, Color::White()), Affine2{}, Color::White());
    });
    AddSprite({0, 0}, Shape::RoundedRect({0, 0}, {4, 4}, 0, colours[0]), 100);
    Frame();
    system.Render(target->GetPainter());
    PixelImage image;
    ASSERT_TRUE(target->ReadPixels(image));
    EXPECT_EQ(image.At(32, 32).g, 255) << "the overlay is drawn over the world, in pixels";
    system.onOverlay.Remove(overlay);
}

// The test settles most renderers by a box around their bounds; crossing the view's edge in
// steps far finer than that box, a turned and scaled sprite is seen exactly when its bounds
// overlap the view, on every step, moving or standing.
TEST_F(Visibility, ASpriteCrossingTheEdgeIsSeenExactlyWhenItsBoundsOverlapTheView) {
    system.SetViewportSize(200, 100);
    const Rect view = camera.ViewRect(system.Aspect());
    // Drawn well off its object's origin, so that the box around it is wide.
    SpriteRenderer& sprite = AddSprite({0, 0}, Shape::RoundedRect({2.5f, 0.4f}, {1.0f, 0.5f}, 0.1f, Color::White()));
    Transform& t = sprite.GetTransform();
    t.SetLocalRotation(33.0f);
    t.SetLocalScale({1.7f, 0.6f, 1.0f});
    const float leftOfCentre = sprite.WorldBounds().x;  // placed at the origin
    int seen = 0, unseen = 0;
    for (int step = -400; step <= 400; ++step) {
        // The bounds' left edge goes across the view's right edge.
        const float x = view.x + view.width - leftOfCentre + 0.001f * static_cast<float>(step);
        t.SetLocalPosition({x, 0.5f * static_cast<float>(step % 3), 0.0f});  // up and down a little
        Frame();
        if (step % 2 == 0) Frame();  // standing for a frame too
        const bool overlaps = view.Overlaps(sprite.WorldBounds());
        ASSERT_EQ(sprite.IsVisible(), overlaps) << "at x " << x;
        (overlaps ? seen : unseen) += 1;
    }
    EXPECT_GT(seen, 0);
    EXPECT_GT(unseen, 0);
}

TEST_F(Visibility, ARendererThatDoesNotTrackVisibilityIsLeftOutOfTheTest) {
    system.SetViewportSize(200, 100);
    SpriteRenderer& decoration = AddSprite({0, 0}, Shape::Circle({0, 0}, 1, Color::White()));
    SpriteRenderer& tracked = AddSprite({0, 0}, Shape::Circle({0, 0}, 1, Color::White()));
    decoration.tracksVisibility = false;
    Frame();
    EXPECT_FALSE(decoration.IsVisible()) << "in full view, but nothing asks";
    EXPECT_TRUE(tracked.IsVisible());
    decoration.tracksVisibility = true;
    Frame();
    EXPECT_TRUE(decoration.IsVisible()) << "tracked from the next pass on";
}
