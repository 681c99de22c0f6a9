#pragma once

// What the data layer asks of SQLite and of the files, for tests and benchmarks to count: the
// statements it prepares and the lock calls made on the stores. The program itself never
// watches; unwatched, each costs a test of a flag.

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pelk::db::probe {

// Hands every statement the data layer prepares, as SQLite is given it, to `watch`; an empty
// function stops the watching.
void watchStatements(std::function<void(std::string_view sql)> watch);

// The rows SQLite hands the data layer (each step of a statement that gives a row), in this
// process, since counting began or was last reset: what a read walks, beside the rows it needs.
void countRowSteps(bool on);
long rowSteps();

// The lock calls (fcntl F_SETLK, F_SETLKW, F_GETLK) made on any store, and the read locks
// taken, by the store's file name, since counting began or was last reset. A read lock taken
// is one taking of a store's shared lock: one round trip to the file server at least, on a
// shared folder.
struct LockCalls {
    long calls = 0;
    // Every call that asks the file system (opening, looking at, locking, reading or writing a
    // store's file or its journal), SQLite's and the data layer's own alike: on a shared folder
    // each is a round trip to the file server.
    long fileCalls = 0;
    std::map<std::string, long> readLocks;
    long readLocksOf(const std::string& fileName) const;
    long allReadLocks() const;
};
// Counts every lock call of SQLite from now on, in this process (every thread).
void countLocks();
LockCalls lockCalls();
void resetLockCalls();

// While counting, each file-system call waits this long first, as on a shared folder whose file
// server answers in that time (zero: no wait).
void simulateShare(std::chrono::microseconds perCall);

namespace detail {
// A call the data layer makes on the file system itself, outside SQLite.
void noteFileCall();
extern std::atomic<bool> gCountingRows;
extern std::atomic<long> gRowSteps;
}  // namespace detail

}  // namespace pelk::db::probe
