#include "art/AppIcon.h"

#include <algorithm>
#include <memory>

#include "art/Art.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/render/Painter.h"
#include "engine/render/Shape.h"

namespace thumpyard::art {

namespace {

using engine::Affine2;
using engine::Color;
using engine::Shape;
using engine::Vector2;

// The yard's lawn and the first colours of the fighters' palette.
constexpr Color GRASS{0.30f, 0.62f, 0.27f, 1};
constexpr Color GRASS_LIGHT{0.40f, 0.72f, 0.33f, 1};
constexpr Color GRASS_EDGE{0.16f, 0.38f, 0.17f, 1};
constexpr Color SHADOW{0, 0, 0, 0.25f};
constexpr Color BODY{1.0f, 0.31f, 0.37f, 1};
constexpr Color MOUTH{0.48f, 0.06f, 0.13f, 1};

constexpr Vector2 CENTRE{0.5f, 0.5f};
constexpr float BADGE_RADIUS = 0.46f;
// The fighter's larger side, as a share of the icon's.
constexpr float FIGHTER_SPAN = 0.74f;

void DrawBadge(engine::Painter& painter) {
    const Affine2 unit{};
    painter.DrawShape(Shape::Circle(CENTRE - Vector2{0, 0.02f}, BADGE_RADIUS, SHADOW), unit, Color::White());
    painter.DrawShape(Shape::Circle(CENTRE, BADGE_RADIUS, GRASS).WithOutline(GRASS_EDGE, 0.03f), unit, Color::White());
    painter.DrawShape(Shape::Circle(CENTRE + Vector2{-0.08f, 0.08f}, 0.26f, GRASS_LIGHT), unit, Color::White());
}

// The fighter standing idle, its tinted parts in the palette's first colours, fitted into the
// badge with its hammer reaching out to the side.
void DrawFighter(engine::Painter& painter) {
    const std::shared_ptr<const engine::SkeletonData> data = FighterSkeleton();
    engine::Skeleton skeleton(data);
    engine::AnimationState state(data);
    state.SetAnimation(0, "body_idle", true);
    state.SetAnimation(1, "hammer_idle", false);
    state.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    for (const char* slot : {"body", "h_hand"})
        if (engine::Slot* s = skeleton.FindSlot(slot)) s->color = BODY;
    if (engine::Slot* mouth = skeleton.FindSlot("attack_mouth_f0")) mouth->color = MOUTH;

    const engine::Rect bounds = skeleton.Bounds();
    const float scale = FIGHTER_SPAN / std::max(bounds.width, bounds.height);
    const Vector2 middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    const Affine2 toUnit = Affine2::TRS(CENTRE - middle * scale, 0.0f, {scale, scale});
    const std::vector<engine::Bone>& bones = skeleton.Bones();
    for (const engine::Slot& slot : skeleton.Slots()) {
        if (!slot.visible || !slot.shapes) continue;
        for (const Shape& shape : *slot.shapes) painter.DrawShape(shape, toUnit * bones[slot.bone].world, slot.color * slot.poseColor);
    }
}

}  // namespace

void DrawAppIcon(engine::Painter& painter) {
    painter.Clear(GRASS.WithAlpha(0.0f));
    painter.SetCanvasSpace(painter.ViewportSize().y);  // the unit square, y up
    DrawBadge(painter);
    DrawFighter(painter);
}

}  // namespace thumpyard::art
