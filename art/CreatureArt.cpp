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
// The mole.
constexpr Color FUR = Rgb(0x8B5A3C);
constexpr Color FUR_DARK = Rgb(0x4E2F1C);
constexpr Color FUR_LIGHT = Rgb(0xC48A63);
constexpr Color SNOUT = Rgb(0xF2C9A8);
constexpr Color NOSE = Rgb(0xFF7F9F);

Shape Outlined(Shape s, Color outline, float width) { return s.WithOutline(outline, width); }

// The lower half of an elliptic ring: the near lip of a hole seen from above and in front.
Shape Crescent(Vector2 center, Vector2 outer, Vector2 inner, Color fill) {
    constexpr int STEPS = 16;
    std::vector<Vector2> pts;
    pts.reserve(2 * (STEPS + 1));
    for (int i = 0; i <= STEPS; ++i) {
        const float a = engine::PI + engine::PI * static_cast<float>(i) / STEPS;
        pts.push_back({center.x + outer.x * std::cos(a), center.y + outer.y * std::sin(a)});
    }
    for (int i = STEPS; i >= 0; --i) {
        const float a = engine::PI + engine::PI * static_cast<float>(i) / STEPS;
        pts.push_back({center.x + inner.x * std::cos(a), center.y + inner.y * std::sin(a)});
    }
    return Shape::Polygon(std::move(pts), fill);
}

// An arc of a circle drawn as a stroke: smiles, eyelids.
Shape Arc(Vector2 center, float radius, float width, float startDegrees, float degrees, Color color) {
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
        const float a = engine::PI / 2 + static_cast<float>(i) * engine::PI / static_cast<float>(points);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Shape::Polygon(std::move(pts), fill);
}

// A rough round clod of `radius`, for dirt that flies.
Shape Lump(float radius, Color fill) {
    constexpr float BUMPS[] = {1.0f, 0.84f, 0.96f, 0.8f, 1.0f, 0.9f, 0.82f, 0.97f, 0.88f};
    constexpr int COUNT = static_cast<int>(std::size(BUMPS));
    std::vector<Vector2> pts;
    pts.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i) {
        const float a = 2.0f * engine::PI * static_cast<float>(i) / COUNT;
        pts.push_back(Vector2{std::cos(a), std::sin(a)} * (radius * BUMPS[i]));
    }
    return Shape::Polygon(std::move(pts), fill);
}

// A lump of earth with a lit top.
void AddClod(std::vector<Shape>& s, Vector2 at, float radius) {
    s.push_back(Shape::Circle(at, radius, SOIL_DARK));
    s.push_back(Shape::Circle({at.x - radius * 0.2f, at.y + radius * 0.2f}, radius * 0.7f, SOIL));
}

