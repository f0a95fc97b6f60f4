/*
 * Connects a widget to the scene's event system, which decides focus and hover; without one,
 * nothing is hovered and focus calls do nothing.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"

namespace engine {

EventSystem* Selectable::GetEventSystem() const { return GetScene().GetSystem<EventSystem>(); }

bool Selectable::IsHovered() const {
    const EventSystem* events = GetEventSystem();
    return events && events->Hovered() == this;
}

void Selectable::ReleaseFocus() {
    // Without this check, disabling one widget would clear another's focus.
    if (!focused_) return;
    if (EventSystem* events = GetEventSystem()) events->SetFocus(nullptr);
}

void Selectable::OnDisable() { ReleaseFocus(); }

void Selectable::OnDestroy() {
    if (!focused_) return;
    if (EventSystem* events = GetEventSystem()) events->Forget(*this);
}

}  // namespace engine
