/*
 * Supplies what routines need beneath the scheduler: pooled frame memory, the hand-over between
 * nested routines and the recording of waits. A nested routine shares its parent's task, whose
 * leaf names the innermost routine, the one to resume next. Endings and exceptions are only
 * flagged on the task here, and the scheduler destroys the frames once control returns to it. The
 * pool is shared by all schedulers and takes no lock.
 */
#include "engine/core/Routine.h"

#include <array>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

namespace detail {
namespace {
// Free lists of coroutine frames in power-of-two size classes from 64 to 4096 bytes.
constexpr std::size_t MIN_CLASS_SHIFT = 6;
constexpr std::size_t CLASS_COUNT = 7;
constexpr std::size_t BLOCKS_PER_CHUNK = 32;

struct FramePool {
    std::array<std::vector<void*>, CLASS_COUNT> free;
    // Blocks of each class taken so far: each free list has room for all of them, so that
    // giving a frame back never grows it.
    std::array<std::size_t, CLASS_COUNT> blocks{};
    std::vector<void*> chunks;
    ~FramePool() {
        for (void* c : chunks) ::operator delete(c);
    }
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

// A frame of 200 bytes gets class 2, with blocks of 256; one above 4096 gets -1 and uses the
// global heap.
int ClassOf(std::size_t size) {
    for (std::size_t c = 0; c < CLASS_COUNT; ++c)
        if (size <= (std::size_t{1} << (c + MIN_CLASS_SHIFT))) return static_cast<int>(c);
    return -1;
}
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    const int c = ClassOf(size);
    if (c < 0) return ::operator new(size);
    auto& list = Pool().free[c];
    if (list.empty()) {
        const std::size_t blockSize = std::size_t{1} << (c + MIN_CLASS_SHIFT);
        char* chunk = static_cast<char*>(::operator new(blockSize * BLOCKS_PER_CHUNK));
        Pool().chunks.push_back(chunk);
        Pool().blocks[c] += BLOCKS_PER_CHUNK;
        list.reserve(Pool().blocks[c]);
        for (std::size_t i = 0; i < BLOCKS_PER_CHUNK; ++i) list.push_back(chunk + i * blockSize);
    }
    void* p = list.back();
    list.pop_back();
    return p;
}

// The size must equal the one given at allocation, as it alone tells which list, or the heap, the
// block came from.
void FreeRoutineFrame(void* p, std::size_t size) {
    const int c = ClassOf(size);
    if (c < 0) {
        ::operator delete(p);
        return;
    }
    Pool().free[c].push_back(p);
}
}  // namespace detail

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // The leaf moves back first, so that the parent's next wait is not resumed through a
        // finished child.
        if (p.task) p.task->leaf = p.parent;
        return p.parent;
    }
    if (p.task) p.task->finished = true;
    // Control goes back to whoever called resume, which then sees the finished flag.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an unknown exception");
    }
    // The exception does not reach an awaiting parent: that one runs on to its next wait or its
    // end, and then the whole task is released.
    if (task) task->stopRequested = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.task = parent.promise().task;
    child.parent = parent;
    if (child.task) child.task->leaf = handle_;
    return handle_;
}

void BeginWait(Routine::Handle h, WaitKind kind, double seconds) {
    RoutineTask* t = h.promise().task;
    if (!t) return;
    const Time& time = t->scheduler->GetTime();
    t->leaf = h;
    // Matched by the decrement in Resume or Release.
    if (kind == WaitKind::EndOfFrame) ++t->scheduler->endOfFrameWaits_;
    t->wait = kind;
    t->waitFrame = time.frameCount;
    // Cleared here because the task is reused between waits; WaitUntil sets its own predicate
    // after this call returns.
    t->predicate = nullptr;
    t->predicateContext = nullptr;
    if (kind == WaitKind::Seconds) t->wakeTime = time.time + seconds;
    else if (kind == WaitKind::RealSeconds) t->wakeTime = time.unscaledTime + seconds;
}

}  // namespace engine
