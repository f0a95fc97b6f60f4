#pragma once
// A pressable widget: onClick runs when a pointer goes down and up on it without dragging,
// or when Click() is called (Enter on a screen's default button, scripted presses).
//
// Looks while pressed: the target image is tinted, optionally shows other shapes, and the
// button's RectTransform shrinks. Tints multiply the image's own colour rather than replace
// it, so a colour the game gives the image (a palette tint, even in mid-press) survives:
//   shown colour = image colour (as the game last set it) * normalColor, highlightedColor
//   while the mouse is over it, pressedColor while held, or
//   disabledColor while not interactable.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/render/Shape.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;

class Button : public Selectable, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    Event<> onClick;

    // The image that shows the state; null at first use means the Image on this object.
    Image* targetGraphic = nullptr;
    Color normalColor = Color::White();
    Color highlightedColor{1.12f, 1.12f, 1.12f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    // Shown by the target image instead of its own shapes while held (none: unchanged).
    std::vector<Shape> pressedShapes;
    // Multiplies the RectTransform's localScale while held.
    float pressedScale = 0.94f;

    // Runs onClick when the button is interactable, active and enabled.
    void Click();
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

    // Follows changes of `interactable` and of the colours.
    void Update() override;
    void OnDisable() override;

private:
    Image* Target();
    Color StateTint() const;
    void ApplyTint();
    void EndPress();

    bool pressed_ = false;
    bool targetLookedUp_ = false;
    // The image last tinted, its colour as the game set it, the tint applied on top and the
    // colour that gave. A colour other than `shown_` was set by the game since: it is the
    // new untinted colour.
    Image* tinted_ = nullptr;
    Color untinted_ = Color::White();
    Color appliedTint_ = Color::White();
    Color shown_ = Color::White();
    // What a press changed, to be put back on release.
    Vector2 releasedScale_{1.0f, 1.0f};
    Image* swappedTarget_ = nullptr;
    std::vector<Shape> releasedShapes_;
};

}  // namespace engine
