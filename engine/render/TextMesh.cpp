/*
 * Places one line of text in the world and reports its size and boxes. Layout happens in glyph
 * pixels around the anchor; a single transform then applies characterSize, world scale and
 * optional rotation, for drawing and exact bounds alike. The measured width feeds the bounds key,
 * so a change of text, font, size or style reaches the kept boxes through the numbers in that key.
 */
#include "engine/render/TextMesh.h"

#include "engine/core/Transform.h"
#include "engine/render/Painter.h"

namespace engine {

// The pivot is a fraction of the text box, with 0 at the left or bottom edge.
Vector2 TextMesh::Pivot() const {
    switch (anchor) {
        case TextAnchor::LowerCenter: return {0.5f, 0.0f};
        case TextAnchor::MiddleLeft: return {0.0f, 0.5f};
        case TextAnchor::MiddleCenter: break;
    }
    return {0.5f, 0.5f};
}

// With characterSize 0.02 and a world scale of 2, one glyph pixel covers 0.04 world units.
Affine2 TextMesh::TextToWorld() const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    return Affine2::TRS(t.Position().XY(), followRotation ? t.Rotation() : 0.0f,
                        {characterSize * scale.x, characterSize * scale.y});
}

float TextMesh::MeasuredWidth() const {
    if (!font) return 0.0f;
    if (measuredFont_ != font.get() || measuredSize_ != fontSize || measuredStyle_ != style || measuredText_ != text) {
        measuredFont_ = font.get();
        measuredSize_ = fontSize;
        measuredStyle_ = style;
        measuredText_ = text;
        measuredWidth_ = font->MeasureWidth(text, fontSize, style);
    }
    return measuredWidth_;
}

// The absolute scale keeps the width positive for a mirrored label; the outline is not counted.
float TextMesh::WorldWidth() const {
    return MeasuredWidth() * characterSize * std::fabs(GetTransform().LossyScale().x);
}

float TextMesh::WorldHeight() const {
    const float lineHeight = font ? static_cast<float>(font->LineHeight(fontSize)) : 0.0f;
    return lineHeight * characterSize * std::fabs(GetTransform().LossyScale().y);
}

KeptBox::Key TextMesh::BoundsKey() const {
    const Vector2 size{MeasuredWidth(), font ? static_cast<float>(font->LineHeight(fontSize)) : 0.0f};
    const Vector2 pivot = Pivot();
    // For a 100 by 40 box, LowerCenter and outline 2, lo is (-52, -2) and hi is (52, 42).
    const Vector2 lo = Vector2{-pivot.x * size.x, -pivot.y * size.y} - Vector2{outlineWidth, outlineWidth};
    const Vector2 hi = lo + size + Vector2{2 * outlineWidth, 2 * outlineWidth};
    // The corners themselves, as they are: a width taken and added back may round.
    return {{lo.x, lo.y, hi.x, hi.y}, {characterSize, followRotation ? 1.0f : 0.0f}};
}

Rect TextMesh::Reach() const {
    const KeptBox::Key key = BoundsKey();
    if (const Rect* bounds = worldBounds_.Find(GetTransform(), key)) return *bounds;
    const Rect& c = key.local;
    return reach_.Get(GetTransform(), key, [&] {
        // ReachAround expects a width and height, so the corners are converted here. It reads only
        // the transform's scale itself, hence characterSize is passed as the extra factor.
        return ReachAround(GetTransform(), {c.x, c.y, c.width - c.x, c.height - c.y}, characterSize);
    });
}

Rect TextMesh::WorldBounds() const {
    const KeptBox::Key key = BoundsKey();
    return worldBounds_.Get(GetTransform(), key, [&] { return ComputeWorldBounds(key.local); });
}

Rect TextMesh::ComputeWorldBounds(const Rect& corners) const {
    // The box's corners taken to world.
    const Vector2 lo{corners.x, corners.y};
    const Vector2 hi{corners.width, corners.height};
    const Affine2 toWorld = TextToWorld();
    // The first corner seeds both extremes, so the loop needs only the other three.
    Vector2 min = toWorld.Apply(lo), max = min;
    for (const Vector2 corner : {Vector2{hi.x, lo.y}, hi, Vector2{lo.x, hi.y}}) {
        const Vector2 p = toWorld.Apply(corner);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

void TextMesh::Draw(Painter& painter) const {
    if (!font || text.empty()) return;
    TextOptions options;
    options.pivot = Pivot();
    // Multiplying the alphas fades the outline along with the text: an outline alpha of 0.8 under
    // a text alpha of 0.5 gives 0.4.
    options.outlineColor = outlineColor.WithAlpha(outlineColor.a * color.a);
    options.outlineWidth = outlineWidth;
    painter.DrawText(text, *font, fontSize, style, color, TextToWorld(), options);
}

}  // namespace engine
