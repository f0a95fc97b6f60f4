/*
 * Supplies the looks and motion of the worms and moles: shape lists for their layers, animator
 * controllers, effect skeletons and dirt particles. The controllers address nodes by path, such as
 * "head", "rim", "lip" and "dirt", with an empty path for the animated node itself, so the object
 * tree that uses them must carry those names. Controllers and skeletons are built on first use and
 * then shared as const data, so one change reaches all their users. The particle functions instead
 * add a new component to the given host at each call, and only the sand is started here.
 */
#include "art/CreatureArt.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "engine/anim/AnimationBuilder.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Object.h"

namespace thumpyard::art {

using engine::AnimationClip;
using engine::AnimatorController;
using engine::Color;
using engine::PoseTimeline;
using engine::Shape;
using engine::Vector2;

namespace {

using V = engine::Keyframe<Vector2>;
using F = engine::Keyframe<float>;
constexpr auto SMOOTH = engine::Interpolation::Smooth;

// Splits a 0xRRGGBB number into channels from 0 to 1: 0xFF8FB1 gives about 1.0, 0.56 and 0.69.
// Alpha is a separate argument and is not read from the number's top byte.
constexpr Color Rgb(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

constexpr Color WHITE{1, 1, 1, 1};
constexpr Color INK{0.12f, 0.10f, 0.14f, 1};
// Earth, from the dark inside of a hole to the light crumbs on top of a mound.
constexpr Color HOLE_DARK = Rgb(0x24140A);
constexpr Color SOIL_DARK = Rgb(0x5E3A1E);
constexpr Color SOIL = Rgb(0x8A5A34);
constexpr Color SOIL_LIGHT = Rgb(0xA8713F);
constexpr Color CRUMB = Rgb(0xC08A52);
// The worm.
constexpr Color WORM_PINK = Rgb(0xFF8FB1);
constexpr Color WORM_DARK = Rgb(0xC2527A);
constexpr Color WORM_BELLY = Rgb(0xFFC7D8);
// The mole: warm cartoon fur, a pink nose, cream claws, and a dark line around every part.
constexpr Color FUR = Rgb(0x9A6544);
constexpr Color FUR_DARK = Rgb(0x4A2A17);
constexpr Color FUR_LIGHT = Rgb(0xD39B70);
constexpr Color SNOUT = Rgb(0xF6CFAE);
constexpr Color NOSE = Rgb(0xFF7F9F);
constexpr Color NOSE_DARK = Rgb(0xC2506E);
constexpr Color CLAW = Rgb(0xFFF4E6);
constexpr Color WARNING_GOLD = Rgb(0xFFD23F);
constexpr Color WARNING_RED = Rgb(0xFF4F5E);

Shape Outlined(Shape s, Color outline, float width) { return s.WithOutline(outline, width); }

// The lower half of an elliptic ring: the near lip of a hole seen from above and in front.
Shape Crescent(Vector2 center, Vector2 outer, Vector2 inner, Color fill) {
    // The angle runs from 180 to 360 degrees, where the sine is negative, so only the lower half
    // is drawn. Each arc gets 17 points, 34 in all. The inner radii must stay below the outer ones
    // or the band turns inside out.
    constexpr int STEPS = 16;
    std::vector<Vector2> pts;
    pts.reserve(2 * (STEPS + 1));
    for (int i = 0; i <= STEPS; ++i) {
        const float a = engine::PI + engine::PI * static_cast<float>(i) / STEPS;
        pts.push_back({center.x + outer.x * std::cos(a), center.y + outer.y * std::sin(a)});
    }
    // The inner arc is walked backwards, so the outline goes out along one edge and returns along
    // the other. Walking it forwards would make the polygon cross itself.
    for (int i = STEPS; i >= 0; --i) {
        const float a = engine::PI + engine::PI * static_cast<float>(i) / STEPS;
        pts.push_back({center.x + inner.x * std::cos(a), center.y + inner.y * std::sin(a)});
    }
    return Shape::Polygon(std::move(pts), fill);
}

// An arc of a circle drawn as a stroke: smiles, eyelids.
Shape Arc(Vector2 center, float radius, float width, float startDegrees, float degrees, Color color) {
    // Angles are in degrees, counter-clockwise from +x. A start of 200 with a length of 140 ends
    // at 340 and is centred on 270, the bottom of the circle, which makes a smile.
    Shape s = Shape::Ring(center, radius, width, color);
    s.arcStart = startDegrees;
    s.arcDegrees = degrees;
    return s;
}

Shape Star(Vector2 c, float outer, float inner, int points, Color fill) {
    std::vector<Vector2> pts;
    pts.reserve(static_cast<size_t>(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        // The first tip points straight up. With 6 points there are 12 corners, 30 degrees apart,
        // alternating between the two radii. The count is a divisor, so it must be above zero.
        const float a = engine::PI / 2 + static_cast<float>(i) * engine::PI / static_cast<float>(points);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Shape::Polygon(std::move(pts), fill);
}

// A rough round clod of `radius` about `at`, for dirt that flies.
Shape Lump(float radius, Color fill, Vector2 at = {}) {
    // A fixed table instead of random draws: every clod has the same outline at whatever size. The
    // factors stay between 0.8 and 1, so no corner goes beyond `radius`. Nine entries put the
    // corners 40 degrees apart, and a longer table adds corners by itself.
    constexpr float BUMPS[] = {1.0f, 0.84f, 0.96f, 0.8f, 1.0f, 0.9f, 0.82f, 0.97f, 0.88f};
    constexpr int COUNT = static_cast<int>(std::size(BUMPS));
    std::vector<Vector2> pts;
    pts.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i) {
        const float a = 2.0f * engine::PI * static_cast<float>(i) / COUNT;
        pts.push_back(at + Vector2{std::cos(a), std::sin(a)} * (radius * BUMPS[i]));
    }
    return Shape::Polygon(std::move(pts), fill);
}

// A lump of earth with a lit top.
void AddClod(std::vector<Shape>& s, Vector2 at, float radius) {
    s.push_back(Shape::Circle(at, radius, SOIL_DARK));
    // The lit disc lies 0.28 of the radius from the centre and is 0.7 of it wide, so it reaches
    // 0.98 and stays inside the dark one, leaving a thin dark edge on its lit side.
    s.push_back(Shape::Circle({at.x - radius * 0.2f, at.y + radius * 0.2f}, radius * 0.7f, SOIL));
}

// There are only two keys, so this relies on the timeline holding its end values outside them:
// Fade(1, 0, 0.16f, 0.22f) stays at 1 until 0.16 s and at 0 after 0.22 s.
engine::Timeline<float> Fade(float from, float to, float start, float end) { return {{{start, from}, {end, to}}}; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Worms

std::vector<Shape> DigletHoleShapes() {
    // Shadow, soil and dark inside are stacked in that order. The soil ellipse has the same radii
    // as the outer edge of the rim's crescent, so the two must be resized together.
    std::vector<Shape> s{Shape::Ellipse({0.04f, -0.05f}, {0.5f, 0.24f}, {0, 0, 0, 0.16f}),
                         Shape::Ellipse({0, 0}, {0.44f, 0.21f}, SOIL_DARK),
                         Shape::Ellipse({0, 0.015f}, {0.33f, 0.14f}, HOLE_DARK)};
    AddClod(s, {-0.47f, 0.03f}, 0.07f);
    AddClod(s, {0.49f, -0.02f}, 0.06f);
    AddClod(s, {0.33f, 0.17f}, 0.045f);
    return s;
}

std::vector<Shape> DigletRimShapes() {
    // The crescent's inner edge dips to -0.1 while the dark inside reaches -0.125, so the lip laps
    // over the hole and no gap opens between them.
    return {Crescent({0, 0}, {0.44f, 0.21f}, {0.33f, 0.1f}, SOIL),
            Crescent({0, -0.02f}, {0.36f, 0.17f}, {0.3f, 0.11f}, SOIL_LIGHT.WithAlpha(0.7f))};
}

std::vector<Shape> DigletShapes() {
    // The body runs from y = -0.06 to 0.9, with the origin almost at its foot. Scaling the height
    // therefore pulls the worm down towards the hole and not towards its own middle.
    std::vector<Shape> s{Outlined(Shape::RoundedRect({0, 0.42f}, {0.46f, 0.96f}, 0.23f, WORM_PINK), WORM_DARK, 0.05f),
                         Shape::RoundedRect({0.02f, 0.3f}, {0.26f, 0.56f}, 0.13f, WORM_BELLY)};
    for (const float y : {0.1f, 0.22f, 0.34f}) s.push_back(Shape::Line({-0.1f, y}, {0.13f, y}, 0.028f, WORM_DARK.WithAlpha(0.45f)));
    s.push_back(Shape::Ellipse({-0.12f, 0.63f}, {0.045f, 0.12f}, WHITE.WithAlpha(0.55f)).Rotated(-12));
    // Eyes and cheeks are mirrored by `side`, but the offsets of pupil and glint are not, so both
    // eyes look the same way and catch the same light.
    for (const float side : {-1.0f, 1.0f}) {
        s.push_back(Outlined(Shape::Circle({0.1f * side, 0.68f}, 0.085f, WHITE), INK, 0.02f));
        s.push_back(Shape::Circle({0.1f * side + 0.012f, 0.665f}, 0.047f, INK));
        s.push_back(Shape::Circle({0.1f * side + 0.03f, 0.69f}, 0.018f, WHITE));
        s.push_back(Shape::Ellipse({0.175f * side, 0.56f}, {0.05f, 0.028f}, Rgb(0xFF5C8A, 0.6f)));
    }
    s.push_back(Arc({0, 0.58f}, 0.055f, 0.024f, 200, 140, INK));
    return s;
}

std::vector<Shape> DigletDirtShapes() {
    // The clods shrink with height, from 0.06 at the bottom to 0.03 at the top, so the highest
    // look the farthest thrown.
    std::vector<Shape> s;
    AddClod(s, {-0.34f, 0.22f}, 0.06f);
    AddClod(s, {0.37f, 0.28f}, 0.05f);
    AddClod(s, {-0.16f, 0.44f}, 0.04f);
    AddClod(s, {0.19f, 0.5f}, 0.045f);
    AddClod(s, {0.0f, 0.62f}, 0.03f);
    return s;
}

std::shared_ptr<const AnimatorController> DigletController() {
    // The lambda runs once, on the first call; C++ guards that initialisation when several threads
    // arrive together. Later calls return the same controller, so per-worm state does not belong
    // in it.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // Pops up in 0.32 s with a little overshoot, throwing clods; the hole opens first.
        auto in = std::make_shared<AnimationClip>("In", 0.4f);
        // The first key squeezes the worm to a tenth of its height, bringing its top from 0.9 down
        // to 0.09. The head is done at 0.32 s, but the clip lasts 0.4 s so that the clods can
        // finish. They spread and rise together: the top one goes from 0.62 * 0.5 = 0.31 to 0.62 *
        // 1.35 + 0.18, about 1.02.
        in->Pose("head", PoseTimeline::Scale({V{0, {0.6f, 0.1f}, SMOOTH}, V{0.12f, {0.88f, 1.2f}, SMOOTH},
                                              V{0.22f, {1.08f, 0.92f}, SMOOTH}, V{0.32f, {1, 1}}}))
            .Alpha("head", Fade(0, 1, 0, 0.06f))
            .Alpha("", Fade(0, 1, 0, 0.08f))
            .Alpha("rim", Fade(0, 1, 0, 0.08f))
            .Pose("dirt", PoseTimeline::Scale({V{0, {0.5f, 0.5f}}, V{0.4f, {1.35f, 1.35f}}}))
            .Pose("dirt", PoseTimeline::Translation({V{0, {0, 0}, SMOOTH}, V{0.4f, {0, 0.18f}}}))
            .Alpha("dirt", {{{0, 0}, {0.03f, 1}, {0.22f, 1}, {0.4f, 0}}});
        // Sways while up.
        auto up = std::make_shared<AnimationClip>("Up", 1.2f);
        // One full sway to each side fits the clip, with a single squash in the middle. Both
        // tracks end on their opening values, so repeating the clip shows no jump.
        up->Pose("head", PoseTimeline::Rotation({F{0, 0, SMOOTH}, F{0.3f, 6, SMOOTH}, F{0.9f, -6, SMOOTH}, F{1.2f, 0}}))
            .Pose("head", PoseTimeline::Scale({V{0, {1, 1}, SMOOTH}, V{0.6f, {1.04f, 0.96f}, SMOOTH}, V{1.2f, {1, 1}}}));
        // Ducks in 0.25 s, well before it moves on, and the hole closes behind it.
        auto out = std::make_shared<AnimationClip>("Out", 0.25f);
        // The head has faded out by 0.22 s, before the hole and rim vanish at 0.25 s; otherwise a
        // worm would be left standing on bare grass.
        out->Pose("head", PoseTimeline::Scale({V{0, {1, 1}, SMOOTH}, V{0.06f, {0.9f, 1.12f}, SMOOTH}, V{0.22f, {0.7f, 0.1f}}}))
            .Alpha("head", Fade(1, 0, 0.16f, 0.22f))
            .Alpha("", Fade(1, 0, 0.15f, 0.25f))
            .Alpha("rim", Fade(1, 0, 0.15f, 0.25f));
        auto fsm = std::make_shared<AnimatorController>();
        // Parameter and state share the name "Out" but are separate things: the trigger is what
        // callers set, the state is where it leads.
        fsm->AddTrigger("Out");
        fsm->AddState("In", in, false).AddState("Up", up).AddState("Out", out, false);
        // Leaving from any state lets the worm duck even while it is still popping up. No
        // transition leads from Out back to In, so a new appearance has to start the controller
        // over.
        fsm->AddAnyStateTransition("Out", {.conditions = {{"Out"}}});
        // No condition is given: reaching the end of the clip is what moves it on.
        fsm->AddTransition("In", "Up", {.exitTime = true});
        return fsm;
    }();
    return controller;
}

std::shared_ptr<const engine::SkeletonData> DigletHitEffectSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        // Drops and flash hang from the root, so their own scale multiplies the root's. A drop
        // 0.62 out starts at 0.62 * 0.5 * 0.7, about 0.22, and ends at 0.62 * 1.6 * 1.3, about
        // 1.29, outrunning the ring.
        d->AddBone("root", "");
        d->AddBone("drops", "root");
        d->AddBone("flash", "root");
        d->AddSlot("ring", "root");
        d->AddSlot("drops", "drops");
        d->AddSlot("flash", "flash");
        const char* skin = engine::SkeletonData::DEFAULT_SKIN.data();
        d->AddShape(skin, "ring", Shape::Ring({0, 0}, 0.5f, 0.12f, WHITE));
        for (int i = 0; i < 7; ++i) {
            // Seven drops with a 0.3 radian offset avoid lining up with the axes. The angle is in
            // radians for the sine and cosine, and is converted below because Rotated takes
            // degrees; it turns each drop's long axis outwards.
            const float a = static_cast<float>(i) * 2.0f * engine::PI / 7.0f + 0.3f;
            const Vector2 at{0.62f * std::cos(a), 0.62f * std::sin(a)};
            d->AddShape(skin, "drops", Shape::Ellipse(at, {0.11f, 0.07f}, Color{0.85f, 0.85f, 0.85f, 1}).Rotated(a * engine::RAD2DEG));
            d->AddShape(skin, "drops", Shape::Circle(at * 1.35f, 0.04f, WHITE));
        }
        d->AddShape(skin, "flash", Star({0, 0}, 0.42f, 0.16f, 6, WHITE));
        d->AddShape(skin, "flash", Shape::Circle({0, 0}, 0.16f, Color{1, 1, 1, 0.9f}));
        // The parts go out one after another: the flash at 0.2 s, the ring at 0.35 s and the drops
        // at 0.45 s, which is also the clip's length. The single clip has the same name as the
        // fighter's hit effect, so both can be played by one name.
        d->AddAnimation("animation", 0.45f)
            .Bone("root", PoseTimeline::Scale({V{0, {0.5f, 0.5f}, SMOOTH}, V{0.45f, {1.6f, 1.6f}}}))
            .Bone("drops", PoseTimeline::Scale({V{0, {0.7f, 0.7f}, SMOOTH}, V{0.45f, {1.3f, 1.3f}}}))
            .Bone("flash", PoseTimeline::Scale({V{0, {1.3f, 1.3f}, SMOOTH}, V{0.2f, {0.01f, 0.01f}}}))
            .Bone("flash", PoseTimeline::Rotation({F{0, 0}, F{0.2f, 40}}))
            .SlotColor("ring", engine::Timeline<Color>({{0, WHITE}, {0.15f, WHITE}, {0.35f, WHITE.WithAlpha(0)}}))
            .SlotColor("drops", engine::Timeline<Color>({{0, WHITE}, {0.3f, WHITE}, {0.45f, WHITE.WithAlpha(0)}}))
            .SlotColor("flash", engine::Timeline<Color>({{0, WHITE}, {0.2f, WHITE.WithAlpha(0)}}));
        return d;
    }();
    return data;
}

// ---------------------------------------------------------------------------------------------
// Moles

// A rough clod of earth, outlined, with a lit top.
void AddRoundClod(std::vector<Shape>& s, Vector2 at, float radius) {
    // Outline and highlight are fractions of the radius, so small clods keep the proportions of
    // large ones.
    s.push_back(Outlined(Lump(radius, SOIL, at), SOIL_DARK, radius * 0.3f));
    s.push_back(Shape::Circle({at.x - radius * 0.25f, at.y + radius * 0.25f}, radius * 0.4f, SOIL_LIGHT));
}

// The mole's pink nose and whiskered snout, and the two paws digging beside it, seen from
// above as it pushes forward (+y) under the lawn.
void AddDiggingSnout(std::vector<Shape>& s, Vector2 nose) {
    // Every part is placed relative to `nose`, so the whole group moves with that one point. The
    // paws come first because the snout and nose must cover them where they overlap.
    for (const float side : {-1.0f, 1.0f}) {
        const Vector2 paw{nose.x + 0.42f * side, nose.y - 0.16f};
        s.push_back(Outlined(Shape::Ellipse(paw, {0.2f, 0.16f}, SNOUT), FUR_DARK, 0.05f));
        for (int c = -1; c <= 1; ++c)
            s.push_back(Outlined(Shape::Ellipse({paw.x + 0.1f * static_cast<float>(c), paw.y + 0.16f}, {0.04f, 0.08f}, CLAW),
                                 FUR_DARK, 0.022f));
    }
    s.push_back(Outlined(Shape::Ellipse({nose.x, nose.y - 0.1f}, {0.28f, 0.22f}, SNOUT), FUR_DARK, 0.05f));
    // The lower whisker starts 0.09 below the upper one and ends 0.16 below it, since its offset
    // is multiplied by 1.8; this makes the pair fan out.
    for (const float side : {-1.0f, 1.0f})  // whiskers
        for (const float dy : {0.0f, -0.09f})
            s.push_back(Shape::Line({nose.x + 0.16f * side, nose.y - 0.08f + dy},
                                    {nose.x + 0.42f * side, nose.y - 0.02f + dy * 1.8f}, 0.022f, INK.WithAlpha(0.5f)));
    s.push_back(Outlined(Shape::Circle(nose, 0.13f, NOSE), NOSE_DARK, 0.035f));
    s.push_back(Shape::Circle({nose.x - 0.04f, nose.y + 0.04f}, 0.04f, WHITE.WithAlpha(0.75f)));
}

std::vector<Shape> MoleBurrowShapes() {
    // A round mound of fresh earth with the mole's back showing through its top, crumbs
    // around it, and the mole's snout and claws breaking out of its front.
    std::vector<Shape> s{Shape::Ellipse({0.1f, -0.12f}, {1.05f, 1.1f}, {0, 0, 0, 0.18f}),
                         Outlined(Shape::Circle({0, -0.05f}, 0.98f, SOIL), SOIL_DARK, 0.09f),
                         Shape::Ellipse({-0.2f, 0.14f}, {0.62f, 0.58f}, SOIL_LIGHT),
                         // The mole's furry back, bulging through the loose earth.
                         Shape::Ellipse({0, 0.14f}, {0.52f, 0.58f}, SOIL_DARK.WithAlpha(0.6f)),
                         Shape::Ellipse({0, 0.17f}, {0.46f, 0.52f}, FUR),
                         Shape::Ellipse({-0.16f, 0.36f}, {0.2f, 0.12f}, WHITE.WithAlpha(0.25f)).Rotated(30)};
    for (const Vector2 crumb : {Vector2{0.16f, -0.04f}, Vector2{-0.2f, 0.02f}, Vector2{0.05f, 0.42f}})
        s.push_back(Shape::Circle(crumb, 0.05f, CRUMB));
    // Cracks where the ground gives ahead of the snout.
    for (const Vector2 tip : {Vector2{-0.46f, 0.98f}, Vector2{0.5f, 0.96f}})
        s.push_back(Shape::Line({0, 0.72f}, tip, 0.045f, SOIL_DARK));
    // The centres of these clods lie about 0.78 to 0.86 from the origin, inside the mound's radius
    // of 0.98, so they sit on its slope and break up its round edge.
    AddRoundClod(s, {0.62f, -0.52f}, 0.14f);
    AddRoundClod(s, {-0.7f, -0.34f}, 0.12f);
    AddRoundClod(s, {0.78f, 0.22f}, 0.1f);
    AddRoundClod(s, {-0.66f, 0.44f}, 0.09f);
    AddRoundClod(s, {-0.08f, -0.86f}, 0.1f);
    // Drawn last, so the snout hides the point at (0, 0.72) where the two cracks meet. The nose
    // reaches y = 1.01, past the mound's front edge at 0.93, and so seems to break out of it.
    AddDiggingSnout(s, {0, 0.88f});
    return s;
}

std::vector<Shape> MoleOpeningShapes() {
    // The ellipses are more than twice as wide as high, which shows the hole at a slant. The
    // soil's radii return in the lip's crescent and must stay equal to it.
    std::vector<Shape> s{Shape::Ellipse({0, 0}, {1.38f, 0.62f}, SOIL_DARK), Shape::Ellipse({0, 0.03f}, {1.12f, 0.44f}, HOLE_DARK),
                         Shape::Ellipse({0, 0.12f}, {0.8f, 0.2f}, Color{0, 0, 0, 0.35f})};
    AddClod(s, {-1.38f, 0.1f}, 0.13f);
    AddClod(s, {1.35f, 0.16f}, 0.11f);
    AddClod(s, {-0.9f, 0.52f}, 0.09f);
    AddClod(s, {0.95f, 0.5f}, 0.1f);
    return s;
}

std::vector<Shape> MoleLipShapes() {
    // The lip's inner edge lies at y = -0.36 and the dark inside reaches -0.41, so the lip
    // overlaps the hole by 0.05 and leaves no seam.
    std::vector<Shape> s{Crescent({0, 0}, {1.38f, 0.62f}, {1.12f, 0.36f}, SOIL),
                         Crescent({0, -0.04f}, {1.2f, 0.52f}, {1.05f, 0.4f}, SOIL_LIGHT.WithAlpha(0.8f))};
    AddClod(s, {-0.7f, -0.55f}, 0.12f);
    AddClod(s, {0.55f, -0.58f}, 0.1f);
    AddClod(s, {0.05f, -0.64f}, 0.08f);
    return s;
}

std::vector<Shape> MoleFaceShapes() {
    // The list is painted from back to front: ears, head, light muzzle, eyes, snout, mouth, teeth
    // and paws. Moving an entry changes what covers what.
    std::vector<Shape> s;
    for (const float side : {-1.0f, 1.0f}) {  // ears, behind the head
        s.push_back(Outlined(Shape::Circle({0.76f * side, 0.74f}, 0.22f, FUR), FUR_DARK, 0.07f));
        s.push_back(Shape::Circle({0.76f * side, 0.74f}, 0.11f, Rgb(0xE79A8C)));
    }
    s.push_back(Outlined(Shape::Ellipse({0, 0.05f}, {0.98f, 1.02f}, FUR), FUR_DARK, 0.09f));
    s.push_back(Shape::Ellipse({-0.42f, 0.58f}, {0.24f, 0.13f}, WHITE.WithAlpha(0.18f)).Rotated(30));
    s.push_back(Shape::Ellipse({0, -0.22f}, {0.64f, 0.52f}, FUR_LIGHT));
    for (const float side : {-1.0f, 1.0f}) {
        // Eyes like the fighters': white, outlined, a dark pupil with a glint.
        s.push_back(Outlined(Shape::Circle({0.3f * side, 0.26f}, 0.17f, WHITE), INK, 0.035f));
        s.push_back(Shape::Circle({0.3f * side + 0.02f, 0.23f}, 0.095f, INK));
        s.push_back(Shape::Circle({0.3f * side + 0.05f, 0.27f}, 0.035f, WHITE));
        s.push_back(Shape::Ellipse({0.53f * side, -0.1f}, {0.13f, 0.075f}, Rgb(0xFF8FA3, 0.55f)));
        for (const float dy : {0.0f, -0.1f})  // whiskers
            s.push_back(Shape::Line({0.34f * side, -0.14f + dy}, {0.78f * side, -0.08f + dy * 2.2f}, 0.028f, INK.WithAlpha(0.55f)));
    }
    s.push_back(Outlined(Shape::Ellipse({0, -0.2f}, {0.36f, 0.27f}, SNOUT), FUR_DARK, 0.05f));
    s.push_back(Outlined(Shape::Ellipse({0, -0.06f}, {0.17f, 0.12f}, NOSE), NOSE_DARK, 0.03f));
    s.push_back(Shape::Ellipse({-0.05f, -0.02f}, {0.05f, 0.03f}, WHITE.WithAlpha(0.7f)));
    s.push_back(Shape::Line({0, -0.17f}, {0, -0.27f}, 0.03f, INK));
    // The two arcs almost touch at x = 0, just under the line from the nose, and form a
    // double-curved mouth. Their lowest point, -0.355, is also where the teeth begin.
    s.push_back(Arc({-0.085f, -0.27f}, 0.085f, 0.03f, 200, 140, INK));
    s.push_back(Arc({0.085f, -0.27f}, 0.085f, 0.03f, 200, 140, INK));
    for (const float side : {-1.0f, 1.0f})  // teeth
        s.push_back(Outlined(Shape::RoundedRect({0.055f * side, -0.42f}, {0.1f, 0.13f}, 0.03f, WHITE), Rgb(0xB8A89A), 0.02f));
    // The paws belong to the same list as the face, so they rise, squash and sink with it and need
    // no keys of their own.
    for (const float side : {-1.0f, 1.0f}) {  // paws gripping the lip of the hole
        s.push_back(Outlined(Shape::Ellipse({0.62f * side, -0.74f}, {0.3f, 0.19f}, SNOUT), FUR_DARK, 0.05f));
        for (int c = -1; c <= 1; ++c)
            s.push_back(Outlined(Shape::Ellipse({0.62f * side + 0.15f * static_cast<float>(c), -0.9f}, {0.05f, 0.09f}, CLAW),
                                 FUR_DARK, 0.025f));
    }
    return s;
}

std::shared_ptr<const AnimatorController> MoleController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // Out of the hole with a squash on landing.
        auto in = std::make_shared<AnimationClip>("InAnim", 0.45f);
        // Position and scale share their key times. The head shoots 0.14 too high while stretched
        // at 0.2 s, then dips to -0.04 at 0.32 s at its flattest, which gives the jump its weight.
        // Retiming one track means retiming the other.
        in->Pose("head", PoseTimeline::Translation({V{0, {0, -0.95f}, SMOOTH}, V{0.2f, {0, 0.14f}, SMOOTH}, V{0.32f, {0, -0.04f}, SMOOTH},
                                                    V{0.45f, {0, 0}}}))
            .Pose("head", PoseTimeline::Scale({V{0, {0.7f, 0.3f}, SMOOTH}, V{0.2f, {0.94f, 1.12f}, SMOOTH}, V{0.32f, {1.07f, 0.93f}, SMOOTH},
                                               V{0.45f, {1, 1}}}))
            .Alpha("head", Fade(0, 1, 0, 0.08f));
        // Breathes and looks about while up.
        auto idle = std::make_shared<AnimationClip>("Idle", 1.6f);
        // The head turns once to each side while it breathes once. Equal first and last keys let
        // the clip repeat smoothly.
        idle->Pose("head", PoseTimeline::Rotation({F{0, 0, SMOOTH}, F{0.4f, 4, SMOOTH}, F{1.2f, -4, SMOOTH}, F{1.6f, 0}}))
            .Pose("head", PoseTimeline::Scale({V{0, {1, 1}, SMOOTH}, V{0.8f, {1.025f, 0.975f}, SMOOTH}, V{1.6f, {1, 1}}}));
        // Squashed by the hammer, springs back.
        auto hit = std::make_shared<AnimationClip>("Hit", 0.3f);
        // Flattening alone would lift the chin, so the head also drops 0.14 at the same key. The
        // chin rises only from -0.97 to about -0.82, while the top falls from 1.07 to about 0.61,
        // and the blow reads as coming from above.
        hit->Pose("head", PoseTimeline::Scale({V{0, {1, 1}}, V{0.05f, {1.25f, 0.7f}, SMOOTH}, V{0.16f, {0.93f, 1.08f}, SMOOTH},
                                               V{0.3f, {1, 1}}}))
            .Pose("head", PoseTimeline::Translation({V{0, {0, 0}}, V{0.05f, {0, -0.14f}, SMOOTH}, V{0.3f, {0, 0}}}));
        // Ducks back down while the hole closes.
        auto out = std::make_shared<AnimationClip>("OutAnim", 0.4f);
        // The fade waits until 0.26 s, when the head is already well on its way down, so the mole
        // seems to sink and not to dissolve.
        out->Pose("head", PoseTimeline::Translation({V{0, {0, 0}, SMOOTH}, V{0.08f, {0, 0.08f}, SMOOTH}, V{0.4f, {0, -0.95f}}}))
            .Pose("head", PoseTimeline::Scale({V{0, {1, 1}, SMOOTH}, V{0.08f, {1.06f, 0.94f}, SMOOTH}, V{0.4f, {0.6f, 0.25f}}}))
            .Alpha("head", Fade(1, 0, 0.26f, 0.4f));
        auto fsm = std::make_shared<AnimatorController>();
        // Hit is a trigger, one request for each blow. Out is a bool, a condition that lasts until
        // it is set back to false.
        fsm->AddTrigger("Hit").AddBool("Out");
        fsm->AddState("InAnim", in, false).AddState("Idle", idle).AddState("Hit", hit, false).AddState("OutAnim", out, false);
        // Going down takes precedence over the rest of the graph, as it can start from any state,
        // even in the middle of a squash.
        fsm->AddAnyStateTransition("OutAnim", {.conditions = {{"Out", true}}});
        fsm->AddTransition("InAnim", "Idle", {.exitTime = true});
        // Only Idle and Hit answer the trigger, so a blow does not cut the rise or the retreat
        // short.
        fsm->AddTransition("Idle", "Hit", {.conditions = {{"Hit"}}});
        // A second blow within the 0.3 s of the clip starts the squash again instead of being
        // ignored until the mole is idle.
        fsm->AddTransition("Hit", "Hit", {.conditions = {{"Hit"}}});
        fsm->AddTransition("Hit", "Idle", {.exitTime = true});
        return fsm;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> MoleHoleController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // One constant serves as the closed pose, the first key of opening and the last key of
        // closing, so the hole does not jump in size between these states.
        constexpr Vector2 SHUT{0.15f, 0.15f};
        auto closed = std::make_shared<AnimationClip>("Closed", 0.1f);
        // Single keys hold a constant pose. Hole and lip are both fully transparent here, because
        // the hole is only shrunk to 0.15 and would otherwise remain as a small spot.
        closed->Pose("", PoseTimeline::Scale({V{0, SHUT}})).Alpha("", {{{0, 0}}}).Alpha("lip", {{{0, 0}}});
        auto open = std::make_shared<AnimationClip>("Open", 0.4f);
        // The hole grows past its full size at 0.3 s and settles by 0.4 s, but is opaque after 0.1
        // s, while still small, so it is seen to tear open.
        open->Pose("", PoseTimeline::Scale({V{0, SHUT, SMOOTH}, V{0.3f, {1.1f, 1.12f}, SMOOTH}, V{0.4f, {1, 1}}}))
            .Alpha("", Fade(0, 1, 0, 0.1f))
            .Alpha("lip", Fade(0, 1, 0, 0.1f));
        auto close = std::make_shared<AnimationClip>("Close", 0.4f);
        close->Pose("", PoseTimeline::Scale({V{0, {1, 1}, SMOOTH}, V{0.1f, {1.06f, 1.06f}, SMOOTH}, V{0.4f, SHUT}}))
            .Alpha("", Fade(1, 0, 0.25f, 0.4f))
            .Alpha("lip", Fade(1, 0, 0.25f, 0.4f));
        auto fsm = std::make_shared<AnimatorController>();
        fsm->AddTrigger("Open").AddTrigger("Close");
        fsm->AddState("Closed", closed, false).AddState("Open", open, false).AddState("Close", close, false);
        // Either trigger works from any state, so a closing hole can be told to open again; it
        // then starts from the shut pose. Open has no timed exit and stays until Close is
        // requested, while Close moves on to Closed by itself.
        fsm->AddAnyStateTransition("Open", {.conditions = {{"Open"}}});
        fsm->AddAnyStateTransition("Close", {.conditions = {{"Close"}}});
        fsm->AddTransition("Close", "Closed", {.exitTime = true});
        return fsm;
    }();
    return controller;
}

