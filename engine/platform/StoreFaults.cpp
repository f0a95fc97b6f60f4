#include "engine/platform/StoreFaults.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <optional>
#include <string>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

namespace engine {

namespace {

using Failure = StoreFaults::Failure;

constexpr const char* VFS_NAME = "thumpyard-faults";
// In the WAL index, the lock a writer holds for the length of its transaction.
constexpr int WAL_WRITE_LOCK = 0;

struct FaultState {
    StoreFaults::Plan plan;
    int commits = 0;       // writes of the store begun
    bool inCommit = false;
    int points = 0;        // file writes and syncs of the current write
    int crashPoint = 0;    // the fatal one of the crash commit
    bool environmentRead = false;
    bool registered = false;
    sqlite3_vfs* platform = nullptr;  // the VFS every call is passed to
};

FaultState& State() {
    static FaultState state;
    return state;
}

// --- when a fault strikes ----------------------------------------------------------------------

// The write under way, or the next one between writes (an open belongs to the write it serves).
int CurrentCommit() { return State().inCommit ? State().commits : State().commits + 1; }

bool Failing(Failure kind) {
    const StoreFaults::Plan& plan = State().plan;
    const int commit = CurrentCommit();
    return plan.failure == kind && commit >= plan.failFrom && (plan.failCount < 0 || commit < plan.failFrom + plan.failCount);
}

// Counts a file write or sync of the crash commit; true for the fatal one.
bool IsFatalPoint() {
    FaultState& s = State();
    if (!s.inCommit || s.commits != s.plan.crashCommit) return false;
    return ++s.points == s.crashPoint;
}

[[noreturn]] void Die() {
    raise(SIGKILL);
    _exit(128 + SIGKILL);  // not reached
}

// --- the file methods: each passes its call to the platform's file behind ours ------------------

struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;  // the platform's file, in the same allocation right behind this one
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<FaultFile*>(file)->real; }
const sqlite3_io_methods& RealMethods(sqlite3_file* file) { return *Real(file)->pMethods; }

int Close(sqlite3_file* f) { return RealMethods(f).xClose(Real(f)); }

int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return RealMethods(f).xRead(Real(f), buffer, amount, offset);
}

int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (Failing(Failure::DiskFull)) return SQLITE_FULL;
    if (Failing(Failure::DiskError)) return SQLITE_IOERR_WRITE;
    if (Failing(Failure::ReadOnly)) return SQLITE_READONLY;
    if (IsFatalPoint()) {
        // A torn write: the first half reaches the file.
        RealMethods(f).xWrite(Real(f), buffer, amount / 2, offset);
        Die();
    }
    return RealMethods(f).xWrite(Real(f), buffer, amount, offset);
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (IsFatalPoint()) Die();
    return RealMethods(f).xTruncate(Real(f), size);
}

int Sync(sqlite3_file* f, int flags) {
    if (IsFatalPoint()) Die();
    return RealMethods(f).xSync(Real(f), flags);
}

int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f).xFileSize(Real(f), size); }

int Lock(sqlite3_file* f, int level) {
    if (level >= SQLITE_LOCK_RESERVED && Failing(Failure::Locked)) return SQLITE_BUSY;
    return RealMethods(f).xLock(Real(f), level);
}

int Unlock(sqlite3_file* f, int level) { return RealMethods(f).xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealMethods(f).xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealMethods(f).xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealMethods(f).xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealMethods(f).xDeviceCharacteristics(Real(f)); }

int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return RealMethods(f).xShmMap(Real(f), region, size, extend, out);
}

int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    const bool takesWriteLock = offset == WAL_WRITE_LOCK && (flags & SQLITE_SHM_LOCK) && (flags & SQLITE_SHM_EXCLUSIVE);
    if (takesWriteLock && Failing(Failure::Locked)) return SQLITE_BUSY;
    return RealMethods(f).xShmLock(Real(f), offset, n, flags);
}

void ShmBarrier(sqlite3_file* f) { RealMethods(f).xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealMethods(f).xShmUnmap(Real(f), deleteFlag); }

int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return RealMethods(f).xFetch(Real(f), offset, amount, out);
}

int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) { return RealMethods(f).xUnfetch(Real(f), offset, page); }

// Version 3 with every method: the platform's files (unix) have them all.
constexpr sqlite3_io_methods FAULT_METHODS = {
    3,     &Close,  &Read,     &Write,      &Truncate, &Sync,  &FileSize, &Lock, &Unlock, &CheckReservedLock,
    &FileControl, &SectorSize, &DeviceCharacteristics, &ShmMap, &ShmLock, &ShmBarrier, &ShmUnmap, &Fetch, &Unfetch};

// --- the VFS ----------------------------------------------------------------------------------

