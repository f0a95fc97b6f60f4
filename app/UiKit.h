#pragma once
// Small helpers that lay the screens out on the 1920x1080 canvas: boxes placed by an anchor,
// rounded plates, labels in the game's font, buttons with a raised look and a pressed state,
// and name fields. One look for every screen.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shape.h"

namespace engine {
class Button;
class Font;
class Image;
class InputField;
class Object;
class Scene;
class Text;
}  // namespace engine

namespace thumpyard::ui {

// The screens' palette.
namespace palette {
inline constexpr engine::Color INK{0.13f, 0.15f, 0.22f, 1.0f};
inline constexpr engine::Color CARD{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr engine::Color CARD_SHADOW{0.05f, 0.07f, 0.12f, 0.35f};
inline constexpr engine::Color SCRIM{0.04f, 0.06f, 0.12f, 0.55f};
inline constexpr engine::Color PLATE{0.08f, 0.1f, 0.14f, 0.55f};
inline constexpr engine::Color GOLD{1.0f, 0.82f, 0.25f, 1.0f};
inline constexpr engine::Color GREEN{0.30f, 0.80f, 0.36f, 1.0f};
inline constexpr engine::Color BLUE{0.25f, 0.62f, 0.96f, 1.0f};
inline constexpr engine::Color ORANGE{1.0f, 0.58f, 0.16f, 1.0f};
inline constexpr engine::Color PURPLE{0.60f, 0.42f, 0.93f, 1.0f};
inline constexpr engine::Color RED{0.94f, 0.32f, 0.30f, 1.0f};
inline constexpr engine::Color GREY{0.62f, 0.66f, 0.72f, 1.0f};
inline constexpr engine::Color SOFT{0.93f, 0.95f, 0.98f, 1.0f};
}  // namespace palette

// Everything a screen builder needs.
struct Kit {
    engine::Scene& scene;
    std::shared_ptr<engine::Font> font;
};

// A child of `parent` whose pivot and anchor are both `anchor` (0..1 of the parent), moved by
// `offset` canvas units and `size` large. Inactive when `active` is false.
engine::Object& Box(const Kit& kit, engine::Object& parent, const char* name, engine::Vector2 anchor,
                    engine::Vector2 offset, engine::Vector2 size, bool active = true);
// A child that fills its parent, grown by `inset` on every side when negative.
engine::Object& Stretch(const Kit& kit, engine::Object& parent, const char* name, float inset = 0.0f,
                        bool active = true);

engine::Image& Plate(engine::Object& o, engine::Color color, float corner);
// A white rounded card with a soft shadow below it, on `o`.
engine::Image& Card(const Kit& kit, engine::Object& o, float corner = 40.0f);

struct LabelStyle {
    float size = 40.0f;
    engine::Color color = palette::INK;
    int align = 1;  // 0 left, 1 centre, 2 right
    bool shadow = false;
    float outline = 0.0f;
};
engine::Text& Label(const Kit& kit, engine::Object& o, const std::string& text, const LabelStyle& style);

// A raised rounded button: its face in `color` over a darker lip, `caption` on it (empty for
// an icon button), `onClick` when clicked.
engine::Button& MakeButton(const Kit& kit, engine::Object& o, engine::Color color, const std::string& caption,
                           float captionSize, std::function<void()> onClick);
// A round button with an icon drawn from shapes in the unit square (0..1).
engine::Button& MakeRoundButton(const Kit& kit, engine::Object& o, engine::Color color,
                                std::vector<engine::Shape> icon, std::function<void()> onClick);

// A name field: a light rounded box with the text, a placeholder, and a caret when editing.
engine::InputField& MakeNameField(const Kit& kit, engine::Object& o, const std::string& placeholder,
                                  std::function<void(const std::string&)> onEndEdit);

engine::Color Darker(engine::Color c, float amount = 0.22f);

}  // namespace thumpyard::ui