namespace {

// A jagged crack running out from `from` to `to`, in two strokes with a kink between.
void AddCrack(std::vector<Shape>& s, Vector2 from, Vector2 to, float kink, float width, Color color) {
    const Vector2 along = to - from;
    // This is `along` turned by 90 degrees and not normalised, so `kink` is a fraction of the
    // crack's length and its sign picks the side. A crack from (1.06, 0) to (1.45, 0) with kink
    // -0.1 bends at (1.255, -0.039).
    const Vector2 side{-along.y, along.x};
    const Vector2 bend = from + along * 0.5f + side * kink;
    s.push_back(Shape::Line(from, bend, width, color));
    s.push_back(Shape::Line(bend, to, width * 0.8f, color));
}

// The ground breaking up in a ring around the mound: a band of bare earth between `inner`
// and `outer` with cracks running across it, and clods heaved up on its outer edge.
std::vector<Shape> CrackedRing(float inner, float outer, Color earth, Color crack) {
    constexpr int CRACKS = 10;
    // Ring takes the radius of its centre line and a width, so the two edges are converted first:
    // 1.1 and 1.45 become a radius of 1.275 and a width of 0.35. `outer` must exceed `inner`.
    const float middle = (inner + outer) / 2, band = outer - inner;
    std::vector<Shape> s{Outlined(Shape::Ring({0, 0}, middle, band, earth), SOIL_DARK, 0.06f),
                         Shape::Ring({0, 0}, inner + band * 0.3f, band * 0.25f, SOIL_LIGHT.WithAlpha(0.5f))};
    for (int i = 0; i < CRACKS; ++i) {
        // Odd cracks are pushed on by 0.35 of a step, which makes the spacing uneven: the first
        // three lie at 0, 48.6 and 72 degrees.
        const float a = 2.0f * engine::PI * (static_cast<float>(i) + 0.35f * static_cast<float>(i % 2)) / CRACKS;
        const Vector2 dir{std::cos(a), std::sin(a)};
        // Cracks begin 0.04 inside the band and end 0, 0.06 or 0.12 beyond it in turn. With the
        // alternating kink this keeps the ring from looking like a cogwheel, without any random
        // draws.
        AddCrack(s, dir * (inner - 0.04f), dir * (outer + 0.06f * static_cast<float>(i % 3)), i % 2 ? 0.1f : -0.1f, 0.075f,
                 crack);
        // A clod follows each crack by half a step, 18 degrees, so it lands between cracks on the
        // outer edge. Every third one is larger.
        const float b = a + engine::PI / CRACKS;
        AddRoundClod(s, Vector2{std::cos(b), std::sin(b)} * outer, i % 3 == 0 ? 0.12f : 0.08f);
    }
    return s;
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> WarningSignSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        // Not a sign on a post: the ground itself warns. Around the moving mound a ring of
        // earth cracks open and heaves, pulsing gold; just before the mole bursts out the
        // cracks run further, glow red and the whole ring wobbles.
        auto d = std::make_shared<engine::SkeletonData>();
        // Glow and sign are separate bones because the glow spreads outwards while the cracked
        // ground pulses in place.
        d->AddBone("root", "");
        d->AddBone("glow", "root");
        d->AddBone("sign", "root");
        d->AddSlot("shadow", "root");
        d->AddSlot("glow", "glow");
        d->AddSlot("yellow", "sign");
        d->AddSlot("red", "sign");
        d->AddSlot("mark_dark", "sign");
        d->AddSlot("mark_light", "sign");
        const char* skin = engine::SkeletonData::DEFAULT_SKIN.data();
        // The disturbed ground under the ring.
        d->AddShape(skin, "shadow", Shape::Ring({0, 0}, 1.42f, 0.5f, SOIL_DARK.WithAlpha(0.22f)));
        // White, because each clip colours this slot itself, gold or red.
        d->AddShape(skin, "glow", Shape::Ring({0, 0}, 1.45f, 0.16f, WHITE));
        for (const Shape& c : CrackedRing(1.1f, 1.45f, SOIL, SOIL_DARK)) d->AddShape(skin, "yellow", c);
        // About to burst: the band is wider and its cracks glow.
        for (const Shape& c : CrackedRing(1.06f, 1.7f, SOIL_DARK, WARNING_RED)) d->AddShape(skin, "red", c);
        // Crumbs tossed up by the ground: a few while it cracks, more as it is about to burst.
        for (int i = 0; i < 4; ++i) {
            // Four crumbs on the diagonals, at 1.9 from the centre. They hang from the sign bone,
            // so they move with its pulse.
            const float a = engine::PI / 4 + static_cast<float>(i) * engine::PI / 2;
            d->AddShape(skin, "mark_dark", Lump(0.07f, CRUMB, {1.9f * std::cos(a), 1.9f * std::sin(a)}));
        }
        for (int i = 0; i < 6; ++i) {
            // The 0.2 radian shift keeps these six larger crumbs from forming an even star with
            // the axes. At 2.2 they fly farther out than the four of the calmer stage.
            const float a = static_cast<float>(i) * engine::PI / 3 + 0.2f;
            d->AddShape(skin, "mark_light", Lump(0.09f, SOIL_LIGHT, {2.2f * std::cos(a), 2.2f * std::sin(a)}));
        }
        const engine::Timeline<bool> shown({{0, true}}), hidden({{0, false}});
        // The glow's radius grows from 1.45 * 0.8 = 1.16 to 1.45 * 1.35, about 1.96, and its alpha
        // is zero by the end, so the snap back to the start is not seen when the clip repeats.
        d->AddAnimation("yellow_sign", 0.6f)
            .Bone("sign", PoseTimeline::Scale({V{0, {1, 1}, SMOOTH}, V{0.3f, {1.08f, 1.08f}, SMOOTH}, V{0.6f, {1, 1}}}))
            .Bone("glow", PoseTimeline::Scale({V{0, {0.8f, 0.8f}}, V{0.6f, {1.35f, 1.35f}}}))
            .SlotColor("glow", engine::Timeline<Color>({{0, WARNING_GOLD.WithAlpha(0.8f)}, {0.6f, WARNING_GOLD.WithAlpha(0)}}))
            .SlotVisible("yellow", shown)
            .SlotVisible("mark_dark", shown)
            .SlotVisible("red", hidden)
            .SlotVisible("mark_light", hidden);
        // Both clips set the visibility of the same four slots. Leaving one out would let the
        // other stage's ground or crumbs stay on screen after a switch. This one is also shorter,
        // so it beats faster.
        d->AddAnimation("red_sign", 0.4f)
            .Bone("sign", PoseTimeline::Scale({V{0, {1.02f, 1.02f}, SMOOTH}, V{0.2f, {1.14f, 1.1f}, SMOOTH}, V{0.4f, {1.02f, 1.02f}}}))
            .Bone("sign", PoseTimeline::Rotation({F{0, -6, SMOOTH}, F{0.2f, 6, SMOOTH}, F{0.4f, -6}}))
            .Bone("glow", PoseTimeline::Scale({V{0, {0.8f, 0.8f}}, V{0.4f, {1.5f, 1.5f}}}))
            .SlotColor("glow", engine::Timeline<Color>({{0, WARNING_RED.WithAlpha(0.9f)}, {0.4f, WARNING_RED.WithAlpha(0)}}))
            .SlotVisible("red", shown)
            .SlotVisible("mark_light", shown)
            .SlotVisible("yellow", hidden)
            .SlotVisible("mark_dark", hidden);
        return d;
    }();
    return data;
}

