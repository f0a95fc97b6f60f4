#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A thing in the scene: a name, a tag, a physics layer, an active flag, a transform and
// components. Objects are made by the scene and live until destroyed or the scene closes.
class Object {
public:
    Object(Scene& scene, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    // Physics layer, 0..31. A change is told to the transform's watchers (the colliders).
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    Scene& GetScene() const { return scene_; }
    Object* Parent() const;
    // The first direct child with this name, or none.
    Object* FindChild(std::string_view childName) const;
    Object* GetChild(size_t index) const;

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Synchronous: OnEnable/OnDisable of this object and its children run before it returns,
    // and deactivation stops their routines.
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), HookMask<T>());
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // Depth first, this object included; inactive children only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform.Children())
            if (T* t = child->GetObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (Transform* child : transform.Children())
            child->GetObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Object* o = this; o; o = o->Parent())
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Which hooks a component type overrides, so that the scene only calls those.
    enum Hook : unsigned { HOOK_UPDATE = 1, HOOK_LATE_UPDATE = 2 };

private:
    friend class Scene;
    friend class Component;

    template <class T>
    static constexpr unsigned HookMask() {
        unsigned mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= HOOK_UPDATE;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
            mask |= HOOK_LATE_UPDATE;
        return mask;
    }

    void Attach(std::unique_ptr<Component> component, unsigned hooks);
    void UpdateHierarchy(bool parentActive);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void RemoveDestroyedComponents();

    Scene& scene_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyed_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}

}  // namespace engine
