#pragma once
// The screens' named styles. A widget record names its style; each kind looks in its own
// table: labels in the text styles, plates, cards and images in the plate styles, buttons in
// the button styles, figures in the figure styles.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace thumpyard::layout {

struct TextShadow {
    engine::Color color = engine::Color::Clear();
    engine::Vector2 offset{};
};

struct TextStyle {
    float size = 40.0f;
    engine::Color color{};
    engine::HorizontalAlign align = engine::HorizontalAlign::Center;
    TextShadow shadow{};
    float outline = 0.0f;  // canvas units of a dark outline; 0 for none
};

// A corner radius of `fixed` canvas units plus `ofShortSide` of the rect's shorter side.
struct Corner {
    float fixed = 0.0f;
    float ofShortSide = 0.0f;
    float For(engine::Vector2 size) const;
};
inline constexpr Corner ROUND{0.0f, 0.5f};

struct PlateStyle {
    engine::Color color{};
    Corner corner{};
    bool catchesPresses = false;  // hit tests see it (a scrim or a touch zone does)
    bool radialFill = false;      // fills as a pie (a recharge bar)
};

struct ButtonStyle {
    engine::Color face{};
    Corner corner{};
    TextStyle caption{};
};

struct FigureStyle {
    float unitsTall = 4.0f;         // skeleton units from the rect's bottom to its top
    engine::Vector2 origin{};       // of the skeleton, from the rect's centre in rect fractions
};

template <class Style>
struct NamedStyle {
    std::string_view name;
    Style style;
};

// Null when the style has no entry.
const TextStyle* FindTextStyle(std::string_view name);
const PlateStyle* FindPlateStyle(std::string_view name);
const ButtonStyle* FindButtonStyle(std::string_view name);
const FigureStyle* FindFigureStyle(std::string_view name);

// The name field's own text and placeholder.
inline constexpr std::string_view NAME_FIELD_TEXT = "nameFieldText";
inline constexpr std::string_view NAME_FIELD_PLACEHOLDER = "nameFieldPlaceholder";

}  // namespace thumpyard::layout
