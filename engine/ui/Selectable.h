#pragma once
// A widget that can hold the UI focus: the one the keyboard talks to. The event system
// focuses the nearest interactable Selectable under a pointer as it goes down (and clears the
// focus when the press lands on nothing selectable), or whatever SetFocus is given.
//
// A Selectable that is disabled loses the focus (OnDeselect runs); one that is destroyed
// loses it silently. Subclasses that override OnDisable or OnDestroy call these versions.

#include "engine/core/Component.h"

namespace engine {

class EventSystem;
class Input;

class Selectable : public Component {
public:
    bool interactable = true;

    // Focus gained and lost.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}
    // Every frame while focused, after the pointers and before any Update: keys and text.
    virtual void OnUpdateSelected(Input& /*input*/) {}

    bool IsFocused() const { return focused_; }
    // The mouse pointer is over it (see EventSystem::Hovered).
    bool IsHovered() const;
    // Interactable, and active and enabled.
    bool IsInteractable() const { return interactable && IsActiveAndEnabled(); }

    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The scene's event system, or null.
    EventSystem* GetEventSystem() const;
    // Gives the focus away, when this selectable holds it.
    void ReleaseFocus();

private:
    friend class EventSystem;
    bool focused_ = false;
};

}  // namespace engine
