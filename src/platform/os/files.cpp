/*
 * Maps Windows-style paths onto this machine and works on the files there, keeping what the
 * program makes under the root folder readable by its own account alone. keptPrivate decides this
 * by walking up to the nearest existing folder, and makeFolders, makeFilePrivate and writeBefore
 * choose their modes from its answer. Raw writes to files and devices run on a detached thread
 * that shares a RawWrite with the caller, so the caller waits only until a deadline. A static map,
 * guarded by its mutex, remembers devices that recently gave no answer so that later writes to
 * them do not wait again.
 */
#include "platform/os/files.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <compare>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/core/text.h"
#include "platform/os/paths.h"

namespace pelk::os {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;

namespace {
// Lets callers pass a null pointer when they do not want the reason.
void setError(std::string* error, const std::string& why) {
    if (error) *error = why;
}
}  // namespace

bool keptPrivate(const fs::path& path) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(rootFolder(), ec);
    fs::path p = fs::weakly_canonical(path, ec);
    auto rel = p.lexically_relative(root);
    // An empty relative path means the two could not be related, and a leading ".." means the path
    // lies outside the root; either way its owner's modes stand.
    if (rel.empty() || *rel.begin() == "..") return false;
    // The root itself (".") counts as private; anything under its "unc" folder is a mapped share.
    if (rel != "." && *rel.begin() == "unc") return false;
    struct stat rootInfo {};
    bool rootExists = ::stat(root.c_str(), &rootInfo) == 0;
    // The nearest folder that exists, up to the root: made by this program, on its file system.
    for (fs::path at = p; !at.empty() && at != at.parent_path(); at = at.parent_path()) {
        struct stat info {};
        // A folder not there yet is passed over until one that exists is found; reaching a missing
        // root means the whole tree is still to be made by this program.
        if (::stat(at.c_str(), &info) != 0) {
            if (at == root) return true;
            continue;
        }
        // Owned by another account, or on another file system than the root: not the program's own
        // folder.
        if (info.st_uid != ::geteuid()) return false;
        if (rootExists && info.st_dev != rootInfo.st_dev) return false;
        return true;
    }
    return true;
}

bool makeFolders(const fs::path& folder, std::string* error) {
    std::error_code ec;
    std::vector<fs::path> missing;
    // Collects the missing folders from the deepest up; the break stops at "/", whose parent is
    // itself.
    for (fs::path at = folder; !at.empty() && !fs::exists(at, ec); at = at.parent_path()) {
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // Asked before each mkdir, top first, so the nearest existing folder of a deeper one is
        // the folder this account just made, and privacy carries down the chain.
        bool own = keptPrivate(*it);
        // EEXIST counts as success because another process may make the same folder meanwhile;
        // 0777 is still cut by the umask.
        if (::mkdir(it->c_str(), own ? 0700 : 0777) != 0 && errno != EEXIST) {
            setError(error, std::string(std::strerror(errno)) + ": " + it->string());
            return false;
        }
    }
    // Also catches a path that already stood as a plain file, which the loop above skipped.
    if (!fs::is_directory(folder, ec)) {
        setError(error, "Not a folder: " + folder.string());
        return false;
    }
    return true;
}

void makeFilePrivate(const fs::path& file) {
    std::error_code ec;
    if (keptPrivate(file)) fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, ec);
}

