/*
 * Small builders that create scene objects and set up their layout and graphics. Place and Cover
 * make a child with a RectTransform; Fill and Words then add a picture or a text to it. CardScreen
 * and PressButton join these into a whole screen and a working button. No state is kept between
 * calls.
 */
#include "engine/sdk/ads/AdWidgets.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::sdk::widgets {

Object& Place(Object& parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size) {
    Object& o = parent.GetScene().CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    // With one point as anchor and pivot, the offset is the gap from that corner: anchor {1,1},
    // offset {-40,-40} and size {220,90} leave 40 units to the top and right edges and put the
    // centre 150 from the right and 85 from the top.
    rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
    rect.anchoredPosition = offset;
    rect.sizeDelta = size;
    return o;
}

Object& Cover(Object& parent, const char* name) {
    Object& o = parent.GetScene().CreateObject(name, &parent);
    auto& rect = o.AddComponent<RectTransform>();
    // The anchors sit in opposite corners, so a zero sizeDelta means exactly the parent's size,
    // also after the parent changes.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return o;
}

Image& Fill(Object& o, Color color, float corner) {
    auto& image = o.AddComponent<Image>();
    image.color = color;
    image.cornerRadius = corner;
    return image;
}

Text& Words(Object& o, const std::shared_ptr<Font>& font, const std::string& text, float size, Color color,
            HorizontalAlign align) {
    auto& t = o.AddComponent<Text>();
    t.font = font;
    t.text = text;
    t.fontSize = size;
    t.style = FontStyle::Bold;
    t.color = color;
    t.horizontalAlign = align;
    // Lets the pointer through to the plate beneath, so that a caption does not block its button.
    t.raycastTarget = false;
    return t;
}

Object& CardScreen(Object& root, Color backdrop, Color face, Vector2 size) {
    root.AddComponent<RectTransform>();
    root.AddComponent<Canvas>();
    Fill(Cover(root, "backdrop"), backdrop, 0.0f);
    Object& plate = Place(root, "card", {0.5f, 0.5f}, {0, 0}, size);
    Fill(plate, face, 48.0f);
    return plate;
}

CardButton PressButton(Object& parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size, Color face,
                       float corner, const std::shared_ptr<Font>& font, const std::string& caption, float captionSize,
                       Color captionColor, std::function<void()> press) {
    Object& o = Place(parent, name, anchor, offset, size);
    auto& button = o.AddComponent<Button>();
    button.targetGraphic = &Fill(o, face, corner);
    button.onClick.Add(std::move(press));
    return {&o, &Words(Cover(o, "label"), font, caption, captionSize, captionColor)};
}

}  // namespace engine::sdk::widgets
