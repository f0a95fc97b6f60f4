/*
 * Measures and draws a line of text with a font that works in whole point sizes. The requested
 * fontSize is rounded and clamped for the font, and the remaining ratio is applied as a scale to
 * measurements and drawing alike, so the two agree.
 */
#include "engine/ui/Text.h"

#include "engine/render/Painter.h"

namespace engine {

int Text::PointSize() const {
    // A fontSize of 36.4 uses the font at 36, and UnitsPerGlyphPixel makes up the rest with about
    // 1.011.
    const long rounded = std::lround(fontSize);
    return static_cast<int>(std::clamp<long>(rounded, Font::MIN_POINT_SIZE, Font::MAX_POINT_SIZE));
}

float Text::MeasureWidth(std::string_view utf8) const {
    if (!font || fontSize <= 0.0f) return 0.0f;
    return font->MeasureWidth(utf8, PointSize(), style) * UnitsPerGlyphPixel();
}

float Text::LineHeight() const {
    return font ? static_cast<float>(font->LineHeight(PointSize())) * UnitsPerGlyphPixel() : fontSize;
}

Vector2 Text::AlignmentPivot() const {
    const float x = horizontalAlign == HorizontalAlign::Left ? 0.0f
                    : horizontalAlign == HorizontalAlign::Right ? 1.0f : 0.5f;
    const float y = verticalAlign == VerticalAlign::Bottom ? 0.0f
                    : verticalAlign == VerticalAlign::Top ? 1.0f : 0.5f;
    return {x, y};
}

void Text::Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) {
    if (!font || text.empty() || fontSize <= 0.0f) return;
    const float scale = UnitsPerGlyphPixel();
    TextOptions options;
    options.pivot = AlignmentPivot();
    options.outlineColor = outlineColor * color;
    // Divided by the scale because the transform below multiplies by it again: a width of 3 at
    // scale 1.5 is passed as 2.
    options.outlineWidth = outlineWidth / scale;
    options.shadowColor = shadowColor * color;
    options.shadowOffset = shadowOffset / scale;
    // The same fractions pick the point in the rect and the pivot of the text, so right-aligned
    // text ends at the right edge.
    const Vector2 anchor{rect.x + rect.width * options.pivot.x, rect.y + rect.height * options.pivot.y};
    painter.DrawText(text, *font, PointSize(), style, color,
                     layoutToCanvas * Affine2::TRS(anchor, 0.0f, {scale, scale}), options);
}

}  // namespace engine