engine::Timeline<float> Fade(float from, float to, float start, float end) { return {{{start, from}, {end, to}}}; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Worms

std::vector<Shape> DigletHoleShapes() {
    std::vector<Shape> s{Shape::Ellipse({0.04f, -0.05f}, {0.5f, 0.24f}, {0, 0, 0, 0.16f}),
                         Shape::Ellipse({0, 0}, {0.44f, 0.21f}, SOIL_DARK),
                         Shape::Ellipse({0, 0.015f}, {0.33f, 0.14f}, HOLE_DARK)};
    AddClod(s, {-0.47f, 0.03f}, 0.07f);
    AddClod(s, {0.49f, -0.02f}, 0.06f);
    AddClod(s, {0.33f, 0.17f}, 0.045f);
    return s;
}

std::vector<Shape> DigletRimShapes() {
    return {Crescent({0, 0}, {0.44f, 0.21f}, {0.33f, 0.1f}, SOIL),
            Crescent({0, -0.02f}, {0.36f, 0.17f}, {0.3f, 0.11f}, SOIL_LIGHT.WithAlpha(0.7f))};
}

std::vector<Shape> DigletShapes() {
    std::vector<Shape> s{Outlined(Shape::RoundedRect({0, 0.42f}, {0.46f, 0.96f}, 0.23f, WORM_PINK), WORM_DARK, 0.05f),
                         Shape::RoundedRect({0.02f, 0.3f}, {0.26f, 0.56f}, 0.13f, WORM_BELLY)};
    for (const float y : {0.1f, 0.22f, 0.34f}) s.push_back(Shape::Line({-0.1f, y}, {0.13f, y}, 0.028f, WORM_DARK.WithAlpha(0.45f)));
    s.push_back(Shape::Ellipse({-0.12f, 0.63f}, {0.045f, 0.12f}, WHITE.WithAlpha(0.55f)).Rotated(-12));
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
    std::vector<Shape> s;
    AddClod(s, {-0.34f, 0.22f}, 0.06f);
    AddClod(s, {0.37f, 0.28f}, 0.05f);
    AddClod(s, {-0.16f, 0.44f}, 0.04f);
    AddClod(s, {0.19f, 0.5f}, 0.045f);
    AddClod(s, {0.0f, 0.62f}, 0.03f);
    return s;
}

std::shared_ptr<const AnimatorController> DigletController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // Pops up in 0.32 s with a little overshoot, throwing clods; the hole opens first.
        auto in = std::make_shared<AnimationClip>("In", 0.4f);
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
        up->Pose("head", PoseTimeline::Rotation({F{0, 0, SMOOTH}, F{0.3f, 6, SMOOTH}, F{0.9f, -6, SMOOTH}, F{1.2f, 0}}))
            .Pose("head", PoseTimeline::Scale({V{0, {1, 1}, SMOOTH}, V{0.6f, {1.04f, 0.96f}, SMOOTH}, V{1.2f, {1, 1}}}));
        // Ducks in 0.25 s, well before it moves on, and the hole closes behind it.
        auto out = std::make_shared<AnimationClip>("Out", 0.25f);
        out->Pose("head", PoseTimeline::Scale({V{0, {1, 1}, SMOOTH}, V{0.06f, {0.9f, 1.12f}, SMOOTH}, V{0.22f, {0.7f, 0.1f}}}))
            .Alpha("head", Fade(1, 0, 0.16f, 0.22f))
            .Alpha("", Fade(1, 0, 0.15f, 0.25f))
            .Alpha("rim", Fade(1, 0, 0.15f, 0.25f));
        auto fsm = std::make_shared<AnimatorController>();
        fsm->AddTrigger("Out");
        fsm->AddState("In", in, false).AddState("Up", up).AddState("Out", out, false);
        fsm->AddAnyStateTransition("Out", {.conditions = {{"Out"}}});
        fsm->AddTransition("In", "Up", {.exitTime = true});
        return fsm;
    }();
    return controller;
}

std::shared_ptr<const engine::SkeletonData> DigletHitEffectSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
        d->AddBone("root", "");
        d->AddBone("drops", "root");
        d->AddBone("flash", "root");
        d->AddSlot("ring", "root");
        d->AddSlot("drops", "drops");
        d->AddSlot("flash", "flash");
        const char* skin = engine::SkeletonData::DEFAULT_SKIN.data();
        d->AddShape(skin, "ring", Shape::Ring({0, 0}, 0.5f, 0.12f, WHITE));
        for (int i = 0; i < 7; ++i) {
            const float a = static_cast<float>(i) * 2.0f * engine::PI / 7.0f + 0.3f;
            const Vector2 at{0.62f * std::cos(a), 0.62f * std::sin(a)};
            d->AddShape(skin, "drops", Shape::Ellipse(at, {0.11f, 0.07f}, Color{0.85f, 0.85f, 0.85f, 1}).Rotated(a * engine::RAD2DEG));
            d->AddShape(skin, "drops", Shape::Circle(at * 1.35f, 0.04f, WHITE));
        }
        d->AddShape(skin, "flash", Star({0, 0}, 0.42f, 0.16f, 6, WHITE));
        d->AddShape(skin, "flash", Shape::Circle({0, 0}, 0.16f, Color{1, 1, 1, 0.9f}));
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

