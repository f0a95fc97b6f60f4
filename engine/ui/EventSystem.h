#pragma once
// Turns the frame's pointers (Input::Pointers: the mouse's left button and every finger)
// into widget events, and holds the keyboard focus. Added with
// scene.AddSystem<EventSystem>(scene); it dispatches in the systems' BeforeUpdate, after the
// Start calls and before any component's Update, so a button's onClick has run before the
// game's Update asks IsPointerOverUI.
//
// Raycast: the object under a pointer is the one drawn last there (UISystem's order: canvases
// in order, an object after its parent, later siblings on top) among the active objects
// carrying an active and enabled Graphic with raycastTarget set whose RectTransform contains
// the point. raycastTarget alone decides: a fully transparent image still catches pointers,
// which is how invisible touch zones are made.
//
// One gesture per pointer, from down to up:
//   down   focus moves to the nearest interactable Selectable (or is cleared); OnPointerDown
//          to the nearest down handler.
//   move   once the pointer is more than pixelDragThreshold pixels from where it went down, the
//          nearest drag handler from the pressed object upward takes the gesture: OnBeginDrag,
//          then OnDrag on every move. When that is not the object that got the down event, the
//          pressed one gets its OnPointerUp at once, so a drag that starts on a button inside a
//          scroll list drags the list and lets the button go.
//   up     OnPointerUp to the pressed handler; OnPointerClick when no drag began and the pointer
//          is released over the same click handler it pressed; OnEndDrag when dragging.
// Objects that go inactive (or are destroyed, or leave every canvas) in mid-gesture drop out of
// it: they get no further events, and the gesture itself goes on until the pointer is released.

#include <array>
#include <cstddef>

#include "engine/core/Event.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Object;
class Selectable;
class UISystem;

class EventSystem : public SceneSystem {
public:
    explicit EventSystem(Scene& scene) : scene_(scene) {}

    // Window pixels a pointer travels from its press point before a drag begins.
    int pixelDragThreshold = 15;
    // Raised by every button of the scene as it is clicked, just before its onClick runs (a
    // click sound needs no wiring of its own on each button).
    Event<> buttonClicked;

    void BeforeUpdate() override;

    // Whether the pointer with this id (by default the mouse, held or not) is over a raycast
    // target of an active canvas.
    bool IsPointerOverUI(int pointerId = Input::MOUSE_POINTER_ID) const;
    // The topmost raycast target's object at a pixel (window pixels, origin top-left), or null;
    // `canvas`, when given, receives the canvas it belongs to.
    Object* Raycast(Vector2 pixel, Canvas** canvas = nullptr) const;

    Selectable* Focused() const { return focused_; }
    // The interactable selectable under the mouse pointer this frame, or null (no mouse, or
    // nothing selectable under it). Touches do not hover.
    Selectable* Hovered() const { return hovered_; }
    // Moves the focus: OnDeselect on the previous selectable, then OnSelect on the new one
    // (unless OnDeselect moved the focus itself). Null, or a selectable that is not active
    // and enabled, clears it.
    void SetFocus(Selectable* selectable);
    // Drops a selectable that is being destroyed without calling it back.
    void Forget(Selectable& selectable);

private:
    struct Gesture {
        bool active = false;
        PointerEventData data;
        Vector2 lastPosition{};
        Object* pressTarget = nullptr;  // got OnPointerDown (or is the click handler); gets OnPointerUp
        Object* clickTarget = nullptr;
        Object* dragTarget = nullptr;
    };

    UISystem* Ui() const;
    Gesture* FindGesture(int pointerId);
    Gesture* FreeGesture();
    void Process(const Pointer& pointer);
    void Press(Gesture& g, const Pointer& pointer);
    void Move(Gesture& g, Vector2 position);
    void BeginDrag(Gesture& g);
    // Ends the gesture; a click is only possible when `mayClick`.
    void Release(Gesture& g, bool mayClick);
    void FocusFromPress(Object* hit);
    void UpdateHover(const Input& input);
    // Forgets every gesture object that is no longer active under an active canvas.
    void PruneGestures();

    Scene& scene_;
    std::array<Gesture, Input::MAX_POINTERS> gestures_{};
    Selectable* focused_ = nullptr;
    Selectable* hovered_ = nullptr;
};

}  // namespace engine
