/*
 * Builds the screens' widgets in layers: Box and Stretch create a placed child object, Plate and
 * Label put a graphic on an object, and Card, the button makers and MakeNameField combine these.
 * Objects come from the kit's scene and the helpers return references into it, so callers can go
 * on adjusting what they get. The button makers read their corner radius from the object's
 * RectTransform, so the object must be placed and sized first.
 */
#include "app/UiKit.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace thumpyard::ui {

using engine::Object;
using engine::Vector2;

namespace {
constexpr float LIP = 10.0f;  // canvas units of a button's darker lower edge
}

// Scales the colour channels and keeps alpha: an amount of 0.3 turns 1.0 into 0.7. Nothing is
// clamped, so amount should stay within 0 to 1.
engine::Color Darker(engine::Color c, float amount) {
    return {c.r * (1.0f - amount), c.g * (1.0f - amount), c.b * (1.0f - amount), c.a};
}

// With pivot and anchor at the same point, the offset runs from a point of the parent to the like
// point of the child: anchor {0.5, 0} with offset {0, 40} puts the child's bottom edge 40 units
// above the parent's.
Object& Box(const Kit& kit, Object& parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size,
            bool active) {
    Object& o = kit.scene.CreateObject(name, &parent, active);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = anchor;
    rt.anchoredPosition = offset;
    // Both anchors coincide, so sizeDelta is the size itself; MakeButton and MakeRoundButton rely
    // on that.
    rt.sizeDelta = size;
    return o;
}

Object& Stretch(const Kit& kit, Object& parent, const char* name, float inset, bool active) {
    Object& o = kit.scene.CreateObject(name, &parent, active);
    auto& rt = o.AddComponent<engine::RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    // With the anchors at opposite corners, sizeDelta is the difference from the parent's size: an
    // inset of 28 in a 300x100 parent gives 244x44.
    rt.sizeDelta = {-2.0f * inset, -2.0f * inset};
    return o;
}

// Callers turn raycastTarget off on the returned image when the plate is only decoration.
engine::Image& Plate(Object& o, engine::Color color, float corner) {
    auto& image = o.AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = corner;
    return image;
}

// Returns the face's image; o itself gets none. Add the card's contents after this call, or the
// face is drawn over them.
engine::Image& Card(const Kit& kit, Object& o, float corner) {
    // The shadow is a sibling drawn first, so it sits beneath the card.
    Object& shadow = Stretch(kit, o, "shadow");
    auto& shadowRect = *shadow.GetComponent<engine::RectTransform>();
    shadowRect.anchoredPosition = {0, -12};
    Plate(shadow, palette::CARD_SHADOW, corner).raycastTarget = false;
    Object& face = Stretch(kit, o, "face");
    return Plate(face, palette::CARD, corner);
}

// The text ignores the pointer, so a caption lying on a button doesn't take its clicks.
engine::Text& Label(const Kit& kit, Object& o, const std::string& text, const LabelStyle& style) {
    auto& t = o.AddComponent<engine::Text>();
    t.font = kit.font;
    t.text = text;
    t.fontSize = style.size;
    t.style = engine::FontStyle::Bold;
    t.color = style.color;
    t.raycastTarget = false;
    // Values other than 0 and 2 all centre the text.
    t.horizontalAlign = style.align == 0   ? engine::HorizontalAlign::Left
                        : style.align == 2 ? engine::HorizontalAlign::Right
                                           : engine::HorizontalAlign::Center;
    if (style.shadow) {
        t.shadowColor = {0, 0, 0, 0.35f};
        t.shadowOffset = {0, -4};
    }
    if (style.outline > 0.0f) {
        t.outlineColor = Darker(palette::INK, 0.3f);
        t.outlineWidth = style.outline;
    }
    return t;
}

namespace {

// The lip under the face, then the face; the face is what the button tints while pressed.
engine::Button& Raised(const Kit& kit, Object& o, engine::Color color, float corner, std::function<void()> onClick) {
    Object& lip = Stretch(kit, o, "lip");
    lip.GetComponent<engine::RectTransform>()->anchoredPosition = {0, -LIP};
    Plate(lip, Darker(color, 0.3f), corner).raycastTarget = false;
    auto& face = Plate(o, color, corner);
    auto& button = o.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    // An empty function is left out, since calling one would throw std::bad_function_call.
    if (onClick) button.onClick.Add(std::move(onClick));
    return button;
}

}  // namespace

// Expects o to come from Box. A stretched object's sizeDelta isn't its size, so the corner would
// come out wrong, and without a RectTransform the pointer read here is null.
engine::Button& MakeButton(const Kit& kit, Object& o, engine::Color color, const std::string& caption,
                           float captionSize, std::function<void()> onClick) {
    const Vector2 size = o.GetComponent<engine::RectTransform>()->sizeDelta;
    // The corner follows the shorter side: a 420x120 button gets 120 * 0.32 = 38.4.
    engine::Button& button = Raised(kit, o, color, std::min(size.x, size.y) * 0.32f, std::move(onClick));
    if (!caption.empty()) {
        Object& text = Stretch(kit, o, "caption");
        Label(kit, text, caption, {captionSize, engine::Color::White(), 1, true, 0.0f});
    }
    return button;
}

engine::Button& MakeRoundButton(const Kit& kit, Object& o, engine::Color color, std::vector<engine::Shape> icon,
                                std::function<void()> onClick) {
    const Vector2 size = o.GetComponent<engine::RectTransform>()->sizeDelta;
    // Half the shorter side makes a square object a circle, 42 for 84x84; other proportions give a
    // pill.
    engine::Button& button = Raised(kit, o, color, std::min(size.x, size.y) * 0.5f, std::move(onClick));
    if (!icon.empty()) {
        Object& iconObject = Stretch(kit, o, "icon");
        auto& image = iconObject.AddComponent<engine::Image>();
        image.shapes = std::move(icon);
        image.raycastTarget = false;
    }
    return button;
}

engine::InputField& MakeNameField(const Kit& kit, Object& o, const std::string& placeholder,
                                  std::function<void(const std::string&)> onEndEdit) {
    Plate(o, palette::SOFT, 28.0f);
    // The text and the placeholder get the same inset, so the hint stands where the typed name
    // will appear.
    Object& textObject = Stretch(kit, o, "text", 28.0f);
    engine::Text& text = Label(kit, textObject, "", {48.0f, palette::INK, 1, false, 0.0f});
    Object& hintObject = Stretch(kit, o, "placeholder", 28.0f);
    engine::Text& hint = Label(kit, hintObject, placeholder, {44.0f, palette::GREY, 1, false, 0.0f});
    auto& field = o.AddComponent<engine::InputField>();
    field.textComponent = &text;
    field.placeholder = &hint;
    field.characterLimit = 14;
    if (onEndEdit) field.onEndEdit.Add(std::move(onEndEdit));
    return field;
}

}  // namespace thumpyard::ui
