#pragma once
#include <deque>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Time.h"

namespace engine {

// Runs the routines of one scene in the order they were started. Tasks are recycled, so a
// steady stream of short routines does not allocate.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Takes the routine and runs it at once until its first wait.
    RoutineHandle Start(Component* owner, Routine routine);
    // Stops a routine; a stale or empty handle is ignored. A routine that stops itself ends
    // at its next wait.
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    // Stops every routine (the scene is closing).
    void StopEverything();
    bool IsRunning(RoutineHandle handle) const;

    // Resumes every routine whose wait is over (all kinds but end-of-frame).
    void ResumeFrame();
    // Resumes the routines waiting for the end of the frame.
    void ResumeEndOfFrame();

    size_t RunningCount() const { return running_; }
    const Time& GetTime() const { return time_; }

private:
    friend void BeginWait(Routine::Handle h, WaitKind kind, double seconds);

    RoutineTask* Acquire();
    void Resume(RoutineTask& task);
    void Release(RoutineTask& task);
    void Compact();
    bool IsDue(const RoutineTask& task) const;

    const Time& time_;
    // One block for every task, so that a pass over the waiting ones stays in the cache;
    // a deque keeps their addresses as it grows.
    std::deque<RoutineTask> storage_;
    std::vector<RoutineTask*> free_;
    std::vector<RoutineTask*> order_;  // start order
    size_t running_ = 0;
    size_t endOfFrameWaits_ = 0;  // tasks waiting for the end of the frame
    bool needsCompact_ = false;
};

}  // namespace engine
