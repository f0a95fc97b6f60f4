#pragma once
// Routines: timed behaviour written as C++20 coroutines.
//
//   Routine Blink() { while (true) { co_await WaitSeconds(0.5f); Toggle(); } }
//   StartRoutine(Blink());
//
// A routine runs at once until its first wait, then resumes in the frame's routine phase
// when its wait is over. It belongs to a component and stops when that component's object
// is disabled, or by its handle. Awaiting another routine runs it as a nested step.
// Coroutine frames come from a pooled allocator, so starting routines in a match does not
// touch the heap once the pools are warm.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine {

class Component;
struct RoutineTask;

namespace detail {
void* AllocateRoutineFrame(std::size_t size);
void FreeRoutineFrame(void* p, std::size_t size);
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;
        Handle parent;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size) { return detail::AllocateRoutineFrame(size); }
        static void operator delete(void* p, std::size_t size) { detail::FreeRoutineFrame(p, size); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, RealSeconds, Until, EndOfFrame };

// Identifies a started routine; stale once it ends or is stopped.
struct RoutineHandle {
    RoutineTask* task = nullptr;
    uint32_t generation = 0;
    explicit operator bool() const { return task != nullptr; }
};

// One running routine, owned by the scheduler.
class RoutineScheduler;
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost routine, the one that waits
    WaitKind wait = WaitKind::None;
    double wakeTime = 0.0;
    uint64_t waitFrame = 0;  // frame in which the wait began; frame waits resume after it
    bool (*predicate)(void*) = nullptr;
    void* predicateContext = nullptr;
    uint32_t generation = 0;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    bool alive = false;
};

// Sets the waiting state of the routine that suspends; used by the wait awaiters.
void BeginWait(Routine::Handle h, WaitKind kind, double seconds);

// Waits this many seconds of scaled game time.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::Seconds, seconds); }
    void await_resume() const noexcept {}
};

// Waits this many seconds of real time, unaffected by the time scale.
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::RealSeconds, seconds); }
    void await_resume() const noexcept {}
};

// Waits for the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::NextFrame, 0.0); }
    void await_resume() const noexcept {}
};

// Waits until the frame has been rendered.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { BeginWait(h, WaitKind::EndOfFrame, 0.0); }
    void await_resume() const noexcept {}
};

// Waits until the predicate holds, tested once per frame from the next frame on. The
// predicate lives in the coroutine frame, so no allocation is made.
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        BeginWait(h, WaitKind::Until, 0.0);
        h.promise().task->predicate = [](void* ctx) { return static_cast<bool>((*static_cast<Predicate*>(ctx))()); };
        h.promise().task->predicateContext = &predicate;
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
