/*
 * Instruments SQLite's default VFS for tests. countLocks replaces its fcntl and its file-system
 * calls with wrappers that count into one mutex-guarded LockCalls, and that can sleep per call to
 * imitate a slow file server. The replacement is installed once per process and stays in place.
 * gCounting then decides whether fileCall counts and waits, and later calls only reset the tally.
 * Statement watching and row-step counting are a stored callback and atomic flags and counters
 * kept here for the data layer to consult.
 */
#include "platform/db/probe.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/text.h"
#include "platform/os/paths.h"

namespace pelk::db::probe {

namespace detail {
// A function-local static, so it is constructed on first use whatever the order of initialisation.
std::function<void(std::string_view)>& statementWatch() {
    static std::function<void(std::string_view)> w;
    return w;
}
std::atomic<bool> gWatching{false};
std::atomic<bool> gCountingRows{false};
std::atomic<long> gRowSteps{0};
}  // namespace detail

// The count is zeroed on every call, so turning counting on always starts from zero.
void countRowSteps(bool on) {
    detail::gRowSteps = 0;
    detail::gCountingRows = on;
}

long rowSteps() { return detail::gRowSteps.load(std::memory_order_relaxed); }

void watchStatements(std::function<void(std::string_view sql)> watch) {
    // The flag mirrors whether the function is non-empty, so a test of the atomic is enough to
    // skip watching.
    detail::gWatching = static_cast<bool>(watch);
    detail::statementWatch() = std::move(watch);
}

namespace {

// Where SQLite's unix files take their shared lock: the byte range after the pending byte.
constexpr off_t kSharedFirst = 0x40000000 + 2;

std::mutex& tallyLock() {
    static std::mutex m;
    return m;
}
LockCalls& tally() {
    static LockCalls t;
    return t;
}
sqlite3_syscall_ptr gFcntl = nullptr;
std::atomic<bool> gCounting{false};
std::atomic<long> gShareMicros{0};

// One call asking the file system: counted, and made to wait as a file server would.
void fileCall() {
    // While counting is off, a call is neither counted nor delayed.
    if (!gCounting.load(std::memory_order_relaxed)) return;
    {
        std::lock_guard<std::mutex> hold(tallyLock());
        ++tally().fileCalls;
    }
    // Zero means no wait.
    if (long us = gShareMicros.load(std::memory_order_relaxed)) std::this_thread::sleep_for(std::chrono::microseconds(us));
}

// SQLite's own calls on the files, each passed through fileCall first. The ones on memory, the
// clock or the process (mmap, getcwd, geteuid, getpagesize) ask no file server and pass uncounted.
template <class Fn>
struct Wrapped {
    // Holds one real function pointer for each tag type, filled in by wrap.
    static inline sqlite3_syscall_ptr real = nullptr;
};
// Each use defines a tag type and a wrapper that calls fileCall, then casts the tag's saved
// pointer back to the given signature and calls it.
#define PELK_COUNTED(NAME, RET, PARAMS, ARGS)                                 \
    struct Sys_##NAME {};                                                     \
    RET counted_##NAME PARAMS {                                               \
        fileCall();                                                           \
        return reinterpret_cast<RET(*) PARAMS>(Wrapped<Sys_##NAME>::real) ARGS; \
    }
PELK_COUNTED(open, int, (const char* p, int f, int m), (p, f, m))
PELK_COUNTED(close, int, (int fd), (fd))
PELK_COUNTED(access, int, (const char* p, int m), (p, m))
PELK_COUNTED(stat, int, (const char* p, struct stat* b), (p, b))
PELK_COUNTED(fstat, int, (int fd, struct stat* b), (fd, b))
PELK_COUNTED(lstat, int, (const char* p, struct stat* b), (p, b))
PELK_COUNTED(ftruncate, int, (int fd, off_t n), (fd, n))
PELK_COUNTED(read, ssize_t, (int fd, void* b, size_t n), (fd, b, n))
PELK_COUNTED(pread, ssize_t, (int fd, void* b, size_t n, off_t o), (fd, b, n, o))
PELK_COUNTED(pread64, ssize_t, (int fd, void* b, size_t n, off_t o), (fd, b, n, o))
PELK_COUNTED(write, ssize_t, (int fd, const void* b, size_t n), (fd, b, n))
PELK_COUNTED(pwrite, ssize_t, (int fd, const void* b, size_t n, off_t o), (fd, b, n, o))
PELK_COUNTED(pwrite64, ssize_t, (int fd, const void* b, size_t n, off_t o), (fd, b, n, o))
PELK_COUNTED(fchmod, int, (int fd, mode_t m), (fd, m))
PELK_COUNTED(fallocate, int, (int fd, int mode, off_t o, off_t n), (fd, mode, o, n))
PELK_COUNTED(unlink, int, (const char* p), (p))
PELK_COUNTED(openDirectory, int, (const char* p, int* fd), (p, fd))
PELK_COUNTED(mkdir, int, (const char* p, mode_t m), (p, m))
PELK_COUNTED(rmdir, int, (const char* p), (p))
PELK_COUNTED(fchown, int, (int fd, uid_t u, gid_t g), (fd, u, g))
PELK_COUNTED(readlink, ssize_t, (const char* p, char* b, size_t n), (p, b, n))
#undef PELK_COUNTED

template <class Sys>
void wrap(sqlite3_vfs* vfs, const char* name, sqlite3_syscall_ptr counted) {
    // A name this VFS does not know gives null and stays unwrapped.
    sqlite3_syscall_ptr real = vfs->xGetSystemCall(vfs, name);
    if (!real) return;  // a call this build of SQLite does not make
    Wrapped<Sys>::real = real;
    vfs->xSetSystemCall(vfs, name, counted);
}

// Reads the descriptor's /proc/self/fd link through libc directly, so the lookup is not counted.
// It returns only the last path component, or empty on failure.
std::string fileNameOf(int fd) {
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return {};
    std::string path(target, static_cast<std::size_t>(n));
    // With no '/', npos + 1 wraps to 0 and the whole target is kept.
    return path.substr(path.find_last_of('/') + 1);
}

int countingFcntl(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    auto real = reinterpret_cast<int (*)(int, int, ...)>(gFcntl);
    // Every fcntl is a file call. A lock call is therefore counted both in fileCalls and in calls.
    fileCall();
    if (cmd == F_SETLK || cmd == F_SETLKW || cmd == F_GETLK) {
        const auto* l = static_cast<const struct flock*>(arg);
        // A read lock is an F_RDLCK set at the start of SQLite's shared range. F_GETLK only asks
        // and is never counted as a read lock.
        bool shared = cmd != F_GETLK && l->l_type == F_RDLCK && l->l_start == kSharedFirst;
        std::string name = shared ? fileNameOf(fd) : std::string();
        std::lock_guard<std::mutex> hold(tallyLock());
        ++tally().calls;
        // Names are lower-cased, matching readLocksOf's lookup: "Books.db" counts under
        // "books.db".
        if (shared) ++tally().readLocks[core::text::lower(name)];
    }
    return real(fd, cmd, arg);
}

}  // namespace

long LockCalls::readLocksOf(const std::string& fileName) const {
    auto it = readLocks.find(core::text::lower(fileName));
    // A file that was never read-locked gives 0.
    return it == readLocks.end() ? 0 : it->second;
}

long LockCalls::allReadLocks() const {
    long n = 0;
    for (const auto& [name, count] : readLocks) n += count;
    return n;
}

void countLocks() {
    // The lambda runs once per process. A failed install is remembered, and later calls simply
    // leave counting off.
    static const bool installed = [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return false;
        gFcntl = vfs->xGetSystemCall(vfs, "fcntl");
        // Without fcntl replaced, none of the other calls are wrapped.
        if (!gFcntl ||
            vfs->xSetSystemCall(vfs, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(countingFcntl)) != SQLITE_OK)
            return false;
#define PELK_WRAP(NAME) wrap<Sys_##NAME>(vfs, #NAME, reinterpret_cast<sqlite3_syscall_ptr>(counted_##NAME))
        PELK_WRAP(open);
        PELK_WRAP(close);
        PELK_WRAP(access);
        PELK_WRAP(stat);
        PELK_WRAP(fstat);
        PELK_WRAP(lstat);
        PELK_WRAP(ftruncate);
        PELK_WRAP(read);
        PELK_WRAP(pread);
        PELK_WRAP(pread64);
        PELK_WRAP(write);
        PELK_WRAP(pwrite);
        PELK_WRAP(pwrite64);
        PELK_WRAP(fchmod);
        PELK_WRAP(fallocate);
        PELK_WRAP(unlink);
        PELK_WRAP(openDirectory);
        PELK_WRAP(mkdir);
        PELK_WRAP(rmdir);
        PELK_WRAP(fchown);
        PELK_WRAP(readlink);
#undef PELK_WRAP
        // The os layer's own file calls go through the same counter and delay.
        os::detail::gFileCallWatch = &fileCall;
        return true;
    }();
    // Counting is on only if installation succeeded. The tally is then cleared so counts start
    // from this call.
    gCounting = installed;
    resetLockCalls();
}

// fileCall rereads this on every call, so a change takes effect at once.
void simulateShare(std::chrono::microseconds perCall) { gShareMicros = static_cast<long>(perCall.count()); }

namespace detail {
void noteFileCall() { fileCall(); }
}  // namespace detail

LockCalls lockCalls() {
    std::lock_guard<std::mutex> hold(tallyLock());
    // Copied under the lock, so the snapshot is consistent across threads.
    return tally();
}

void resetLockCalls() {
    std::lock_guard<std::mutex> hold(tallyLock());
    tally() = LockCalls{};
}

}  // namespace pelk::db::probe
