/*
 * Turns an Icon value into a list of vector shapes. IconShapes is the way in: it picks one of the
 * small builders, which makes a fresh list on every call, so no state is shared between icons.
 * List order is drawing order, later shapes covering earlier ones, and this matters wherever a
 * coloured detail lies on a white part, as with the camera's lens, the play triangle and the
 * shield's tick.
 */
#include "art/Icons.h"

#include <cmath>

#include "art/Palette.h"

namespace thumpyard {

using engine::Shape;
using engine::Vector2;

namespace {

constexpr engine::Color W = palette::WHITE;

// The handle runs at 45 degrees and the head starts out lying flat, so turning it by -45 sets it
// square to the handle. The turn changes the shape itself and must come before the head is copied
// into the list.
std::vector<Shape> Hammer() {
    Shape head = Shape::RoundedRect({0.62f, 0.62f}, {0.5f, 0.28f}, 0.07f, W);
    head.Rotated(-45);  // across the handle
    return {Shape::Line({0.26f, 0.26f}, {0.62f, 0.62f}, 0.11f, W.WithAlpha(0.92f)), head};
}

// Two triangles overlap between y 0.46 and 0.56; the flat edges that stick out of that band make
// the bolt's two steps.
std::vector<Shape> Bolt() {
    return {Shape::Polygon({{0.58f, 0.88f}, {0.28f, 0.46f}, {0.6f, 0.46f}}, W),
            Shape::Polygon({{0.4f, 0.56f}, {0.72f, 0.56f}, {0.42f, 0.12f}}, W)};
}

std::vector<Shape> Star() {
    std::vector<Shape> s;
    const Vector2 c{0.5f, 0.48f};
    // Polar to unit-square coordinates, with 0 degrees pointing straight up: at(0.36, 0) is the
    // top tip, (0.5, 0.84).
    auto at = [c](float r, float degrees) {
        const float a = (90.0f + degrees) * engine::DEG2RAD;
        return Vector2{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    };
    std::vector<Vector2> core;
    for (int i = 0; i < 5; ++i) {
        const float a = 72.0f * static_cast<float>(i);
        s.push_back(Shape::Polygon({at(0.36f, a), at(0.15f, a + 36), at(0.15f, a - 36)}, W));
        // The core's corners share the angles of the points' bases but lie at 0.155 instead of
        // 0.15, so the pieces overlap slightly and no seam shows between them.
        core.push_back(at(0.155f, a + 36));
    }
    s.push_back(Shape::Polygon(core, W));
    return s;
}

std::vector<Shape> Share() {
    return {Shape::Line({0.33f, 0.5f}, {0.66f, 0.7f}, 0.06f, W), Shape::Line({0.33f, 0.5f}, {0.66f, 0.3f}, 0.06f, W),
            Shape::Circle({0.33f, 0.5f}, 0.1f, W), Shape::Circle({0.66f, 0.7f}, 0.1f, W),
            Shape::Circle({0.66f, 0.3f}, 0.1f, W)};
}

// The cup covers the inner halves of the two rings, leaving them as handles. The stem, y 0.32 to
// 0.48, runs into the cup's bottom at 0.46 and stands on the base's top at 0.32.
std::vector<Shape> Trophy() {
    return {Shape::Ring({0.32f, 0.62f}, 0.1f, 0.05f, W), Shape::Ring({0.68f, 0.62f}, 0.1f, 0.05f, W),
            Shape::RoundedRect({0.5f, 0.62f}, {0.38f, 0.32f}, 0.1f, W),
            Shape::RoundedRect({0.5f, 0.4f}, {0.1f, 0.16f}, 0.02f, W),
            Shape::RoundedRect({0.5f, 0.28f}, {0.34f, 0.08f}, 0.03f, W)};
}

std::vector<Shape> Cross() {
    return {Shape::Line({0.32f, 0.32f}, {0.68f, 0.68f}, 0.1f, W), Shape::Line({0.32f, 0.68f}, {0.68f, 0.32f}, 0.1f, W)};
}

std::vector<Shape> Arrow(bool right) {
    // The left arrow mirrors the right one about x = 0.5: 0.68 becomes 0.32 and 0.38 becomes 0.62.
    const float tip = right ? 0.68f : 0.32f, back = right ? 0.38f : 0.62f;
    return {Shape::Polygon({{tip, 0.5f}, {back, 0.74f}, {back, 0.26f}}, W)};
}

std::vector<Shape> Camera() {
    return {Shape::RoundedRect({0.5f, 0.46f}, {0.6f, 0.4f}, 0.08f, W),
            Shape::RoundedRect({0.5f, 0.68f}, {0.22f, 0.1f}, 0.03f, W),
            Shape::Circle({0.5f, 0.46f}, 0.13f, palette::INK), Shape::Circle({0.5f, 0.46f}, 0.08f, W)};
}

std::vector<Shape> Padlock() {
    return {Shape::Ring({0.5f, 0.6f}, 0.16f, 0.06f, W), Shape::RoundedRect({0.5f, 0.42f}, {0.46f, 0.34f}, 0.06f, W)};
}

std::vector<Shape> PlayTriangle() {
    return {Shape::RoundedRect({0.5f, 0.5f}, {0.6f, 0.42f}, 0.12f, W),
            Shape::Polygon({{0.6f, 0.5f}, {0.44f, 0.6f}, {0.44f, 0.4f}}, palette::RED)};
}

// The clear fill leaves just the outline of the square, so the background shows between the frame
// and the ring.
std::vector<Shape> Instagram() {
    return {Shape::RoundedRect({0.5f, 0.5f}, {0.54f, 0.54f}, 0.16f, palette::CLEAR).WithOutline(W, 0.06f),
            Shape::Ring({0.5f, 0.5f}, 0.12f, 0.055f, W), Shape::Circle({0.66f, 0.66f}, 0.035f, W)};
}

// A little bird in flight, facing right: its body, raised wing, tail, head and beak.
std::vector<Shape> Bird() {
    Shape body = Shape::Ellipse({0.47f, 0.44f}, {0.23f, 0.15f}, W);
    body.Rotated(18);
    // The eye must stay last, or the white head would cover it.
    return {body,
            Shape::Polygon({{0.34f, 0.46f}, {0.56f, 0.5f}, {0.2f, 0.76f}}, W),
            Shape::Polygon({{0.3f, 0.4f}, {0.12f, 0.5f}, {0.17f, 0.32f}}, W),
            Shape::Circle({0.66f, 0.58f}, 0.11f, W),
            Shape::Polygon({{0.74f, 0.64f}, {0.88f, 0.6f}, {0.75f, 0.55f}}, W),
            Shape::Circle({0.68f, 0.61f}, 0.025f, palette::TWITTER)};
}

std::vector<Shape> JoystickRing() { return {Shape::Ring({0.5f, 0.5f}, 0.47f, 0.03f, W)}; }

std::vector<Shape> EquippedFrame() {
    return {Shape::RoundedRect({0.5f, 0.5f}, {0.985f, 0.99f}, 0.06f, palette::CLEAR).WithOutline(W, 0.012f)};
}

}  // namespace

// A speaker with sound waves or, when muted, a cross beside it.
std::vector<Shape> Speaker(bool muted) {
    std::vector<Shape> shapes = {Shape::RoundedRect({0.3f, 0.5f}, {0.14f, 0.22f}, 0.03f, W),
                                 Shape::Polygon({{0.3f, 0.39f}, {0.5f, 0.24f}, {0.5f, 0.76f}, {0.3f, 0.61f}}, W)};
    if (muted) {
        shapes.push_back(Shape::Line({0.6f, 0.4f}, {0.78f, 0.6f}, 0.065f, W));
        shapes.push_back(Shape::Line({0.6f, 0.6f}, {0.78f, 0.4f}, 0.065f, W));
        return shapes;
    }
    // Both waves are centred on the cone's mouth at x = 0.5, and a 90 degree arc starting at -45
    // keeps them even above and below the middle line.
    for (const float radius : {0.13f, 0.25f}) {
        Shape wave = Shape::Ring({0.5f, 0.5f}, radius, 0.055f, W);
        wave.arcStart = -45.0f;
        wave.arcDegrees = 90.0f;
        shapes.push_back(std::move(wave));
    }
    return shapes;
}

namespace {

// Two lobes and a point; the whole of it takes the image's tint.
std::vector<Shape> Heart() {
    // The polygon's side corners lie about 0.199 from the lobes' centres, just inside their radius
    // of 0.2, so the curves run into the straight sides without a step.
    return {Shape::Circle({0.34f, 0.62f}, 0.2f, W), Shape::Circle({0.66f, 0.62f}, 0.2f, W),
            Shape::Polygon({{0.15f, 0.56f}, {0.5f, 0.14f}, {0.85f, 0.56f}, {0.5f, 0.62f}}, W)};
}

std::vector<Shape> Shield() {
    return {Shape::Polygon({{0.5f, 0.86f}, {0.8f, 0.74f}, {0.76f, 0.38f}, {0.5f, 0.13f}, {0.24f, 0.38f}, {0.2f, 0.74f}},
                           W),
            Shape::Line({0.37f, 0.5f}, {0.47f, 0.4f}, 0.07f, palette::INK),
            Shape::Line({0.47f, 0.4f}, {0.65f, 0.62f}, 0.07f, palette::INK)};
}

}  // namespace

std::vector<Shape> IconShapes(Icon icon) {
    switch (icon) {
        case Icon::None: return {};
        case Icon::Hammer: return Hammer();
        case Icon::Bolt: return Bolt();
        case Icon::Star: return Star();
        case Icon::Share: return Share();
        case Icon::Trophy: return Trophy();
        case Icon::Cross: return Cross();
        case Icon::ArrowLeft: return Arrow(false);
        case Icon::ArrowRight: return Arrow(true);
        case Icon::Camera: return Camera();
        case Icon::Padlock: return Padlock();
        case Icon::PlayTriangle: return PlayTriangle();
        case Icon::Instagram: return Instagram();
        case Icon::Bird: return Bird();
        case Icon::JoystickRing: return JoystickRing();
        case Icon::EquippedFrame: return EquippedFrame();
        case Icon::Speaker: return Speaker(false);
        case Icon::SpeakerMuted: return Speaker(true);
        case Icon::Heart: return Heart();
        case Icon::Shield: return Shield();
        case Icon::Plus: return {Shape::Line({0.3f, 0.5f}, {0.7f, 0.5f}, 0.11f, W), Shape::Line({0.5f, 0.3f}, {0.5f, 0.7f}, 0.11f, W)};
        case Icon::Minus: return {Shape::Line({0.3f, 0.5f}, {0.7f, 0.5f}, 0.11f, W)};
    }
    // Reached only by a value that matches no case. Leaving out a default lets compilers warn when
    // a new Icon has no case here; without one it would draw nothing.
    return {};
}

}  // namespace thumpyard
