#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <span>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

// The first active and enabled component of `object` implementing H.
template <class H>
H* HandlerOn(const Object& object) {
    for (const auto& component : object.Components())
        if (component->IsActiveAndEnabled())
            if (auto* handler = dynamic_cast<H*>(component.get())) return handler;
    return nullptr;
}

// The nearest object from `from` upward, up to its canvas object, with a handler of H.
template <class H>
Object* FindTarget(Object* from) {
    for (Object* o = from; o; o = o->Parent()) {
        if (HandlerOn<H>(*o)) return o;
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// Delivers an event to `target`'s handler, if the target still has a live one.
template <class H>
void Send(Object* target, PointerEventData& data, void (H::*event)(PointerEventData&)) {
    if (!target) return;
    if (H* handler = HandlerOn<H>(*target)) (handler->*event)(data);
}

bool CatchesPointer(const Object& object, Vector2 canvasPoint) {
    const auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return false;
    for (const auto& component : object.Components()) {
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (graphic && graphic->raycastTarget && graphic->IsActiveAndEnabled()) return rect->Contains(canvasPoint);
    }
    return false;
}

// Draw order reversed: later siblings first, children before their parent.
Object* TopmostUnder(Object& object, Vector2 canvasPoint) {
    if (!object.ActiveInHierarchy()) return nullptr;
    const auto& children = object.transform.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Object& child = (*it)->GetObject();
        if (child.GetComponent<Canvas>()) continue;  // a nested canvas is drawn, and hit, on its own
        if (Object* hit = TopmostUnder(child, canvasPoint)) return hit;
    }
    return CatchesPointer(object, canvasPoint) ? &object : nullptr;
}

// Marks which tracked pointers point at `object` or one of its active descendants. Only live
// objects are visited, so a tracked pointer to a freed object is compared but never followed.
void MarkReachable(const Object& object, std::span<Object** const> tracked, std::span<bool> reachable) {
    if (!object.ActiveInHierarchy()) return;
    for (size_t i = 0; i < tracked.size(); ++i)
        if (*tracked[i] == &object) reachable[i] = true;
    for (const Transform* child : object.transform.Children()) MarkReachable(child->GetObject(), tracked, reachable);
}

}  // namespace

UISystem* EventSystem::Ui() const { return scene_.GetSystem<UISystem>(); }

void EventSystem::BeforeUpdate() {
    PruneGestures();
    Input& input = scene_.input;
    // A pointer that vanished without an up edge (a back end reset): end its gesture quietly.
    for (Gesture& g : gestures_)
        if (g.active && !input.FindPointer(g.data.pointerId)) Release(g, false);
    for (const Pointer pointer : input.Pointers()) Process(pointer);
    UpdateHover(input);
    if (focused_) focused_->OnUpdateSelected(input);
}

void EventSystem::UpdateHover(const Input& input) {
    hovered_ = nullptr;
    if (!input.MousePresent()) return;
    for (Object* o = Raycast(input.MousePosition()); o; o = o->Parent())
        if (auto* selectable = o->GetComponent<Selectable>()) {
            if (selectable->IsInteractable()) hovered_ = selectable;
            return;
        }
}

EventSystem::Gesture* EventSystem::FindGesture(int pointerId) {
    for (Gesture& g : gestures_)
        if (g.active && g.data.pointerId == pointerId) return &g;
    return nullptr;
}

EventSystem::Gesture* EventSystem::FreeGesture() {
    for (Gesture& g : gestures_)
        if (!g.active) return &g;
    return nullptr;
}

void EventSystem::Process(const Pointer& pointer) {
    Gesture* g = FindGesture(pointer.id);
    if (pointer.down) {
        if (g) Release(*g, false);  // pressed again before we saw it go up
        g = FreeGesture();
        if (!g) return;
        Press(*g, pointer);
    }
    // A pointer already held when this system came in has no gesture: it is ignored until it
    // goes down again.
    if (!g) return;
    if (pointer.position != g->lastPosition) Move(*g, pointer.position);
    if (!pointer.held) Release(*g, true);
}