std::vector<Shape> MoleBurrowShapes() {
    std::vector<Shape> s{Shape::Ellipse({0.12f, -0.12f}, {1.02f, 1.26f}, {0, 0, 0, 0.2f}),
                         Outlined(Shape::Ellipse({0, 0}, {0.95f, 1.2f}, SOIL), SOIL_DARK, 0.08f),
                         Shape::Ellipse({-0.16f, 0.22f}, {0.58f, 0.7f}, SOIL_LIGHT),
                         Shape::Ellipse({-0.3f, 0.45f}, {0.2f, 0.28f}, CRUMB.WithAlpha(0.6f))};
    // Cracks where the mound breaks ahead of the mole.
    for (const Vector2 tip : {Vector2{-0.3f, 1.12f}, Vector2{0.22f, 1.14f}, Vector2{0.04f, 0.58f}})
        s.push_back(Shape::Line({0, 0.86f}, tip, 0.05f, SOIL_DARK));
    AddClod(s, {0.5f, -0.4f}, 0.13f);
    AddClod(s, {-0.55f, -0.25f}, 0.1f);
    AddClod(s, {0.3f, 0.5f}, 0.08f);
    s.push_back(Shape::Circle({-0.1f, -0.7f}, 0.06f, CRUMB));
    s.push_back(Shape::Circle({0.62f, 0.2f}, 0.05f, CRUMB));
    return s;
}

std::vector<Shape> MoleOpeningShapes() {
    std::vector<Shape> s{Shape::Ellipse({0, 0}, {1.38f, 0.62f}, SOIL_DARK), Shape::Ellipse({0, 0.03f}, {1.12f, 0.44f}, HOLE_DARK),
                         Shape::Ellipse({0, 0.12f}, {0.8f, 0.2f}, Color{0, 0, 0, 0.35f})};
    AddClod(s, {-1.38f, 0.1f}, 0.13f);
    AddClod(s, {1.35f, 0.16f}, 0.11f);
    AddClod(s, {-0.9f, 0.52f}, 0.09f);
    AddClod(s, {0.95f, 0.5f}, 0.1f);
    return s;
}

std::vector<Shape> MoleLipShapes() {
    std::vector<Shape> s{Crescent({0, 0}, {1.38f, 0.62f}, {1.12f, 0.36f}, SOIL),
                         Crescent({0, -0.04f}, {1.2f, 0.52f}, {1.05f, 0.4f}, SOIL_LIGHT.WithAlpha(0.8f))};
    AddClod(s, {-0.7f, -0.55f}, 0.12f);
    AddClod(s, {0.55f, -0.58f}, 0.1f);
    AddClod(s, {0.05f, -0.64f}, 0.08f);
    return s;
}

