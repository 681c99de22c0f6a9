#include "platform/db/probe.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <mutex>

#include "platform/core/text.h"

namespace pelk::db::probe {

namespace detail {
std::function<void(std::string_view)>& statementWatch() {
    static std::function<void(std::string_view)> w;
    return w;
}
std::atomic<bool> gWatching{false};
}  // namespace detail

void watchStatements(std::function<void(std::string_view sql)> watch) {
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

std::string fileNameOf(int fd) {
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    ssize_t n = ::readlink(link, target, sizeof target - 1);
    if (n <= 0) return {};
    std::string path(target, static_cast<std::size_t>(n));
    return path.substr(path.find_last_of('/') + 1);
}

int countingFcntl(int fd, int cmd, ...) {
    va_list args;
    va_start(args, cmd);
    void* arg = va_arg(args, void*);
    va_end(args);
    auto real = reinterpret_cast<int (*)(int, int, ...)>(gFcntl);
    if (cmd == F_SETLK || cmd == F_SETLKW || cmd == F_GETLK) {
        const auto* l = static_cast<const struct flock*>(arg);
        bool shared = cmd != F_GETLK && l->l_type == F_RDLCK && l->l_start == kSharedFirst;
        std::string name = shared ? fileNameOf(fd) : std::string();
        std::lock_guard<std::mutex> hold(tallyLock());
        ++tally().calls;
        if (shared) ++tally().readLocks[core::text::lower(name)];
    }
    return real(fd, cmd, arg);
}

}  // namespace

long LockCalls::readLocksOf(const std::string& fileName) const {
    auto it = readLocks.find(core::text::lower(fileName));
    return it == readLocks.end() ? 0 : it->second;
}

long LockCalls::allReadLocks() const {
    long n = 0;
    for (const auto& [name, count] : readLocks) n += count;
    return n;
}

void countLocks() {
    static const bool installed = [] {
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || !vfs->xGetSystemCall || !vfs->xSetSystemCall) return false;
        gFcntl = vfs->xGetSystemCall(vfs, "fcntl");
        return gFcntl &&
               vfs->xSetSystemCall(vfs, "fcntl", reinterpret_cast<sqlite3_syscall_ptr>(countingFcntl)) == SQLITE_OK;
    }();
    (void)installed;
    resetLockCalls();
}

LockCalls lockCalls() {
    std::lock_guard<std::mutex> hold(tallyLock());
    return tally();
}

void resetLockCalls() {
    std::lock_guard<std::mutex> hold(tallyLock());
    tally() = LockCalls{};
}

}  // namespace pelk::db::probe