void EventSystem::Press(Gesture& g, const Pointer& pointer) {
    g = Gesture{};
    g.active = true;
    g.lastPosition = pointer.position;
    PointerEventData& d = g.data;
    d.pointerId = pointer.id;
    d.position = d.pressPosition = pointer.position;
    Canvas* canvas = nullptr;
    Object* hit = Raycast(pointer.position, &canvas);
    FocusFromPress(hit);
    // Losing the focus may have closed the panel that was hit.
    if (hit && !hit->ActiveInHierarchy()) hit = nullptr;
    d.pressedObject = hit;
    d.canvas = hit ? canvas : nullptr;
    d.canvasPosition = d.canvas ? d.canvas->PixelToCanvas(pointer.position) : Vector2{};
    Object* downTarget = FindTarget<IPointerDownHandler>(hit);
    g.clickTarget = FindTarget<IPointerClickHandler>(hit);
    g.pressTarget = downTarget ? downTarget : g.clickTarget;
    g.dragTarget = FindTarget<IDragHandler>(hit);
    Send(downTarget, d, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Move(Gesture& g, Vector2 position) {
    PointerEventData& d = g.data;
    d.delta = position - g.lastPosition;
    d.position = position;
    g.lastPosition = position;
    if (d.canvas) d.canvasPosition = d.canvas->PixelToCanvas(position);
    if (!d.dragging && g.dragTarget) {
        const float threshold = d.useDragThreshold ? static_cast<float>(std::max(0, pixelDragThreshold)) : 0.0f;
        if ((position - d.pressPosition).SqrMagnitude() > threshold * threshold) BeginDrag(g);
    }
    if (d.dragging) Send(g.dragTarget, d, &IDragHandler::OnDrag);
}

void EventSystem::BeginDrag(Gesture& g) {
    PointerEventData& d = g.data;
    d.dragging = true;
    g.clickTarget = nullptr;
    if (g.pressTarget != g.dragTarget) Send(std::exchange(g.pressTarget, nullptr), d, &IPointerUpHandler::OnPointerUp);
    Send(g.dragTarget, d, &IBeginDragHandler::OnBeginDrag);
}

void EventSystem::Release(Gesture& g, bool mayClick) {
    PointerEventData& d = g.data;
    Send(g.pressTarget, d, &IPointerUpHandler::OnPointerUp);
    if (mayClick && !d.dragging && g.clickTarget && FindTarget<IPointerClickHandler>(Raycast(d.position)) == g.clickTarget)
        Send(g.clickTarget, d, &IPointerClickHandler::OnPointerClick);
    if (d.dragging) Send(g.dragTarget, d, &IEndDragHandler::OnEndDrag);
    g = Gesture{};
}

void EventSystem::FocusFromPress(Object* hit) {
    Object* owner = FindTarget<Selectable>(hit);
    Selectable* nearest = owner ? HandlerOn<Selectable>(*owner) : nullptr;
    SetFocus(nearest && nearest->IsInteractable() ? nearest : nullptr);
}

void EventSystem::PruneGestures() {
    // Each gesture holds up to four objects: the one pressed and its press, click and drag targets.
    constexpr size_t MAX_TRACKED = Input::MAX_POINTERS * 4;
    std::array<Object**, MAX_TRACKED> tracked{};
    size_t count = 0;
    const UISystem* ui = Ui();
    for (Gesture& g : gestures_) {
        if (!g.active) continue;
        for (Object** slot : {&g.data.pressedObject, &g.pressTarget, &g.clickTarget, &g.dragTarget})
            if (*slot) tracked[count++] = slot;
        // Canvases leave the UI system as they are disabled or destroyed.
        if (g.data.canvas && (!ui || std::ranges::find(ui->Canvases(), g.data.canvas) == ui->Canvases().end()))
            g.data.canvas = nullptr;
    }
    if (count == 0) return;
    std::array<bool, MAX_TRACKED> reachable{};
    const std::span<Object** const> trackedSpan{tracked.data(), count};
    if (ui)
        for (const Canvas* canvas : ui->Canvases())
            MarkReachable(canvas->GetObject(), trackedSpan, {reachable.data(), count});
    for (size_t i = 0; i < count; ++i)
        if (!reachable[i]) *tracked[i] = nullptr;
}

Object* EventSystem::Raycast(Vector2 pixel, Canvas** canvas) const {
    if (canvas) *canvas = nullptr;
    const UISystem* ui = Ui();
    if (!ui) return nullptr;
    const auto& canvases = ui->Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Object* hit = TopmostUnder((*it)->GetObject(), (*it)->PixelToCanvas(pixel));
        if (!hit) continue;
        if (canvas) *canvas = *it;
        return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    const Input& input = scene_.input;
    if (pointerId == Input::MOUSE_POINTER_ID) return input.MousePresent() && Raycast(input.MousePosition());
    const Pointer* pointer = input.FindPointer(pointerId);
    return pointer && Raycast(pointer->position);
}

void EventSystem::SetFocus(Selectable* selectable) {
    if (selectable == focused_) return;
    if (Selectable* previous = std::exchange(focused_, nullptr)) {
        previous->focused_ = false;
        previous->OnDeselect();
        if (focused_) return;  // the deselect handler chose a focus of its own
    }
    if (!selectable || !selectable->IsActiveAndEnabled()) return;
    focused_ = selectable;
    selectable->focused_ = true;
    selectable->OnSelect();
}

void EventSystem::Forget(Selectable& selectable) {
    if (hovered_ == &selectable) hovered_ = nullptr;
    if (focused_ != &selectable) return;
    focused_ = nullptr;
    selectable.focused_ = false;
}

}  // namespace engine