// ---------------------------------------------------------------------------------------------
// Mole particles

namespace {

// Capacities cover each effect's steady state (rate × longest lifetime) with room to spare.
constexpr size_t TRAIL_CAPACITY = 48;
// At 18 a second and at most 2.1 s of life, about 38 pieces are alive at once. Raise this along
// with the rate or the lifetime.
constexpr size_t FURROW_CAPACITY = 44;
// Ten a second for up to 0.7 s keeps about 7 grains alive.
constexpr size_t SAND_CAPACITY = 16;
// This effect has no steady rate; the number has to hold one burst of 30. Two bursts overlapping
// within 0.9 s would need 60.
constexpr size_t FLYING_DIRT_CAPACITY = 36;

// The host owns the component; callers get a reference to finish the setup. Calling twice on one
// host adds a second system and does not reuse the first.
engine::ParticleSystem& AddParticles(engine::Object& host, size_t capacity, int order) {
    auto& p = host.AddComponent<engine::ParticleSystem>(capacity);
    p.sortingOrder = order;
    p.tracksVisibility = false;  // dust and dirt: no rule asks whether they are on screen
    return p;
}

}  // namespace

engine::ParticleSystem& AddMoleTrail(engine::Object& host) {
    auto& p = AddParticles(host, TRAIL_CAPACITY, ORDER_MOLE_TRAIL);
    // In world space the clods stay where they were thrown as the mound moves on; in the host's
    // space they would be dragged along with it.
    p.simulationSpace = engine::SimulationSpace::World;
    // With the longest life of 1.5 s this keeps about 36 clods alive, within the capacity of 48.
    p.emissionRate = 24.0f;
    p.lifetime = {0.9f, 1.5f};
    p.startSpeed = {0.3f, 1.0f};
    p.direction = 270.0f;  // backwards out of the mound
    p.spreadAngle = 90.0f;
    p.startSize = {0.1f, 0.2f};
    p.endSizeFactor = 0.5f;
    p.startColor = SOIL_LIGHT;
    p.endColor = SOIL.WithAlpha(0.0f);
    p.drag = 2.5f;
    // The outline has radius 1, so the start size sets the real size, and it is white so that the
    // start and end colours show unchanged.
    p.shape = Lump(1.0f, WHITE);  // clods kicked back, not a smear
    return p;
}

