#pragma once
// What the event system tells a widget about one pointer gesture, and the handler mix-ins a
// component implements to hear about it. A component picks the events it wants by deriving
// from their interfaces next to Component:
//
//   class Knob : public Component, public IPointerDownHandler, public IDragHandler { ... };
//
// Every event goes to the first enabled component implementing its interface on the object
// under the pointer or its nearest ancestor (up to the canvas object): handlers bubble.

#include "engine/core/Math.h"

namespace engine {

class Canvas;
class Object;

struct PointerEventData {
    int pointerId = 0;          // Input::MOUSE_POINTER_ID or a finger's id
    Vector2 position{};         // window pixels, origin top-left, y down
    Vector2 canvasPosition{};   // `canvas` units, origin bottom-left, y up
    Vector2 delta{};            // pixels moved since this pointer's previous event
    Vector2 pressPosition{};    // pixels where the pointer went down
    Object* pressedObject = nullptr;  // the object hit when the pointer went down; null once gone
    Canvas* canvas = nullptr;   // the canvas of that object, which canvasPosition is measured in
    bool dragging = false;      // a drag began (the pointer travelled past the drag threshold)
    // A pointer-down handler that must follow the pointer from its first pixel (a joystick,
    // a text selection) clears this: the drag then begins with the first move.
    bool useDragThreshold = true;

    // `delta` in canvas units, y up.
    Vector2 CanvasDelta() const;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& /*data*/) {}
};

// Sent to the object that got OnPointerDown when the pointer goes up, wherever it is, or as
// soon as a drag handled elsewhere takes the gesture over.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& /*data*/) {}
};

// A release over the same handler that was pressed, when no drag began.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& /*data*/) {}
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& /*data*/) {}
};

// The drag target is the nearest IDragHandler from the pressed object upward; it also gets
// OnBeginDrag and OnEndDrag when it implements those.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& /*data*/) {}
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& /*data*/) {}
};

}  // namespace engine
