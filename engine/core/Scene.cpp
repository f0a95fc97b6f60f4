/*
 * Drives the scene's frame and decides when objects come and go. Step advances time, then runs
 * fixed steps, pending starts, updates, due routines and late updates, with the systems called in
 * between. EndFrame resumes end-of-frame routines and then carries out destruction. Destroy only
 * deactivates and queues, so pointers in the running loops stay valid until DestroyPending. The
 * update and start lists hold raw pointers to components that their objects own, so they are
 * pruned before the owners go.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene(uint64_t seed) : random(seed) {
    updaters_.reserve(1024);
    lateUpdaters_.reserve(64);
    pendingStarts_.reserve(256);
}

Scene::~Scene() {
    // Coroutine frames go while the components they may refer to still exist. The second call
    // below catches routines started by an OnDestroy.
    routines_.StopEverything();
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        for (auto& c : (*it)->components_)
            if (!c->destroyed_) {
                c->destroyed_ = true;
                c->OnDestroy();
            }
    routines_.StopEverything();
    objects_.clear();
}

Object& Scene::CreateObject(std::string name, Object* parent, bool active) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    o.activeSelf_ = active;
    if (parent) o.transform.SetParent(&parent->transform);
    // Written directly, without UpdateHierarchy, because a new object has no components or
    // children to notify.
    o.activeInHierarchy_ = active && (!parent || parent->activeInHierarchy_);
    return o;
}

void Scene::Destroy(Object& object) {
    if (object.destroyed_) return;
    // OnDisable runs now, while OnDestroy waits for DestroyPending. An object queued twice is
    // skipped there the second time.
    object.SetActive(false);
    pendingDestroy_.push_back(&object);
}

Object* Scene::Find(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy_ && !o->destroyed_ && o->name == name) return o.get();
    return nullptr;
}

void Scene::Register(Component& c, unsigned hooks) {
    if (hooks & Object::HOOK_UPDATE) updaters_.push_back(&c);
    if (hooks & Object::HOOK_LATE_UPDATE) lateUpdaters_.push_back(&c);
}

void Scene::QueueStart(Component& c) {
    // Disabling and enabling a component again before its Start would otherwise queue it twice.
    if (c.startQueued_) return;
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

void Scene::RunStarts() {
    // Starts may enable further components; those start in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i];
        // Cleared even if Start is skipped below, so a component disabled in the meantime can
        // queue again when it is next enabled.
        c->startQueued_ = false;
        if (c->live_ && !c->started_ && !c->destroyed_) {
            c->started_ = true;
            c->Start();
        }
    }
    pendingStarts_.clear();
}

void Scene::Step(float realDelta) {
    time.Advance(realDelta);

    fixedAccumulator_ += time.deltaTime;
    int steps = 0;
    // With a fixed step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over. The small
    // tolerance lets a sum that rounding left just short still count as a full step.
    while (fixedAccumulator_ + 1e-6f >= time.fixedDeltaTime && steps < MAX_FIXED_STEPS) {
        fixedAccumulator_ -= time.fixedDeltaTime;
        ++steps;
        for (auto& s : systems_) s.system->FixedStep(time.fixedDeltaTime);
    }
    // At the cap, the backlog is cut to one step at most, so a long stall does not burden the
    // frames after it.
    if (steps == MAX_FIXED_STEPS) fixedAccumulator_ = std::min(fixedAccumulator_, time.fixedDeltaTime);
    // The tolerance above can leave the remainder slightly below zero.
    if (fixedAccumulator_ < 0.0f) fixedAccumulator_ = 0.0f;

    RunStarts();

    for (auto& s : systems_) s.system->BeforeUpdate();

    // Components added during the loop wait for their Start in the next frame.
    const size_t updaterCount = updaters_.size();
    for (size_t i = 0; i < updaterCount; ++i) {
        Component* c = updaters_[i];
        // Checked at each turn, since an earlier Update may have disabled this component.
        // Destroyed ones also remain listed until the end of the frame.
        if (c->live_ && c->started_) c->Update();
    }

    // Routines resume after the updates and before the late updates, so LateUpdate sees what both
    // have changed.
    routines_.ResumeFrame();

    for (auto& s : systems_) s.system->AfterRoutines(time.deltaTime, time.unscaledDeltaTime);

    const size_t lateCount = lateUpdaters_.size();
    for (size_t i = 0; i < lateCount; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->live_ && c->started_) c->LateUpdate();
    }

    for (auto& s : systems_) s.system->AfterLateUpdate();
}

void Scene::EndFrame() {
    // Runs first, so that objects destroyed by these routines go in this same frame.
    routines_.ResumeEndOfFrame();
    DestroyPending();
}

void Scene::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    // Index loops, because a hook may create objects or add components and so move the vectors'
    // storage.
    for (size_t i = 0; i < objects_.size(); ++i)
        for (size_t j = 0; j < objects_[i]->components_.size(); ++j) {
            Component& c = *objects_[i]->components_[j];
            if (c.live_) c.OnApplicationPause(paused);
        }
}

void Scene::DestroyPending() {
    if (pendingDestroy_.empty() && !hasDestroyedComponents_) return;

    // Mark whole subtrees, running OnDestroy once per component.
    std::vector<Object*> doomed;
    // The size is read anew each time, so an object that an OnDestroy passes to Destroy is handled
    // in this pass.
    for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
        Object* root = pendingDestroy_[i];
        std::vector<Object*> stack{root};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            // Met when an object was queued twice, or was queued along with one of its ancestors.
            if (o->destroyed_) continue;
            o->destroyed_ = true;
            doomed.push_back(o);
            for (auto& c : o->components_) {
                routines_.StopAll(c.get());
                if (!c->destroyed_) {
                    c->destroyed_ = true;
                    c->OnDestroy();
                }
            }
            for (Transform* child : o->transform.Children()) stack.push_back(&child->GetObject());
        }
    }
    pendingDestroy_.clear();
    hasDestroyedComponents_ = false;

    // The test reads through the pointers, so the lists must be pruned before the components are
    // freed below.
    auto dead = [](Component* c) { return c->destroyed_; };
    updaters_.erase(std::remove_if(updaters_.begin(), updaters_.end(), dead), updaters_.end());
    lateUpdaters_.erase(std::remove_if(lateUpdaters_.begin(), lateUpdaters_.end(), dead), lateUpdaters_.end());
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), dead), pendingStarts_.end());

    // Only the top of each doomed subtree is detached, from a parent that survives. Links inside
    // the subtree can stay, as both ends go.
    for (Object* o : doomed)
        if (o->transform.Parent() && !o->transform.Parent()->GetObject().destroyed_)
            o->transform.SetParent(nullptr);
    // Also reaches surviving objects that lost just a single component.
    for (auto& o : objects_) o->RemoveDestroyedComponents();
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const std::unique_ptr<Object>& o) { return o->destroyed_; }),
                   objects_.end());
}

}  // namespace engine