bool wildcardMatch(std::string_view name, std::string_view pattern) {
    std::string n = core::text::lower(name), p = core::text::lower(pattern);
    std::size_t i = 0, j = 0, star = std::string::npos, mark = 0;
    while (i < n.size()) {
        // Backtracking match: star holds the last '*' seen and mark the name position it began at;
        // on a mismatch that star swallows one more character and matching resumes. For "a.mdb"
        // against "*.mdb", '.' fails on 'a', so the star takes 'a' and ".mdb" matches from i=1.
        if (j < p.size() && (p[j] == '?' || p[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == '*') {
            star = j++;
            mark = i;
        } else if (star != std::string::npos) {
            j = star + 1;
            i = ++mark;
        } else
            return false;
    }
    while (j < p.size() && p[j] == '*') ++j;
    // Trailing stars match an empty rest; an empty pattern matches only an empty name.
    return j == p.size();
}

bool fileExists(std::string_view windowsPath) {
    std::error_code ec;
    return fs::is_regular_file(mapPath(windowsPath), ec);
}

bool folderExists(std::string_view windowsPath) {
    std::error_code ec;
    return fs::is_directory(mapPath(windowsPath), ec);
}

std::vector<std::string> findFiles(std::string_view windowsFolder, std::string_view pattern) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path dir = mapPath(windowsFolder);
    // A folder that cannot be read yields an empty list, since the failed iterator starts at its
    // end.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        std::string n = e.path().filename().string();
        if (wildcardMatch(n, pattern)) out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
}

bool copyFile(std::string_view from, std::string_view to, std::string* error) {
    std::error_code ec;
    fs::path src = mapPath(from), dst = mapPath(to);
    if (!fs::is_regular_file(src, ec)) {
        setError(error, "File not found: " + std::string(from));
        return false;
    }
    // The result is ignored; a folder that could not be made surfaces as copy_file's error.
    makeFolders(dst.parent_path());
    if (!fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec)) {
        setError(error, ec.message());
        return false;
    }
    makeFilePrivate(dst);
    return true;
}

bool deleteFile(std::string_view windowsPath, std::string* error) {
    std::error_code ec;
    // remove returns false without an error when nothing was there, and that case gets its own
    // message; an empty folder is removed too.
    if (!fs::remove(mapPath(windowsPath), ec)) {
        setError(error, ec ? ec.message() : "File not found: " + std::string(windowsPath));
        return false;
    }
    return true;
}

bool makeFolder(std::string_view windowsPath, std::string* error) { return makeFolders(mapPath(windowsPath), error); }

