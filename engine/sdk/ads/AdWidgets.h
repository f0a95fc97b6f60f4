#pragma once
// The few widget builders the desktop ad network draws its card and banners with.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace engine {
class Font;
class Image;
class Object;
}  // namespace engine

namespace engine::sdk::widgets {

// A new child laid out from one corner or edge of its parent: `anchor` is both the anchor and
// the pivot, `offset` moves it from there (canvas units).
Object& Place(Object& parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size);
// A new child covering the whole of its parent.
Object& Cover(Object& parent, const char* name);
Image& Fill(Object& o, Color color, float corner);
Text& Words(Object& o, const std::shared_ptr<Font>& font, const std::string& text, float size, Color color,
            HorizontalAlign align = HorizontalAlign::Center);

// Makes `root` a card screen of its own: a canvas, a backdrop of `backdrop` over the whole
// window that catches every pointer, and the card's plate of `face` (size `size`, centred),
// which is returned.
Object& CardScreen(Object& root, Color backdrop, Color face, Vector2 size);

// A card's button: a rounded plate of `face` placed as Place does, pressed with `press`, with
// its caption (the returned text) across it.
struct CardButton {
    Object* object;
    Text* caption;
};
CardButton PressButton(Object& parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size, Color face,
                       float corner, const std::shared_ptr<Font>& font, const std::string& caption, float captionSize,
                       Color captionColor, std::function<void()> press);

}  // namespace engine::sdk::widgets
