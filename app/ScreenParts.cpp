/*
 * Makes the small pieces that the screen layouts are assembled from. Most helpers create one child
 * with Box or Stretch, add a component or a kit widget to it, and return a reference so that the
 * caller can adjust it further. The icons are plain lists of shapes in a unit square, rebuilt on
 * each call and mostly white, so that they show on a coloured button.
 */
#include "app/ScreenParts.h"

#include <cmath>

#include "art/Art.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "screens/Panel.h"
#include "screens/SetPanelBounds.h"

namespace thumpyard::layout {

// Does nothing for a panel that already has a RectTransform, so a repeated call neither resets its
// rect nor adds a second SetPanelBounds.
void MakePanelRoot(Panel& panel) {
    Object& o = panel.GetObject();
    if (o.GetComponent<engine::RectTransform>()) return;
    auto& rt = o.AddComponent<engine::RectTransform>();
    // Anchors in opposite corners with a zero sizeDelta make the rect exactly as large as its
    // parent, whatever the window's size.
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    o.AddComponent<SetPanelBounds>();
}

// `alpha` replaces the opacity of the palette's scrim colour; the layouts use 0.35 on the first
// menu and up to 0.6 behind the tutorial.
void Scrim(const Kit& kit, Object& panel, float alpha) {
    ui::Plate(Stretch(kit, panel, "scrim"), pal::SCRIM.WithAlpha(alpha), 0.0f);
}

// `y` is the distance down from the top edge, so it is negated for the y-up canvas. The box and
// the last style value grow with the font: size 170 gives a box 238 high and a value of 11.9.
engine::Text& Title(const Kit& kit, Object& parent, const std::string& text, float y, float size) {
    Object& o = Box(kit, parent, "title", {0.5f, 1.0f}, {0, -y}, {1600, size * 1.4f});
    return Label(kit, o, text, {size, pal::GOLD, 1, true, size * 0.07f});
}

Object& RoundButton(const Kit& kit, Object& parent, const char* name, Vector2 anchor, Vector2 offset, Color color,
                    std::vector<Shape> icon, std::function<void()> onClick, bool active,
                    Vector2 size) {
    // `active` goes to Box, so a hidden button is created inactive and is not switched off
    // afterwards. The name and position belong to this object, which is also what the caller gets
    // back.
    Object& o = Box(kit, parent, name, anchor, offset, size, active);
    ui::MakeRoundButton(kit, o, color, std::move(icon), std::move(onClick));
    return o;
}

Object& LetterButton(const Kit& kit, Object& parent, const char* name, Vector2 anchor, Vector2 offset, Color color,
                     const char* letter, std::function<void()> onClick, bool active) {
    Object& o = Box(kit, parent, name, anchor, offset, ROUND_BUTTON, active);
    // Passes no icon shapes; the letter is a label stretched over the whole button. The size is
    // always ROUND_BUTTON.
    ui::MakeRoundButton(kit, o, color, {}, std::move(onClick));
    Label(kit, Stretch(kit, o, "letter"), letter, {64, Color::White(), 1, true, 0.0f});
    return o;
}

engine::SkeletonGraphic& Figure(const Kit& kit, Object& parent, const char* name, Vector2 anchor, Vector2 offset,
                                Vector2 size, float unitsTall) {
    Object& o = Box(kit, parent, name, anchor, offset, size);
    auto& figure = o.AddComponent<engine::SkeletonGraphic>();
    // The skeleton goes in before State() is asked to play "body_idle", which is one of its
    // animations.
    figure.SetData(art::FighterSkeleton());
    // A larger value draws a smaller fighter: 220 canvas units over 4.2 is about 52 per skeleton
    // unit, while the skins button's 120 over 3.2 is 37.5.
    figure.unitsPerHeight = unitsTall;
    figure.raycastTarget = false;
    figure.State().SetAnimation(0, "body_idle", true);
    return figure;
}

// ---- Icons ----


std::vector<Shape> HammerIcon() {
    const Color w = Color::White();
    // The head is centred on (0.62, 0.62), the same point where the handle's line ends; move one
    // and the other must follow.
    Shape head = Shape::RoundedRect({0.62f, 0.62f}, {0.5f, 0.28f}, 0.07f, w);
    head.Rotated(-45);  // across the handle
    return {Shape::Line({0.26f, 0.26f}, {0.62f, 0.62f}, 0.11f, w.WithAlpha(0.92f)), head};
}

// Two triangles, one pointing up and one down, overlap between y = 0.46 and 0.56, and that shared
// band joins them into a zigzag.
std::vector<Shape> BoltIcon() {
    const Color w = Color::White();
    return {Shape::Polygon({{0.58f, 0.88f}, {0.28f, 0.46f}, {0.6f, 0.46f}}, w),
            Shape::Polygon({{0.4f, 0.56f}, {0.72f, 0.56f}, {0.42f, 0.12f}}, w)};
}

std::vector<Shape> StarIcon() {
    std::vector<Shape> s;
    const Vector2 c{0.5f, 0.48f};
    // Degrees count counter-clockwise from straight up, so at(0.36, 0) is the top tip at (0.5,
    // 0.84).
    auto at = [c](float r, float degrees) {
        const float a = (90.0f + degrees) * engine::DEG2RAD;
        return Vector2{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    };
    std::vector<Vector2> core;
    // A star is not convex, so it is built from five triangles and a pentagon. For i = 1 the tip
    // is at 72 degrees and its notches at 108 and 36. The pentagon's corners lie at 0.155, just
    // outside the notches at 0.15, so the pieces overlap and no seam shows.
    for (int i = 0; i < 5; ++i) {
        const float a = 72.0f * static_cast<float>(i);
        s.push_back(Shape::Polygon({at(0.36f, a), at(0.15f, a + 36), at(0.15f, a - 36)}, Color::White()));
        core.push_back(at(0.155f, a + 36));
    }
    s.push_back(Shape::Polygon(core, Color::White()));
    return s;
}

std::vector<Shape> ShareIcon() {
    const Color w = Color::White();
    return {Shape::Line({0.33f, 0.5f}, {0.66f, 0.7f}, 0.06f, w), Shape::Line({0.33f, 0.5f}, {0.66f, 0.3f}, 0.06f, w),
            Shape::Circle({0.33f, 0.5f}, 0.1f, w), Shape::Circle({0.66f, 0.7f}, 0.1f, w),
            Shape::Circle({0.66f, 0.3f}, 0.1f, w)};
}

// The rings are centred at x = 0.32 and 0.68, just inside the edges of the cup at 0.31 and 0.69,
// so only their outer halves stand out as handles.
std::vector<Shape> TrophyIcon() {
    const Color w = Color::White();
    return {Shape::Ring({0.32f, 0.62f}, 0.1f, 0.05f, w), Shape::Ring({0.68f, 0.62f}, 0.1f, 0.05f, w),
            Shape::RoundedRect({0.5f, 0.62f}, {0.38f, 0.32f}, 0.1f, w),
            Shape::RoundedRect({0.5f, 0.4f}, {0.1f, 0.16f}, 0.02f, w),
            Shape::RoundedRect({0.5f, 0.28f}, {0.34f, 0.08f}, 0.03f, w)};
}

std::vector<Shape> CrossIcon() {
    const Color w = Color::White();
    return {Shape::Line({0.32f, 0.32f}, {0.68f, 0.68f}, 0.1f, w), Shape::Line({0.32f, 0.68f}, {0.68f, 0.32f}, 0.1f, w)};
}

// The two directions are mirror images about x = 0.5: the tip moves between 0.68 and 0.32, the
// back between 0.38 and 0.62.
std::vector<Shape> ArrowIcon(bool right) {
    const float tip = right ? 0.68f : 0.32f, back = right ? 0.38f : 0.62f;
    return {Shape::Polygon({{tip, 0.5f}, {back, 0.74f}, {back, 0.26f}}, Color::White())};
}

// The order matters: the dark disc must come after the white body and before the smaller white
// disc, or the lens would vanish.
std::vector<Shape> CameraIcon() {
    const Color w = Color::White();
    return {Shape::RoundedRect({0.5f, 0.46f}, {0.6f, 0.4f}, 0.08f, w),
            Shape::RoundedRect({0.5f, 0.68f}, {0.22f, 0.1f}, 0.03f, w),
            Shape::Circle({0.5f, 0.46f}, 0.13f, pal::INK), Shape::Circle({0.5f, 0.46f}, 0.08f, w)};
}

// The body reaches from y = 0.25 to 0.59 and hides the lower half of the ring centred at 0.6,
// which leaves the shackle.
std::vector<Shape> PadlockIcon(Color c) {
    return {Shape::Ring({0.5f, 0.6f}, 0.16f, 0.06f, c), Shape::RoundedRect({0.5f, 0.42f}, {0.46f, 0.34f}, 0.06f, c)};
}

// The triangle has the same red as the button that the dead panel puts this icon on, so it looks
// cut out of the white plate.
std::vector<Shape> PlayTriangleIcon() {
    return {Shape::RoundedRect({0.5f, 0.5f}, {0.6f, 0.42f}, 0.12f, Color::White()),
            Shape::Polygon({{0.6f, 0.5f}, {0.44f, 0.6f}, {0.44f, 0.4f}}, pal::RED)};
}

std::vector<Shape> InstagramIcon() {
    const Color w = Color::White();
    return {Shape::RoundedRect({0.5f, 0.5f}, {0.54f, 0.54f}, 0.16f, Color::Clear()).WithOutline(w, 0.06f),
            Shape::Ring({0.5f, 0.5f}, 0.12f, 0.055f, w), Shape::Circle({0.66f, 0.66f}, 0.035f, w)};
}

}  // namespace thumpyard::layout