namespace {

// Shared through a shared_ptr by the caller and the detached writer, so it outlives whichever
// returns first; fields are touched only under mutex, and finished guards the wait against
// spurious wakeups.
struct RawWrite {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    RawResult result = RawResult::Failed;
    std::string error;
    std::size_t written = 0;
};

// Opens without blocking and polls: a FIFO without a reader, or a port whose device is off,
// would otherwise hold open(2) or write(2) for good. The device gets until `deadline` to answer.
RawResult writeBefore(const fs::path& p, const std::string& bytes, Steady::time_point deadline, std::string& error,
                      RawOpen how, std::size_t& written) {
    // The mode counts only when O_CREAT makes the file; 0666 is cut by the umask.
    mode_t mode = keptPrivate(p) ? 0600 : 0666;
    int fd = -1;
    const int make = how == RawOpen::MakeFile ? O_CREAT : 0;
    for (;;) {
        fd = ::open(p.c_str(), O_WRONLY | O_APPEND | make | O_NONBLOCK | O_CLOEXEC, mode);
        if (fd >= 0) break;
        int e = errno;
        // With DeviceOnly an absent path is an unplugged device, reported at once rather than
        // waited for.
        if (!make && (e == ENOENT || e == ENOTDIR || e == ENODEV)) {
            error = std::string(std::strerror(e));
            return RawResult::NotThere;
        }
        // ENXIO is what a FIFO without a reader gives a non-blocking writer; it and the other
        // passing errors are retried every 50 ms until the deadline.
        if (e != ENXIO && e != EAGAIN && e != EBUSY && e != EINTR) {
            error = std::string(std::strerror(e));
            return RawResult::Failed;
        }
        if (Steady::now() >= deadline) {
            error = "It did not open: " + std::string(std::strerror(e));
            return RawResult::NoAnswer;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    RawResult result = RawResult::Written;
    while (written < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        // A write that takes no bytes is treated as a full buffer and waited on.
        int e = n < 0 ? errno : EAGAIN;
        if (e == EINTR) continue;
        if (e != EAGAIN && e != EWOULDBLOCK) {
            error = std::string(std::strerror(e));
            result = RawResult::Failed;
            break;
        }
        // Poll gets only the time left; its timeout or error ends the write as NoAnswer, with the
        // bytes taken so far kept in written.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
        pollfd pfd{fd, POLLOUT, 0};
        if (left <= 0 || ::poll(&pfd, 1, static_cast<int>(left)) <= 0) {
            error = "It did not take the bytes in time.";
            result = RawResult::NoAnswer;
            break;
        }
    }
    ::close(fd);
    return result;
}

}  // namespace

RawResult writeRawWithin(std::string_view target, std::string_view bytes, std::chrono::milliseconds limit,
                         std::string* error, RawOpen how, std::size_t* written) {
    // Size plus one marks the count as not known until the thread reports in time.
    if (written) *written = bytes.size() + 1;
    // A device path (/dev/usb/lp0) is used as it is; anything else is a Windows path.
    fs::path p = (!target.empty() && target[0] == '/') ? fs::path(std::string(target)) : mapPath(target);
    // A device that has just not answered gets one try only: the second copy of a receipt and
    // the drawer pulse after it must not each make the clerk wait again.
    static std::mutex silentMutex;
    static std::map<fs::path, Steady::time_point> silentSince;
    {
        std::lock_guard lock(silentMutex);
        auto it = silentSince.find(p);
        // Example: with a 3000 ms limit, a device silent 5 s ago is within 9 s, so the limit
        // becomes zero: open is tried once and any write gets no poll time.
        if (it != silentSince.end() && Steady::now() - it->second < 3 * limit) limit = std::chrono::milliseconds(0);
    }
    auto remember = [&](RawResult r) {
        std::lock_guard lock(silentMutex);
        // Only NoAnswer is remembered; any other result, Failed included, clears the mark.
        if (r == RawResult::NoAnswer)
            silentSince.insert_or_assign(p, Steady::now());
        else
            silentSince.erase(p);
        return r;
    };
    auto job = std::make_shared<RawWrite>();
    Steady::time_point deadline = Steady::now() + limit;
    // The thread holds its own copies: a device stuck in a system call keeps it, never the caller.
    std::thread([job, p, text = std::string(bytes), deadline, how] {
        // A reader that goes away (a printer on a pipe) fails the write; it must not end the program.
        sigset_t pipeSignal;
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        // Blocked for this thread only, so a vanished reader makes write fail with EPIPE, reported
        // as Failed.
        pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
        std::string why;
        std::size_t took = 0;
        RawResult r = writeBefore(p, text, deadline, why, how, took);
        // finished is set last under the lock, so the caller sees every field together.
        std::lock_guard lock(job->mutex);
        job->written = took;
        job->result = r;
        job->error = std::move(why);
        job->finished = true;
        job->done.notify_all();
    }).detach();
    std::unique_lock lock(job->mutex);
    // The 250 ms grace covers the thread's own poll timeout; past it the thread's late result is
    // dropped and written keeps its not-known mark.
    if (!job->done.wait_until(lock, deadline + std::chrono::milliseconds(250), [&] { return job->finished; })) {
        setError(error, "Cannot write to " + std::string(target) + ": it did not take the bytes in time.");
        return remember(RawResult::NoAnswer);
    }
    if (written) *written = job->written;
    if (job->result != RawResult::Written)
        setError(error, "Cannot write to " + std::string(target) + ": " + job->error);
    return remember(job->result);
}

bool writeRaw(std::string_view target, std::string_view bytes, std::string* error) {
    // Uses the default MakeFile, so a missing path is made as a file.
    return writeRawWithin(target, bytes, kRawWriteLimit, error) == RawResult::Written;
}

}  // namespace pelk::os
