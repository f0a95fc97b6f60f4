/*
 * Checks the rectangle that encloses a shape, first in the shape's own space and then in the
 * world. A table of shapes goes through Shape::Bounds, and ExpectRect compares each result side by
 * side with a rectangle worked out by hand. The second test puts two circles on a turned child of
 * a scaled parent, so WorldBounds has to apply both transforms and then join the circles into one
 * rectangle.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Shape.h"

using namespace engine;

namespace {

// Turns leave rounding errors, so each side may differ by 1e-4. The name in what is printed on
// failure, because all table rows fail on the same source lines.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    constexpr float EPS = 1e-4f;
    EXPECT_NEAR(actual.x, expected.x, EPS) << what;
    EXPECT_NEAR(actual.y, expected.y, EPS) << what;
    EXPECT_NEAR(actual.width, expected.width, EPS) << what;
    EXPECT_NEAR(actual.height, expected.height, EPS) << what;
}

// An outline lies half inside and half outside the edge: width 0.2 on a circle of radius 1 reaches
// 1.1, which makes the box 2.2 wide.
Shape Outlined(Shape s, float width) { return s.WithOutline(Color::Black(), width); }

}  // namespace

TEST(ShapeBounds, EveryKindIncludesItsRotationAndHalfItsOutline) {
    // The radius runs to the middle of the band, so radius 2 with thickness 0.5 reaches 2.25. The
    // 90 degree arc is expected to keep this full box.
    Shape arc = Shape::Ring({0, 0}, 2.0f, 0.5f, Color::White());
    arc.arcDegrees = 90.0f;
    const struct {
        const char* name;
        Shape shape;
        Rect expected;
    } cases[] = {
        {"circle", Shape::Circle({1, 2}, 0.5f, Color::White()), {0.5f, 1.5f, 1, 1}},
        {"circle outlined", Outlined(Shape::Circle({0, 0}, 1, Color::White()), 0.2f), {-1.1f, -1.1f, 2.2f, 2.2f}},
        {"outline without colour adds nothing", Shape::Circle({0, 0}, 1, Color::White()).WithOutline(Color::Clear(), 1),
         {-1, -1, 2, 2}},
        {"ellipse", Shape::Ellipse({0, 0}, {2, 1}, Color::White()), {-2, -1, 4, 2}},
        {"ellipse quarter turn", Shape::Ellipse({0, 0}, {2, 1}, Color::White()).Rotated(90), {-1, -2, 2, 4}},
        {"rounded rect", Shape::RoundedRect({1, 0}, {4, 2}, 0.5f, Color::White()), {-1, -1, 4, 2}},
        // A 45 degree turn of a 2x2 box reaches sqrt(2) from the centre; a corner radius of 1
        // makes it a circle of radius 1.
        {"square at 45", Shape::RoundedRect({0, 0}, {2, 2}, 0, Color::White()).Rotated(45),
         {-1.41421f, -1.41421f, 2.82843f, 2.82843f}},
        {"round square at 45", Shape::RoundedRect({0, 0}, {2, 2}, 1, Color::White()).Rotated(45), {-1, -1, 2, 2}},
        {"polygon offset by centre", [] {
             // The points span 0..2 by 0..3 and the centre moves them by (1, 1), giving x 1..3 and
             // y 1..4.
             Shape s = Shape::Polygon({{0, 0}, {2, 0}, {0, 3}}, Color::White());
             s.center = {1, 1};
             return s;
         }(),
         {1, 1, 2, 3}},
        {"polygon rotated", Shape::Polygon({{1, 0}, {2, 0}, {2, 1}}, Color::White()).Rotated(90), {-1, 1, 1, 1}},
        {"line with caps", Shape::Line({0, 0}, {4, 0}, 1, Color::White()), {-0.5f, -0.5f, 5, 1}},
        {"ring", Shape::Ring({0, 0}, 2, 0.5f, Color::White()), {-2.25f, -2.25f, 4.5f, 4.5f}},
        {"arc keeps the circle", arc, {-2.25f, -2.25f, 4.5f, 4.5f}},
        {"empty polygon is its centre", Shape::Polygon({}, Color::White()), {0, 0, 0, 0}},
    };
    for (const auto& c : cases) ExpectRect(c.shape.Bounds(), c.expected, c.name);
}

using SpriteBounds = RenderFixture;

TEST_F(SpriteBounds, FollowWorldPositionRotationAndScale) {
    Object& parent = scene.CreateObject("parent");
    parent.transform.SetLocalPosition({10, 0, 0});
    parent.transform.SetLocalScale({2, 2, 1});
    Object& child = scene.CreateObject("child", &parent);
    child.transform.SetLocalRotation(90);
    auto& sprite = child.AddComponent<SpriteRenderer>();
    // The first circle covers x 8..12 and y 0..4, the second x 9..11 and y -3..-1, so together
    // they start at (8, -3) and measure 4 by 7.
    sprite.shapes = {Shape::Circle({1, 0}, 1, Color::White()), Shape::Circle({-1, 0}, 0.5f, Color::White())};
    // Local +x turns to world +y, every length doubles: circles at (10, 2) r 2 and (10, -2) r 1.
    ExpectRect(sprite.WorldBounds(), {8, -3, 4, 7}, "two rotated, scaled circles");
}
