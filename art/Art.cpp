/*
 * Builds the fighter and the burst of a hit as skeletons, and hands out plain shape lists for
 * smaller marks such as the crown and the stun stars. A skeleton is filled in stages: bones, slots
 * that hang from bones, shapes put into slots, then clips that move bones and show, hide or tint
 * slots. The stages meet only through name strings, so a bone or slot renamed in one stage must be
 * renamed in the others. White shapes take their colour from a later tint. Nothing is cached here,
 * so a caller that wants to share a result must keep it.
 */
#include "art/Art.h"

#include <cmath>

#include "art/SkinArt.h"
#include "engine/anim/AnimationBuilder.h"
#include "engine/anim/SkeletonData.h"

namespace thumpyard::art {

using engine::Color;
using engine::Interpolation;
using engine::PoseTimeline;
using engine::Shape;
using engine::Vector2;

namespace {

constexpr Color WHITE{1, 1, 1, 1};
constexpr Color OUTLINE{0.36f, 0.36f, 0.36f, 1};  // darkens whatever tint the slot takes
constexpr Color INK{0.12f, 0.10f, 0.14f, 1};

Color Hex(const char* text) {
    Color c;
    Color::FromHex(text, c);
    return c;
}

Shape Outlined(Shape s, Color outline, float width) { return s.WithOutline(outline, width); }

// A star with `points` tips, for stun stars and sparkles.
Shape Star(Vector2 c, float outer, float inner, int points, Color fill) {
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        // Starting a quarter turn round puts the first tip straight up; tips and notches then
        // alternate. Five points give ten corners, 36 degrees apart. The count is a divisor here,
        // so it must be above zero.
        const float a = engine::PI / 2 + static_cast<float>(i) * engine::PI / static_cast<float>(points);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Shape::Polygon(std::move(pts), fill);
}

void AddFighterParts(engine::SkeletonData& d) {
    d.AddBone("root", "");
    d.AddBone("torso", "root");
    d.AddBone("face", "torso");
    // The pivot is also the centre of the hand drawn below, so the hammer turns about the grip.
    // The bone hangs from the root and not the torso, so the squash of the body clips does not
    // deform the hammer.
    d.AddBone("hammer_root", "root", {HAMMER_PIVOT.x, HAMMER_PIVOT.y});
    d.AddBone("hammer", "hammer_root", {0, 0, -35});
    // Effects get a bone of their own, so the rings can swell without scaling the body or the
    // hammer.
    d.AddBone("fx", "root");

    d.AddSlot("shadow", "root");
    d.AddSlot("burst/burst_skill_f1", "fx");
    d.AddSlot("idle_skill_effect/idle_skill_f1", "fx");
    d.AddSlot("h_hammer_2", "hammer");
    d.AddSlot("hammer_1_skin2", "hammer");
    d.AddSlot("attack_skill_effect/attack_skill_f1", "hammer_root");
    d.AddSlot("attack_skill_effect/attack_skill_f2", "hammer_root");
    d.AddSlot("body", "torso");
    d.AddSlot("shine", "torso");
    d.AddSlot("eyes", "face");
    d.AddSlot("attack_mouth_f0", "face");
    d.AddSlot("h_hand", "torso");

    const char* skin = engine::SkeletonData::DEFAULT_SKIN.data();
    d.AddShape(skin, "shadow", Shape::Ellipse({0.1f, -0.16f}, {0.9f, 0.84f}, {0, 0, 0, 0.2f}));

    Shape burst = Shape::Ring({0, 0}, 1.35f, 0.18f, WHITE);
    d.AddShape(skin, "burst/burst_skill_f1", burst);
    d.AddShape(skin, "idle_skill_effect/idle_skill_f1", Shape::Ring({0, 0}, 1.05f, 0.12f, WHITE.WithAlpha(0.75f)));

    // The hammer lies along the bone's +x: handle from the hand, head at the far end.
    d.AddShape(skin, "h_hammer_2",
               Outlined(Shape::RoundedRect({0.6f, 0}, {1.3f, 0.24f}, 0.12f, {0.95f, 0.93f, 0.9f, 1}), OUTLINE, 0.06f));
    // The head spans x from 0.97 to 1.63 and the handle ends at 1.25, so the two overlap and no
    // gap shows between them.
    d.AddShape(skin, "hammer_1_skin2",
               Outlined(Shape::RoundedRect({1.3f, 0}, {0.66f, 1.08f}, 0.2f, {0.92f, 0.92f, 0.94f, 1}), OUTLINE, 0.08f));
    d.AddShape(skin, "hammer_1_skin2", Shape::RoundedRect({1.3f, 0}, {0.7f, 0.2f}, 0.06f, {0.72f, 0.72f, 0.76f, 1}));
    d.AddShape(skin, "hammer_1_skin2", Shape::RoundedRect({1.17f, 0.28f}, {0.14f, 0.36f}, 0.06f, WHITE.WithAlpha(0.55f)));

    // The arc runs from -150 to -30 degrees, centred on -90, which is straight ahead for a fighter
    // facing -y. Its slot hangs from hammer_root, so it grows with the hammer but does not swing
    // with it.
    Shape swoosh = Shape::Ring({0, 0}, 1.25f, 0.32f, WHITE.WithAlpha(0.55f));
    swoosh.arcStart = -150;
    swoosh.arcDegrees = 120;
    d.AddShape(skin, "attack_skill_effect/attack_skill_f1", swoosh);
    Shape swoosh2 = Shape::Ring({0, 0}, 0.85f, 0.18f, WHITE.WithAlpha(0.4f));
    swoosh2.arcStart = -150;
    swoosh2.arcDegrees = 100;
    d.AddShape(skin, "attack_skill_effect/attack_skill_f2", swoosh2);

    d.AddShape(skin, "body", Outlined(Shape::Circle({0, 0}, BODY_RADIUS, WHITE), OUTLINE, 0.1f));
    d.AddShape(skin, "shine", Shape::Ellipse({-0.28f, 0.3f}, {0.3f, 0.2f}, WHITE.WithAlpha(0.28f)).Rotated(30));

    // The eyes and pupils are mirrored, but the glint is shifted to +x on both sides, as if one
    // light fell on the face. White, pupil and glint must keep this order, since later shapes
    // cover earlier ones.
    for (const float side : {-1.0f, 1.0f}) {
        d.AddShape(skin, "eyes", Outlined(Shape::Circle({0.27f * side, -0.3f}, 0.2f, WHITE), INK, 0.04f));
        d.AddShape(skin, "eyes", Shape::Circle({0.27f * side, -0.39f}, 0.1f, INK));
        d.AddShape(skin, "eyes", Shape::Circle({0.27f * side + 0.04f, -0.35f}, 0.035f, WHITE));
    }
    d.AddShape(skin, "attack_mouth_f0", Outlined(Shape::Ellipse({0, -0.6f}, {0.17f, 0.09f}, WHITE), INK, 0.03f));

    d.AddShape(skin, "h_hand", Outlined(Shape::Circle(HAMMER_PIVOT, 0.22f, WHITE), OUTLINE, 0.07f));
    d.AddShape(skin, "h_hand", Outlined(Shape::Circle({-0.7f, -0.3f}, 0.22f, WHITE), OUTLINE, 0.07f));
}

void AddFighterClips(engine::SkeletonData& d) {
    using V = engine::Keyframe<Vector2>;
    using F = engine::Keyframe<float>;
    const auto smooth = Interpolation::Smooth;
    // Effects show only in the clips that call for them.
    const engine::Timeline<bool> hidden({{0.0f, false}});
    const engine::Timeline<bool> shown({{0.0f, true}});
    // The builder comes in by value and nothing is returned, so this relies on the builder writing
    // through to the clip it stands for. The four names must match the effect slots added with the
    // parts.
    auto withoutEffects = [&hidden](engine::AnimationBuilder b) {
        b.SlotVisible("burst/burst_skill_f1", hidden)
            .SlotVisible("idle_skill_effect/idle_skill_f1", hidden)
            .SlotVisible("attack_skill_effect/attack_skill_f1", hidden)
            .SlotVisible("attack_skill_effect/attack_skill_f2", hidden);
    };

    // One axis grows as the other shrinks (1.03 by 0.97), which keeps the body's area nearly
    // constant. First and last keys are equal, so the clip can repeat without a jump.
    withoutEffects(d.AddAnimation("body_idle", 1.2f)
        .Bone("torso", PoseTimeline::Scale({V{0, {1, 1}, smooth}, V{0.6f, {1.03f, 0.97f}, smooth}, V{1.2f, {1, 1}}})));
    withoutEffects(d.AddAnimation("body_run", 0.36f)
        .Bone("torso", PoseTimeline::Scale({V{0, {1.05f, 0.95f}, smooth}, V{0.18f, {0.96f, 1.04f}, smooth},
                                            V{0.36f, {1.05f, 0.95f}}}))
        .Bone("face", PoseTimeline::Rotation({F{0, -4, smooth}, F{0.18f, 4, smooth}, F{0.36f, -4}})));
    // A strike hides the sprint's effects; the sprinting strike on track 1 shows its own over it.
    withoutEffects(d.AddAnimation("body_attack", 0.6f)
        .Bone("torso", PoseTimeline::Scale({V{0, {1, 1}, smooth}, V{0.12f, {0.92f, 1.08f}, smooth},
                                            V{0.27f, {1.12f, 0.9f}, smooth}, V{0.6f, {1, 1}}})));

    d.AddAnimation("hammer_idle", 0.5f)
        .Bone("hammer", PoseTimeline::Rotation({F{0, 0, smooth}, F{0.25f, 5, smooth}, F{0.5f, 0}}));
    // Wind up over the shoulder, then slam down in front at the hit moment (0.267 s of clip).
    auto strike = [](engine::AnimationBuilder b) -> engine::AnimationBuilder {
        // Counted from the bone's rest angle of -35 degrees, the -78 key points the hammer at
        // -113. The head, 1.3 along the bone, then lies near (0.11, -1.38), close to
        // HIT_BOX_CENTER. Changing either angle, the pivot or the head's offset moves the visible
        // blow away from the hit box.
        b.Bone("hammer", PoseTimeline::Rotation({F{0, 0, Interpolation::Smooth}, F{0.13f, 70},
                                                 F{0.2667f, -78, Interpolation::Smooth}, F{0.42f, -70, Interpolation::Smooth},
                                                 F{0.6f, 0}}))
            .Bone("hammer_root", PoseTimeline::Scale({V{0, {1, 1}}, V{0.13f, {1.15f, 1.15f}}, V{0.2667f, {1, 1}}}));
        return b;
    };
    strike(d.AddAnimation("hammer_attack", 0.6f));
    // Both attack clips share one set of keys, so the blow lands at the same moment with or
    // without the skill. The arcs appear from 0.14 s, just after the wind-up peaks at 0.13 s.
    strike(d.AddAnimation("hammer_attack_with_skill", 0.6f))
        .SlotVisible("attack_skill_effect/attack_skill_f1", engine::Timeline<bool>({{0, false}, {0.14f, true}, {0.45f, false}}))
        .SlotVisible("attack_skill_effect/attack_skill_f2", engine::Timeline<bool>({{0, false}, {0.18f, true}, {0.42f, false}}))
        .SlotVisible("idle_skill_effect/idle_skill_f1", shown);
    // The ring is faintest when it is largest: at 0.3 s it is 8 percent bigger and its alpha has
    // dropped from 0.9 to 0.45.
    d.AddAnimation("hammer_idle_with_skill", 0.6f)
        .Bone("hammer", PoseTimeline::Rotation({F{0, 0, smooth}, F{0.3f, 8, smooth}, F{0.6f, 0}}))
        .Bone("fx", PoseTimeline::Scale({V{0, {1, 1}, smooth}, V{0.3f, {1.08f, 1.08f}, smooth}, V{0.6f, {1, 1}}}))
        .SlotVisible("idle_skill_effect/idle_skill_f1", shown)
        .SlotColor("idle_skill_effect/idle_skill_f1",
                   engine::Timeline<Color>({{0, WHITE.WithAlpha(0.9f), smooth}, {0.3f, WHITE.WithAlpha(0.45f), smooth},
                                            {0.6f, WHITE.WithAlpha(0.9f)}}));
    // The scale carries the ring's radius from 1.35 * 0.6 = 0.81 to 1.35 * 1.6 = 2.16 while it
    // fades out completely by the clip's end.
    d.AddAnimation("hammer_skill_start", 0.4f)
        .Bone("fx", PoseTimeline::Scale({V{0, {0.6f, 0.6f}}, V{0.4f, {1.6f, 1.6f}}}))
        .SlotVisible("burst/burst_skill_f1", shown)
        .SlotColor("burst/burst_skill_f1", engine::Timeline<Color>({{0, WHITE}, {0.4f, WHITE.WithAlpha(0)}}));
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> FighterSkeleton() {
    auto d = std::make_shared<engine::SkeletonData>();
    // The parts go first because the clips refer to their bones and slots by name.
    AddFighterParts(*d);
    AddSkinLooks(*d);
    AddFighterClips(*d);
    return d;
}

std::shared_ptr<const engine::SkeletonData> HitEffectSkeleton() {
    using V = engine::Keyframe<Vector2>;
    auto d = std::make_shared<engine::SkeletonData>();
    d->AddBone("root", "");
    d->AddSlot("ring", "root");
    d->AddSlot("sparks", "root");
    const char* skin = engine::SkeletonData::DEFAULT_SKIN.data();
    d->AddShape(skin, "ring", Shape::Ring({0, 0}, 1.0f, 0.22f, WHITE));
    // Eight sparks, 45 degrees apart, start outside the ring. With the root's scale they travel
    // from 1.4 * 0.4 = 0.56 out to 1.4 * 1.7 = 2.38.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * engine::PI / 4.0f;
        d->AddShape(skin, "sparks", Star({1.4f * std::cos(a), 1.4f * std::sin(a)}, 0.24f, 0.1f, 4, WHITE));
    }
    // The ring fades evenly, while the sparks keep 0.8 of their alpha until 0.35 s and so outlast
    // it to the eye.
    d->AddAnimation("animation", 0.5f)
        .Bone("root", PoseTimeline::Scale({V{0, {0.4f, 0.4f}}, V{0.5f, {1.7f, 1.7f}}}))
        .SlotColor("ring", engine::Timeline<Color>({{0, WHITE}, {0.5f, WHITE.WithAlpha(0)}}))
        .SlotColor("sparks", engine::Timeline<Color>({{0, WHITE}, {0.35f, WHITE.WithAlpha(0.8f)}, {0.5f, WHITE.WithAlpha(0)}}));
    return d;
}

std::vector<Shape> CrownShapes() {
    const Color gold = Hex("#FFD23F"), dark = Hex("#B7791F");
    // The outline visits the base, then three peaks with two notches between them. The gold balls
    // below sit 0.02 above the peaks, so a moved peak needs its ball moved too.
    Shape crown = Shape::Polygon({{-0.32f, -0.17f}, {0.32f, -0.17f}, {0.38f, 0.18f}, {0.17f, 0.02f}, {0.0f, 0.25f},
                                  {-0.17f, 0.02f}, {-0.38f, 0.18f}},
                                 gold);
    return {Outlined(crown, dark, 0.05f), Shape::Circle({0, -0.05f}, 0.06f, Hex("#FF4F5E")),
            Shape::Circle({-0.38f, 0.2f}, 0.05f, gold), Shape::Circle({0.38f, 0.2f}, 0.05f, gold),
            Shape::Circle({0, 0.27f}, 0.05f, gold)};
}

std::vector<Shape> ReachShapes() {
    // An aim mark where the hammer lands: a faint spot inside a ring of four dashes, drawn in
    // the player's colour. It reads as a target on the lawn, not as a stain beside the body.
    std::vector<Shape> s{Shape::Circle(HIT_BOX_CENTER, 0.5f, WHITE.WithAlpha(0.16f))};
    // Each dash covers 60 of its 90 degrees, from 15 to 75 for the first, which leaves 30-degree
    // gaps centred on the axes. The radius of 0.52 passes just outside the hit box's sides, which
    // lie 0.475 from its centre, but inside its corners.
    for (int i = 0; i < 4; ++i) {
        Shape dash = Shape::Ring(HIT_BOX_CENTER, 0.52f, 0.07f, WHITE);
        dash.arcStart = 15.0f + 90.0f * static_cast<float>(i);
        dash.arcDegrees = 60.0f;
        s.push_back(dash);
    }
    s.push_back(Shape::Circle(HIT_BOX_CENTER, 0.06f, WHITE.WithAlpha(0.7f)));
    return s;
}

std::vector<Shape> StunStarShapes() {
    const Color yellow = Hex("#FFE066");
    std::vector<Shape> s;
    for (int i = 0; i < 3; ++i) {
        // The stars stand 120 degrees apart on an ellipse half as high as it is wide, so they read
        // as a halo seen at a slant.
        const float a = static_cast<float>(i) * 2.0f * engine::PI / 3.0f;
        s.push_back(Outlined(Star({0.7f * std::cos(a), 0.35f * std::sin(a)}, 0.2f, 0.09f, 5, yellow), Hex("#C99700"), 0.03f));
    }
    return s;
}

std::vector<Shape> PickupPopShapes() {
    std::vector<Shape> s{Shape::Ring({0, 0}, 0.42f, 0.08f, WHITE)};
    for (int i = 0; i < 4; ++i) {
        // The glints sit on the diagonals. Their inner tips reach in to 0.5, clear of the ring's
        // outer edge at 0.46.
        const float a = engine::PI / 4.0f + static_cast<float>(i) * engine::PI / 2.0f;
        s.push_back(Star({0.62f * std::cos(a), 0.62f * std::sin(a)}, 0.12f, 0.05f, 4, WHITE));
    }
    return s;
}

std::vector<Shape> PieceShapes() {
    return {Shape::Circle({0.04f, -0.05f}, 0.24f, {0, 0, 0, 0.18f}),
            Outlined(Shape::Circle({0, 0}, 0.22f, WHITE), {0.55f, 0.55f, 0.55f, 1}, 0.05f),
            Shape::Circle({-0.07f, 0.07f}, 0.07f, {1, 1, 1, 0.7f})};
}

}  // namespace thumpyard::art