engine::ParticleSystem& AddMoleFurrow(engine::Object& host) {
    auto& p = AddParticles(host, FURROW_CAPACITY, ORDER_MOLE_FURROW);
    p.simulationSpace = engine::SimulationSpace::World;
    p.emissionRate = 18.0f;
    p.lifetime = {1.6f, 2.1f};
    // Almost no speed: in 2.1 s a piece drifts at most 0.21, so the track keeps the line of the
    // mole's path.
    p.startSpeed = {0.0f, 0.1f};
    // A narrow track of turned earth behind the mound, fading as the lawn closes over it.
    p.startSize = {0.26f, 0.36f};
    p.endSizeFactor = 0.8f;
    // Both colours are the same brown and only the alpha differs, so the track fades without
    // changing hue.
    p.startColor = Rgb(0x6B4423, 0.5f);
    p.endColor = Rgb(0x6B4423, 0.0f);
    p.shape = Lump(1.0f, WHITE);
    return p;
}

engine::ParticleSystem& AddMoleSand(engine::Object& host) {
    auto& p = AddParticles(host, SAND_CAPACITY, ORDER_MOLE_SAND);
    // The simulation space is left at its default here, unlike in the other three effects.
    p.emissionRate = 10.0f;
    p.lifetime = {0.35f, 0.7f};
    p.startSpeed = {0.8f, 1.7f};
    p.startSize = {0.05f, 0.1f};
    p.endSizeFactor = 0.4f;
    p.startColor = Rgb(0xE0BF86);
    p.endColor = Rgb(0xE0BF86, 0.0f);
    p.drag = 3.0f;
    p.Play();  // the mound always sheds a little sand
    return p;
}

engine::ParticleSystem& AddMoleFlyingDirt(engine::Object& host) {
    auto& p = AddParticles(host, FLYING_DIRT_CAPACITY, ORDER_MOLE_DIRT);
    p.simulationSpace = engine::SimulationSpace::World;
    p.emissionRate = 0.0f;
    // The whole effect is one burst of 30 at time zero. With the rate at 0, nothing follows it
    // until the system is played again, and it is not started here.
    p.bursts = {{0.0f, 30}};
    p.lifetime = {0.5f, 0.9f};
    p.startSpeed = {7.0f, 13.0f};
    // Read as a full width centred on 90 degrees, the spread of 240 covers -30 to 210, so dirt
    // also flies sideways and slightly down, but not straight down.
    p.direction = 90.0f;  // mostly up and out of the hole, as seen from the front
    p.spreadAngle = 240.0f;
    p.startSize = {0.16f, 0.32f};
    p.endSizeFactor = 0.45f;
    p.startColor = SOIL_LIGHT;
    p.endColor = SOIL_DARK.WithAlpha(0.0f);
    p.drag = 3.0f;
    p.shape = Lump(1.0f, WHITE);
    return p;
}

}  // namespace thumpyard::art