std::vector<Shape> MoleFaceShapes() {
    std::vector<Shape> s;
    for (const float side : {-1.0f, 1.0f}) {  // ears, behind the head
        s.push_back(Outlined(Shape::Circle({0.76f * side, 0.74f}, 0.22f, FUR), FUR_DARK, 0.07f));
        s.push_back(Shape::Circle({0.76f * side, 0.74f}, 0.11f, Rgb(0xE79A8C)));
    }
    s.push_back(Outlined(Shape::Ellipse({0, 0.05f}, {0.98f, 1.02f}, FUR), FUR_DARK, 0.09f));
    s.push_back(Shape::Ellipse({-0.42f, 0.58f}, {0.24f, 0.13f}, WHITE.WithAlpha(0.18f)).Rotated(30));
    s.push_back(Shape::Ellipse({0, -0.22f}, {0.64f, 0.52f}, FUR_LIGHT));
    for (const float side : {-1.0f, 1.0f}) {
        s.push_back(Shape::Circle({0.31f * side, 0.24f}, 0.11f, INK));  // beady eyes
        s.push_back(Shape::Circle({0.31f * side + 0.035f, 0.28f}, 0.038f, WHITE));
        s.push_back(Shape::Ellipse({0.53f * side, -0.1f}, {0.13f, 0.075f}, Rgb(0xFF8FA3, 0.55f)));
        for (const float dy : {0.0f, -0.1f})  // whiskers
            s.push_back(Shape::Line({0.34f * side, -0.14f + dy}, {0.78f * side, -0.08f + dy * 2.2f}, 0.028f, INK.WithAlpha(0.55f)));
    }
    s.push_back(Outlined(Shape::Ellipse({0, -0.2f}, {0.36f, 0.27f}, SNOUT), FUR_DARK, 0.05f));
    s.push_back(Outlined(Shape::Ellipse({0, -0.06f}, {0.17f, 0.12f}, NOSE), Rgb(0xC2506E), 0.03f));
    s.push_back(Shape::Ellipse({-0.05f, -0.02f}, {0.05f, 0.03f}, WHITE.WithAlpha(0.7f)));
    s.push_back(Shape::Line({0, -0.17f}, {0, -0.27f}, 0.03f, INK));
    s.push_back(Arc({-0.085f, -0.27f}, 0.085f, 0.03f, 200, 140, INK));
    s.push_back(Arc({0.085f, -0.27f}, 0.085f, 0.03f, 200, 140, INK));
    for (const float side : {-1.0f, 1.0f})  // teeth
        s.push_back(Outlined(Shape::RoundedRect({0.055f * side, -0.42f}, {0.1f, 0.13f}, 0.03f, WHITE), Rgb(0xB8A89A), 0.02f));
    for (const float side : {-1.0f, 1.0f}) {  // paws gripping the lip of the hole
        s.push_back(Outlined(Shape::Ellipse({0.62f * side, -0.74f}, {0.3f, 0.19f}, SNOUT), FUR_DARK, 0.05f));
        for (int c = -1; c <= 1; ++c)
            s.push_back(Outlined(Shape::Ellipse({0.62f * side + 0.15f * static_cast<float>(c), -0.9f}, {0.05f, 0.09f}, Rgb(0xF7EDE2)),
                                 FUR_DARK, 0.025f));
    }
    return s;
}

