/*
 * Keeps an object's components in step with its effective active state, which combines its own
 * flag with its parent's state. SetActive changes the flag, and UpdateHierarchy carries a changed
 * result down the transform tree, making components live or not on the way. Attach registers new
 * components with the scene, and enabling one that has not started queues its Start there.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string objectName) : name(std::move(objectName)), scene_(scene) {}

Object::~Object() = default;

void Object::SetLayer(int layer) {
    if (layer == layer_) return;
    layer_ = layer;
    transform.TellWatchers();
}

Object* Object::Parent() const {
    return transform.Parent() ? &transform.Parent()->GetObject() : nullptr;
}

Object* Object::FindChild(std::string_view childName) const {
    for (Transform* child : transform.Children())
        if (child->GetObject().name == childName) return &child->GetObject();
    return nullptr;
}

Object* Object::GetChild(size_t index) const {
    Transform* t = transform.GetChild(index);
    return t ? &t->GetObject() : nullptr;
}

void Object::Attach(std::unique_ptr<Component> component, unsigned hooks) {
    // The reference is taken before the move below, which leaves the pointer empty.
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    // Registering before enabling puts this component ahead of any that its own Awake adds.
    scene_.Register(c, hooks);
    if (activeInHierarchy_) EnableComponent(c);
}

void Object::EnableComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.awoken_) {
        // Set before the call, so that enabling again from inside Awake cannot run it twice.
        c.awoken_ = true;
        c.Awake();
        // Awake may have deactivated the object or disabled the component.
        if (!activeInHierarchy_) return;
    }
    // A component disabled from the outset still gets Awake, but no OnEnable and no Start.
    if (!c.enabled_ || c.live_) return;
    c.live_ = true;
    c.OnEnable();
    if (!c.started_) scene_.QueueStart(c);
}

void Object::DisableComponent(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    c.OnDisable();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    activeSelf_ = active;
    const Object* parent = Parent();
    // An object without a parent counts as being under an active one.
    UpdateHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void Object::UpdateHierarchy(bool parentActive) {
    const bool nowActive = parentActive && activeSelf_ && !destroyed_;
    if (nowActive == activeInHierarchy_) {
        // Nothing changes here; children follow their own flags under an unchanged parent.
        return;
    }
    activeInHierarchy_ = nowActive;
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (nowActive) {
            EnableComponent(c);
        } else {
            DisableComponent(c);
            // Called even when DisableComponent returned early, so a component that was not live
            // loses its routines too.
            scene_.routines_.StopAll(&c);
        }
        // A hook may have flipped this object back; stop propagating a stale change.
        if (activeInHierarchy_ != nowActive) return;
    }
    for (size_t i = 0; i < transform.ChildCount(); ++i)
        transform.GetChild(i)->GetObject().UpdateHierarchy(activeInHierarchy_);
}

void Object::RemoveDestroyedComponents() {
    components_.erase(std::remove_if(components_.begin(), components_.end(),
                                     [](const std::unique_ptr<Component>& c) { return c->destroyed_; }),
                      components_.end());
}

}  // namespace engine
