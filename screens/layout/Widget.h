#pragma once
// The screens are tables of widget records, one record per widget, built in table order by one
// builder (LayoutBuilder.h). A record says where its widget sits on the 1920x1080 canvas
// (canvas units, y up), which named style it takes (Styles.h), what it says and which named
// action it runs; the panels then bind their fields to the widgets by id.

#include <optional>
#include <string_view>

#include "art/Icons.h"
#include "engine/core/Math.h"

namespace thumpyard::layout {

using engine::Vector2;

enum class Kind {
    Box,        // an empty rect that holds others
    Plate,      // a rounded plate in its plate style
    Card,       // a white rounded card with a soft shadow below it (plate style: its corner)
    Label,      // a text in its text style
    Button,     // a raised button in its button style, with its caption (text) or its icon
    Image,      // an icon, tinted in its plate style's colour
    NameField,  // a name field: `text` is the placeholder, `action` runs when editing ends
    Figure,     // the fighter's skeleton idling, in its figure style
    Video,      // a video player; its clip is handed to it by the panel's layout
};

enum class Placement {
    Anchored,   // `anchor` of the parent is also the widget's pivot; `size` is its size
    Fill,       // fills the parent, grown on each axis by `size` (negative: shrunk)
    FillWidth,  // as wide as the parent plus `size.x`, `size.y` high, at `anchor.y`
};

// Anchors (and pivots) on the parent, 0..1.
inline constexpr Vector2 CENTRE{0.5f, 0.5f};
inline constexpr Vector2 TOP{0.5f, 1.0f};
inline constexpr Vector2 BOTTOM{0.5f, 0.0f};
inline constexpr Vector2 LEFT{0.0f, 0.5f};
inline constexpr Vector2 RIGHT{1.0f, 0.5f};
inline constexpr Vector2 TOP_LEFT{0.0f, 1.0f};
inline constexpr Vector2 TOP_RIGHT{1.0f, 1.0f};
inline constexpr Vector2 BOTTOM_LEFT{0.0f, 0.0f};
inline constexpr Vector2 BOTTOM_RIGHT{1.0f, 0.0f};

struct Widget {
    std::string_view id{};      // unique on its screen: the object's name, and what fields bind to
    std::string_view parent{};  // the id of an earlier widget; empty for the screen's root
    Kind kind = Kind::Box;
    Vector2 anchor = CENTRE;
    Vector2 offset{};
    Vector2 size{};
    std::string_view style{};   // a style of the kind's table: text, plate, button or figure
    std::string_view text{};    // a label's text, a button's caption, a field's placeholder
    std::string_view action{};  // a button's click, a name field's end of editing
    Icon icon = Icon::None;   // an image's or a button's picture
    bool active = true;
    Placement placement = Placement::Anchored;
    std::optional<Vector2> pivot{};  // when it is not the anchor
    float popInFrom = 0.0f;        // > 0: springs in from this scale each time its screen opens
    bool pulse = false;            // grows and shrinks while shown (the Play buttons)
    std::string_view after{};        // a label this one follows: offset.x is the gap after its text
};

// Where the screens' shared pieces sit.
inline constexpr float EDGE = 60.0f;  // from the screen's edges to the corner buttons
inline constexpr Vector2 ROUND_BUTTON{112, 112};
inline constexpr Vector2 PLAY_BUTTON_POSITION{0, 300};  // of its centre, from the bottom centre
inline constexpr Vector2 PLAY_BUTTON_SIZE{480, 150};

}  // namespace thumpyard::layout