std::shared_ptr<const AnimatorController> MoleController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        // Out of the hole with a squash on landing.
        auto in = std::make_shared<AnimationClip>("InAnim", 0.45f);
        in->Pose("head", PoseTimeline::Translation({V{0, {0, -0.95f}, SMOOTH}, V{0.2f, {0, 0.14f}, SMOOTH}, V{0.32f, {0, -0.04f}, SMOOTH},
                                                    V{0.45f, {0, 0}}}))
            .Pose("head", PoseTimeline::Scale({V{0, {0.7f, 0.3f}, SMOOTH}, V{0.2f, {0.94f, 1.12f}, SMOOTH}, V{0.32f, {1.07f, 0.93f}, SMOOTH},
                                               V{0.45f, {1, 1}}}))
            .Alpha("head", Fade(0, 1, 0, 0.08f));
        // Breathes and looks about while up.
        auto idle = std::make_shared<AnimationClip>("Idle", 1.6f);
        idle->Pose("head", PoseTimeline::Rotation({F{0, 0, SMOOTH}, F{0.4f, 4, SMOOTH}, F{1.2f, -4, SMOOTH}, F{1.6f, 0}}))
            .Pose("head", PoseTimeline::Scale({V{0, {1, 1}, SMOOTH}, V{0.8f, {1.025f, 0.975f}, SMOOTH}, V{1.6f, {1, 1}}}));
        // Squashed by the hammer, springs back.
        auto hit = std::make_shared<AnimationClip>("Hit", 0.3f);
        hit->Pose("head", PoseTimeline::Scale({V{0, {1, 1}}, V{0.05f, {1.25f, 0.7f}, SMOOTH}, V{0.16f, {0.93f, 1.08f}, SMOOTH},
                                               V{0.3f, {1, 1}}}))
            .Pose("head", PoseTimeline::Translation({V{0, {0, 0}}, V{0.05f, {0, -0.14f}, SMOOTH}, V{0.3f, {0, 0}}}));
        // Ducks back down while the hole closes.
        auto out = std::make_shared<AnimationClip>("OutAnim", 0.4f);
        out->Pose("head", PoseTimeline::Translation({V{0, {0, 0}, SMOOTH}, V{0.08f, {0, 0.08f}, SMOOTH}, V{0.4f, {0, -0.95f}}}))
            .Pose("head", PoseTimeline::Scale({V{0, {1, 1}, SMOOTH}, V{0.08f, {1.06f, 0.94f}, SMOOTH}, V{0.4f, {0.6f, 0.25f}}}))
            .Alpha("head", Fade(1, 0, 0.26f, 0.4f));
        auto fsm = std::make_shared<AnimatorController>();
        fsm->AddTrigger("Hit").AddBool("Out");
        fsm->AddState("InAnim", in, false).AddState("Idle", idle).AddState("Hit", hit, false).AddState("OutAnim", out, false);
        fsm->AddAnyStateTransition("OutAnim", {.conditions = {{"Out", true}}});
        fsm->AddTransition("InAnim", "Idle", {.exitTime = true});
        fsm->AddTransition("Idle", "Hit", {.conditions = {{"Hit"}}});
        fsm->AddTransition("Hit", "Hit", {.conditions = {{"Hit"}}});
        fsm->AddTransition("Hit", "Idle", {.exitTime = true});
        return fsm;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> MoleHoleController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        constexpr Vector2 SHUT{0.15f, 0.15f};
        auto closed = std::make_shared<AnimationClip>("Closed", 0.1f);
        closed->Pose("", PoseTimeline::Scale({V{0, SHUT}})).Alpha("", {{{0, 0}}}).Alpha("lip", {{{0, 0}}});
        auto open = std::make_shared<AnimationClip>("Open", 0.4f);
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
        fsm->AddAnyStateTransition("Open", {.conditions = {{"Open"}}});
        fsm->AddAnyStateTransition("Close", {.conditions = {{"Close"}}});
        fsm->AddTransition("Close", "Closed", {.exitTime = true});
        return fsm;
    }();
    return controller;
}

