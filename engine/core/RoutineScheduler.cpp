/*
 * Starts, resumes and ends routines, each held in a recycled task. Start runs a routine to its
 * first wait, and the two resume passes later walk order_ for those that are due. An ended task is
 * only marked dead and stays in order_ until Compact, so routines can stop one another during a
 * pass. Stop and StopAll merely flag a routine that is running, and Resume releases it when
 * control comes back.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

namespace {
// Accumulated frame times are summed in floating point; a wait of 0.1 s at 60 fps must end
// on the sixth frame, not the seventh.
constexpr double WAKE_EPSILON = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

RoutineTask* RoutineScheduler::Acquire() {
    if (free_.empty()) free_.push_back(&storage_.emplace_back());
    RoutineTask* t = free_.back();
    free_.pop_back();
    // The generation outlives the reset: a handle from generation 3 no longer matches once the
    // task is reused as 4.
    const uint32_t generation = t->generation + 1;
    *t = RoutineTask{};
    t->generation = generation;
    t->scheduler = this;
    return t;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    if (!routine.Valid()) return {};
    RoutineTask* t = Acquire();
    t->owner = owner;
    t->root = routine.Release();
    t->leaf = t->root;
    t->root.promise().task = t;
    t->alive = true;
    order_.push_back(t);
    ++running_;
    if (owner) ++owner->routineCount_;
    const RoutineHandle handle{t, t->generation};
    // The routine may end within this first run, and the handle returned is then already stale.
    Resume(*t);
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    // Counted down before resuming, since the routine may at once begin another end-of-frame wait,
    // which counts up again.
    if (task.wait == WaitKind::EndOfFrame) --endOfFrameWaits_;
    task.wait = WaitKind::None;
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (task.finished || task.stopRequested) Release(task);
}

void RoutineScheduler::Release(RoutineTask& task) {
    if (!task.alive) return;
    // Cleared first, so that a stop coming from a destructor in the coroutine frame finds nothing
    // left to do.
    task.alive = false;
    if (task.wait == WaitKind::EndOfFrame) --endOfFrameWaits_;
    task.wait = WaitKind::None;
    if (task.owner) --task.owner->routineCount_;
    const Routine::Handle root = task.root;
    task.root = {};
    task.leaf = {};
    --running_;
    needsCompact_ = true;
    // Destroying the root also destroys nested routines it is awaiting.
    if (root) root.destroy();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return handle.task && handle.task->alive && handle.task->generation == handle.generation;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    RoutineTask& t = *handle.task;
    if (t.running) t.stopRequested = true;
    else Release(t);
}

void RoutineScheduler::StopAll(const Component* owner) {
    // The per-owner count spares a walk over all tasks for components without routines.
    if (!owner || owner->routineCount_ == 0) return;
    for (RoutineTask* t : order_) {
        if (!t->alive || t->owner != owner) continue;
        if (t->running) t->stopRequested = true;
        else Release(*t);
    }
}

void RoutineScheduler::StopEverything() {
    for (RoutineTask* t : order_)
        if (t->alive) Release(*t);
    Compact();
}

bool RoutineScheduler::IsDue(const RoutineTask& t) const {
    // Even a wait of 0 seconds lasts until a later frame, and a predicate is not tested in the
    // frame that set it.
    if (time_.frameCount <= t.waitFrame) return false;
    switch (t.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return time_.time + WAKE_EPSILON >= t.wakeTime;
        case WaitKind::RealSeconds: return time_.unscaledTime + WAKE_EPSILON >= t.wakeTime;
        case WaitKind::Until: return t.predicate && t.predicate(t.predicateContext);
        case WaitKind::None:
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrame() {
    // Routines started during this pass have already run to their first wait.
    const size_t count = order_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* t = order_[i];
        if (t->alive && !t->running && IsDue(*t)) Resume(*t);
    }
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // The size is fixed before the loop, so routines started during this pass wait for the next
    // one, as does a routine that waits for the end of the frame again.
    const size_t count = endOfFrameWaits_ > 0 ? order_.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        RoutineTask* t = order_[i];
        if (t->alive && !t->running && t->wait == WaitKind::EndOfFrame) Resume(*t);
    }
    Compact();
}

// Dead tasks become reusable only here, as they leave order_. Freeing one earlier would let
// Acquire hand it out while its old entry remains, and it would then be listed twice. For that
// reason the passes call this after their loops, when no index into order_ is in use.
void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    // In place, keeping start order (std::stable_partition would take a scratch buffer).
    size_t kept = 0;
    for (RoutineTask* t : order_) {
        if (t->alive) order_[kept++] = t;
        else free_.push_back(t);
    }
    order_.resize(kept);
}

}  // namespace engine
