#pragma once
// One line of UTF-8 text placed in its rect by the alignment. Sizes are in canvas units, so
// fontSize is the point size at 1080p; the painter rasterises at the size shown on screen.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class HorizontalAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<Font> font;
    float fontSize = 36.0f;
    FontStyle style = FontStyle::Normal;
    HorizontalAlign horizontalAlign = HorizontalAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0.0f;  // canvas units; 0 = none
    Color shadowColor = Color::Clear();
    Vector2 shadowOffset{};     // canvas units, y up

    // Width of the text at fontSize in canvas units: the sum of the glyph advances.
    float PreferredWidth() const { return MeasureWidth(text); }
    // Width of any string as this text would draw it, in canvas units.
    float MeasureWidth(std::string_view utf8) const;
    // Height of a line in canvas units (the font's line height; fontSize without a font).
    float LineHeight() const;
    // Where the alignment puts the text inside its rect, 0..1 on each axis.
    Vector2 AlignmentPivot() const;

    void Draw(Painter& painter, const Rect& rect, const Affine2& layoutToCanvas) override;

private:
    int PointSize() const;
    // Canvas units per glyph pixel at PointSize().
    float UnitsPerGlyphPixel() const { return fontSize / static_cast<float>(PointSize()); }
};

}  // namespace engine
