#pragma once
// The on-screen stick. The component sits on a touch zone (a RectTransform with a raycast
// target, usually a transparent image over a good part of the screen); `background` is the
// stick's base inside it and `handle` the knob, a child of the background anchored at its
// centre. A press inside the zone brings the base to the press point (a floating stick) and
// the knob follows the pointer from its first pixel; the axes are the knob's offset from the
// base's centre over the base's radius (half its width), clamped to the unit circle, +y up.
// Releasing re-centres the knob and zeroes the axes. The stick only reports its axes; the
// game reads them.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class RectTransform;

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    RectTransform* background = nullptr;
    RectTransform* handle = nullptr;
    // Fraction of the base's radius the knob may travel (the axes still reach 1).
    float handleRange = 1.0f;
    // Deflections shorter than this (0..1) read zero.
    float deadZone = 0.0f;

    float Horizontal() const { return axes_.x; }
    float Vertical() const { return axes_.y; }
    Vector2 Direction() const { return axes_; }
    bool IsHeld() const { return held_; }

    // Zero axes, knob back at the centre of the base.
    void ResetAxes();
    // The base back where the layout put it, before the first press moved it.
    void ReCenterBase();

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

private:
    void MoveBaseTo(Vector2 canvasPoint);
    void Follow(Vector2 canvasPoint);

    Vector2 axes_{};
    bool held_ = false;
    int pointerId_ = 0;
    bool layoutRemembered_ = false;
    Vector2 layoutPosition_{};  // the background's anchoredPosition as laid out
};

}  // namespace engine