std::shared_ptr<const engine::SkeletonData> WarningSignSkeleton() {
    static const std::shared_ptr<const engine::SkeletonData> data = [] {
        auto d = std::make_shared<engine::SkeletonData>();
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
        const std::vector<Vector2> triangle{{-0.62f, -0.5f}, {0.62f, -0.5f}, {0, 0.6f}};
        d->AddShape(skin, "shadow", Shape::Ellipse({0.05f, -0.62f}, {0.5f, 0.11f}, {0, 0, 0, 0.22f}));
        d->AddShape(skin, "glow", Shape::Ring({0, -0.05f}, 0.75f, 0.1f, WHITE));
        d->AddShape(skin, "yellow", Outlined(Shape::Polygon(triangle, Rgb(0xFFD23F)), INK, 0.1f));
        d->AddShape(skin, "yellow", Shape::Polygon({{-0.34f, -0.36f}, {-0.1f, -0.36f}, {-0.02f, 0.3f}}, WHITE.WithAlpha(0.35f)));
        d->AddShape(skin, "red", Outlined(Shape::Polygon(triangle, Rgb(0xFF4F5E)), Rgb(0x5A0E16), 0.1f));
        d->AddShape(skin, "red", Shape::Polygon({{-0.34f, -0.36f}, {-0.1f, -0.36f}, {-0.02f, 0.3f}}, WHITE.WithAlpha(0.3f)));
        const struct {
            const char* slot;
            Color ink;
        } marks[] = {{"mark_dark", INK}, {"mark_light", WHITE}};
        for (const auto& [slot, ink] : marks) {
            d->AddShape(skin, slot, Shape::RoundedRect({0, 0.07f}, {0.14f, 0.4f}, 0.07f, ink));
            d->AddShape(skin, slot, Shape::Circle({0, -0.3f}, 0.08f, ink));
        }
        const engine::Timeline<bool> shown({{0, true}}), hidden({{0, false}});
        d->AddAnimation("yellow_sign", 0.6f)
            .Bone("sign", PoseTimeline::Scale({V{0, {1, 1}, SMOOTH}, V{0.3f, {1.1f, 1.1f}, SMOOTH}, V{0.6f, {1, 1}}}))
            .Bone("glow", PoseTimeline::Scale({V{0, {0.85f, 0.85f}}, V{0.6f, {1.45f, 1.45f}}}))
            .SlotColor("glow", engine::Timeline<Color>({{0, Rgb(0xFFD23F, 0.7f)}, {0.6f, Rgb(0xFFD23F, 0)}}))
            .SlotVisible("yellow", shown)
            .SlotVisible("mark_dark", shown)
            .SlotVisible("red", hidden)
            .SlotVisible("mark_light", hidden);
        d->AddAnimation("red_sign", 0.4f)
            .Bone("sign", PoseTimeline::Scale({V{0, {1.05f, 1.05f}, SMOOTH}, V{0.2f, {1.2f, 1.2f}, SMOOTH}, V{0.4f, {1.05f, 1.05f}}}))
            .Bone("sign", PoseTimeline::Rotation({F{0, -7, SMOOTH}, F{0.2f, 7, SMOOTH}, F{0.4f, -7}}))
            .Bone("glow", PoseTimeline::Scale({V{0, {0.85f, 0.85f}}, V{0.4f, {1.6f, 1.6f}}}))
            .SlotColor("glow", engine::Timeline<Color>({{0, Rgb(0xFF4F5E, 0.8f)}, {0.4f, Rgb(0xFF4F5E, 0)}}))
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
constexpr size_t FURROW_CAPACITY = 44;
constexpr size_t SAND_CAPACITY = 16;
constexpr size_t FLYING_DIRT_CAPACITY = 36;

engine::ParticleSystem& AddParticles(engine::Object& host, size_t capacity, int order) {
    auto& p = host.AddComponent<engine::ParticleSystem>(capacity);
    p.sortingOrder = order;
    p.tracksVisibility = false;  // dust and dirt: no rule asks whether they are on screen
    return p;
}

}  // namespace

engine::ParticleSystem& AddMoleTrail(engine::Object& host) {
    auto& p = AddParticles(host, TRAIL_CAPACITY, ORDER_MOLE_TRAIL);
    p.simulationSpace = engine::SimulationSpace::World;
    p.emissionRate = 24.0f;
    p.lifetime = {0.9f, 1.5f};
    p.startSpeed = {0.3f, 1.0f};
    p.direction = 270.0f;  // backwards out of the mound
    p.spreadAngle = 90.0f;
    p.startSize = {0.12f, 0.26f};
    p.endSizeFactor = 0.35f;
    p.startColor = SOIL;
    p.endColor = SOIL_DARK.WithAlpha(0.0f);
    p.drag = 2.5f;
    return p;
}

engine::ParticleSystem& AddMoleFurrow(engine::Object& host) {
    auto& p = AddParticles(host, FURROW_CAPACITY, ORDER_MOLE_FURROW);
    p.simulationSpace = engine::SimulationSpace::World;
    p.emissionRate = 18.0f;
    p.lifetime = {1.6f, 2.1f};
    p.startSpeed = {0.0f, 0.1f};
    p.startSize = {0.55f, 0.75f};
    p.endSizeFactor = 1.1f;
    p.startColor = Rgb(0x5A3A1E, 0.2f);
    p.endColor = Rgb(0x5A3A1E, 0.0f);
    return p;
}

engine::ParticleSystem& AddMoleSand(engine::Object& host) {
    auto& p = AddParticles(host, SAND_CAPACITY, ORDER_MOLE_SAND);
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
    p.bursts = {{0.0f, 30}};
    p.lifetime = {0.5f, 0.9f};
    p.startSpeed = {7.0f, 13.0f};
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
