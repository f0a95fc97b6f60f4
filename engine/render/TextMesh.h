#pragma once
// A line of text in the world, such as the name label over a fighter. Upright by default:
// the label keeps reading left to right while the art under it turns.

#include <memory>
#include <string>

#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

namespace engine {

// Which point of the text box sits on the object's position.
enum class TextAnchor { MiddleCenter, LowerCenter, MiddleLeft };

class TextMesh : public Renderer {
public:
    std::string text;  // UTF-8, one line
    std::shared_ptr<Font> font;
    int fontSize = 32;            // points (glyph pixels) the layout is measured at
    float characterSize = 0.02f;  // world units per glyph pixel at fontSize
    FontStyle style = FontStyle::Normal;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color outlineColor = Color::Black();
    float outlineWidth = 0.0f;  // glyph pixels at fontSize; 0 = none
    bool followRotation = false;

    // Measured width (sum of glyph advances) in world units, world scale included.
    float WorldWidth() const;
    // Line height in world units, world scale included.
    float WorldHeight() const;

    Rect WorldBounds() const override;
    Rect Reach() const override;
    void Draw(Painter& painter) const override;

private:
    // The box in text space, outline included, as its lower-left corner (x, y) and upper-right
    // corner (width, height), and what else the world box depends on: the glyph scale and
    // whether the label turns.
    KeptBox::Key BoundsKey() const;
    Rect ComputeWorldBounds(const Rect& corners) const;
    Vector2 Pivot() const;
    // Text space (glyph pixels at fontSize, origin at the anchor) to world.
    Affine2 TextToWorld() const;
    float MeasuredWidth() const;

    // Measuring walks the glyphs; labels rarely change, so the last result is kept.
    mutable std::string measuredText_;
    mutable const Font* measuredFont_ = nullptr;
    mutable int measuredSize_ = 0;
    mutable FontStyle measuredStyle_ = FontStyle::Normal;
    mutable float measuredWidth_ = 0.0f;
    KeptBox worldBounds_;
    KeptBox reach_;
};

}  // namespace engine
