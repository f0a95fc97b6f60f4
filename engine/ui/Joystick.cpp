/*
 * Turns one pointer's press, drag and release into a stick deflection. A press claims the stick,
 * brings the base under the pointer and then measures; further drags of that pointer measure
 * again, and its release or a disable zeroes the axes. The base stays where the last press left it
 * until ReCenterBase is called.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/Object.h"
#include "engine/ui/LayoutMapping.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
}  // namespace

void Joystick::ResetAxes() {
    axes_ = {};
    if (handle) handle->anchoredPosition = {};
}

void Joystick::ReCenterBase() {
    if (background && layoutRemembered_) background->anchoredPosition = layoutPosition_;
}

void Joystick::OnPointerDown(PointerEventData& data) {
    if (held_) return;  // one finger steers; others are for the buttons
    held_ = true;
    pointerId_ = data.pointerId;
    // The knob follows from the first pixel, not after the drag threshold.
    data.useDragThreshold = false;
    const auto* zone = GetComponent<RectTransform>();
    // The base moves before Follow measures, so a press inside the zone starts without deflection;
    // a press outside it leaves the base in place and can deflect the knob at once.
    if (zone && zone->Contains(data.canvasPosition)) MoveBaseTo(data.canvasPosition);
    Follow(data.canvasPosition);
}

void Joystick::OnDrag(PointerEventData& data) {
    if (held_ && data.pointerId == pointerId_) Follow(data.canvasPosition);
}

void Joystick::OnPointerUp(PointerEventData& data) {
    if (!held_ || data.pointerId != pointerId_) return;
    held_ = false;
    ResetAxes();
}

void Joystick::OnDisable() {
    // With held_ cleared, later drags of the same press are ignored.
    held_ = false;
    ResetAxes();
}

void Joystick::MoveBaseTo(Vector2 canvasPoint) {
    if (!background) return;
    // Remembered only once: a later press would otherwise record a base that has already moved.
    if (!layoutRemembered_) {
        layoutPosition_ = background->anchoredPosition;
        layoutRemembered_ = true;
    }
    // Moving anchoredPosition moves the base as its parents map it.
    const Vector2 drawnCentre = background->LayoutToCanvas().Apply(Centre(background->WorldRect()));
    background->anchoredPosition += CanvasToLayoutVector(ParentLayoutToCanvas(*background), canvasPoint - drawnCentre);
}

// With a base 200 wide the radius is 100: a pointer 150 to the right gives 1.5, clamped to 1,
// while one 10 to the right with a deadZone of 0.2 leaves axes and knob at zero.
void Joystick::Follow(Vector2 canvasPoint) {
    if (!background) return;
    const Rect base = background->WorldRect();
    const float radius = base.width * 0.5f;
    if (radius <= 0.0f) return;
    Vector2 deflection = (CanvasToLayout(background->LayoutToCanvas(), canvasPoint) - Centre(base)) / radius;
    const float length = deflection.Magnitude();
    if (length > 1.0f) deflection = deflection / length;
    axes_ = length < deadZone ? Vector2{} : deflection;
    if (handle) handle->anchoredPosition = axes_ * (radius * handleRange);
}

}  // namespace engine
