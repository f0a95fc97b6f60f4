#pragma once
// Faults of the disk under the preference store, for the tests of what a crash or a failing
// disk does to the player's data. Nothing changes unless a fault is planned: by the
// environment (the program, so that a test can kill the real binary mid-write) or by Plan
// (tests in process). The store then reaches its file through a SQLite VFS of ours that passes
// every call to the platform's own and fails or dies where the plan says.
//
//   THUMPYARD_FAULT_COMMIT=N[:K]
//       The process dies (SIGKILL) during the Nth write of the store: at the Kth file write or
//       sync of it, the Kth write torn (half its bytes reach the file); with K past the last
//       one, just after the write has been committed. Without K, K is drawn at random.
//   THUMPYARD_FAULT_STORAGE=KIND[:N[:COUNT]]
//       From the Nth write of the store on (default 1), COUNT writes (default: all) fail as KIND:
//       "full" (no space left), "readonly" (the folder cannot be written: the store opens
//       read-only while it lasts), "locked" (another program holds the write lock), "ioerror".

#include <string>

namespace engine {

class StoreFaults {
public:
    static constexpr const char* COMMIT_VARIABLE = "THUMPYARD_FAULT_COMMIT";
    static constexpr const char* STORAGE_VARIABLE = "THUMPYARD_FAULT_STORAGE";
    // The largest point drawn for a crash without K: about the file operations of one write.
    static constexpr int MAX_DRAWN_POINT = 12;

    enum class Failure { None, DiskFull, ReadOnly, Locked, DiskError };

    struct Plan {
        int crashCommit = 0;  // 0: no crash
        int crashPoint = 0;   // 1-based file operation of that commit; 0: drawn at random
        Failure failure = Failure::None;
        int failFrom = 1;    // the first failing write
        int failCount = -1;  // writes that fail; -1: every one from failFrom on
    };

    StoreFaults() = delete;

    // Reads the environment's plan, once; false with `error` set when a variable is malformed.
    static bool Prepare(std::string* error);
    // Replaces the plan (tests, in place of the environment's); the write count starts again
    // at 0. Stores opened from now on go through the faulty disk.
    static void SetPlan(const Plan& plan);
    // The VFS a store opens with: null (the platform's own) while nothing was ever planned.
    static const char* VfsName();

    // Preferences brackets each write of the store with these.
    static void BeginCommit();
    static void EndCommit();
};

}  // namespace engine