bool Exists(const char* name) {
    sqlite3_vfs* const platform = State().platform;
    int exists = 0;
    return platform->xAccess(platform, name, SQLITE_ACCESS_EXISTS, &exists) == SQLITE_OK && exists != 0;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* const faulty = reinterpret_cast<FaultFile*>(file);
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    faulty->base.pMethods = nullptr;
    if (name && (flags & SQLITE_OPEN_READWRITE) && Failing(Failure::ReadOnly)) {
        // A read-only folder: what is there opens for reading, and nothing new can be made.
        if (!Exists(name)) return SQLITE_CANTOPEN;
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    sqlite3_vfs* const platform = State().platform;
    const int rc = platform->xOpen(platform, name, faulty->real, flags, outFlags);
    // SQLite closes a file whose methods are set, even when opening it failed.
    if (faulty->real->pMethods) faulty->base.pMethods = &FAULT_METHODS;
    return rc;
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    if (flags == SQLITE_ACCESS_READWRITE && Failing(Failure::ReadOnly)) {
        *out = 0;
        return SQLITE_OK;
    }
    sqlite3_vfs* const platform = State().platform;
    return platform->xAccess(platform, name, flags, out);
}

// While the lock is held elsewhere the busy handler's waits are skipped: it gives up at once
// instead of after the store's busy timeout.
int Sleep(sqlite3_vfs*, int microseconds) {
    if (Failing(Failure::Locked)) return microseconds;
    sqlite3_vfs* const platform = State().platform;
    return platform->xSleep(platform, microseconds);
}

void Register() {
    FaultState& s = State();
    if (s.registered) return;
    s.platform = sqlite3_vfs_find(nullptr);
    // The platform's VFS with our open, access and sleep: its other methods take the VFS only
    // for its fields, which the copy shares.
    static sqlite3_vfs vfs = *s.platform;
    vfs.pNext = nullptr;
    vfs.zName = VFS_NAME;
    vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + s.platform->szOsFile;
    vfs.xOpen = &Open;
    vfs.xAccess = &Access;
    vfs.xSleep = &Sleep;
    sqlite3_vfs_register(&vfs, 0);
    s.registered = true;
}

// --- the environment --------------------------------------------------------------------------

std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    for (size_t start = 0;;) {
        const size_t colon = text.find(':', start);
        fields.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) return fields;
        start = colon + 1;
    }
}

// A whole number of at least 1, or nullopt.
std::optional<int> Positive(std::string_view text) {
    int value = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

std::optional<Failure> FailureNamed(std::string_view name) {
    if (name == "full") return Failure::DiskFull;
    if (name == "readonly") return Failure::ReadOnly;
    if (name == "locked") return Failure::Locked;
    if (name == "ioerror") return Failure::DiskError;
    return std::nullopt;
}

bool ReadCommitVariable(std::string_view text, StoreFaults::Plan& plan) {
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.size() > 2) return false;
    const std::optional<int> commit = Positive(fields[0]);
    const std::optional<int> point = fields.size() == 2 ? Positive(fields[1]) : std::optional<int>(0);
    if (!commit || !point) return false;
    plan.crashCommit = *commit;
    plan.crashPoint = *point;
    return true;
}

bool ReadStorageVariable(std::string_view text, StoreFaults::Plan& plan) {
    const std::vector<std::string_view> fields = Fields(text);
    if (fields.size() > 3) return false;
    const std::optional<Failure> failure = FailureNamed(fields[0]);
    const std::optional<int> from = fields.size() >= 2 ? Positive(fields[1]) : std::optional<int>(1);
    const std::optional<int> count = fields.size() == 3 ? Positive(fields[2]) : std::optional<int>(-1);
    if (!failure || !from || !count) return false;
    plan.failure = *failure;
    plan.failFrom = *from;
    plan.failCount = *count;
    return true;
}

// The plan of the environment; nullopt when it plans nothing, with `error` set when a variable
// is malformed.
std::optional<StoreFaults::Plan> PlanOfEnvironment(std::string* error) {
    const char* const commit = std::getenv(StoreFaults::COMMIT_VARIABLE);
    const char* const storage = std::getenv(StoreFaults::STORAGE_VARIABLE);
    if (!commit && !storage) return std::nullopt;
    StoreFaults::Plan plan;
    if (commit && !ReadCommitVariable(commit, plan)) {
        if (error) *error = std::string("$") + StoreFaults::COMMIT_VARIABLE + " must be N or N:K with whole numbers from 1 on";
        return std::nullopt;
    }
    if (storage && !ReadStorageVariable(storage, plan)) {
        if (error)
            *error = std::string("$") + StoreFaults::STORAGE_VARIABLE +
                     " must be KIND[:N[:COUNT]], KIND one of full, readonly, locked, ioerror, N and COUNT from 1 on";
        return std::nullopt;
    }
    return plan;
}

}  // namespace

void StoreFaults::SetPlan(const Plan& plan) {
    Register();
    FaultState& s = State();
    s.plan = plan;
    s.commits = 0;
    s.inCommit = false;
    s.environmentRead = true;  // a plan set in process is not replaced by the environment's
}

bool StoreFaults::Prepare(std::string* error) {
    FaultState& s = State();
    if (s.environmentRead) return true;
    std::string problem;
    const std::optional<Plan> plan = PlanOfEnvironment(&problem);
    if (!problem.empty()) {
        if (error) *error = problem;
        return false;
    }
    s.environmentRead = true;
    if (plan) SetPlan(*plan);
    return true;
}

const char* StoreFaults::VfsName() { return State().registered ? VFS_NAME : nullptr; }

void StoreFaults::BeginCommit() {
    FaultState& s = State();
    ++s.commits;
    s.inCommit = true;
    s.points = 0;
    if (s.commits == s.plan.crashCommit) {
        s.crashPoint = s.plan.crashPoint;
        std::random_device device;
        if (s.crashPoint == 0) s.crashPoint = std::uniform_int_distribution<int>(1, MAX_DRAWN_POINT)(device);
    }
}

void StoreFaults::EndCommit() {
    FaultState& s = State();
    s.inCommit = false;
    // Past the last file operation: the write is committed, and the process dies before it
    // can do anything else.
    if (s.commits == s.plan.crashCommit && s.plan.crashCommit != 0) Die();
}

}  // namespace engine
