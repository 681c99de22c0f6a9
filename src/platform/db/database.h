#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/value.h"
#include "platform/db/error.h"

namespace pelk::db {
struct FieldInfo;
}

namespace pelk::db {

class Recordset;
namespace detail {
class Connection;
struct Route;
extern std::atomic<std::uint64_t> gActions;
}  // namespace detail

// The clerk's actions (a click, a key, a timer tick, DoEvents), counted by the form runtime as
// they begin, and this station's own writes, counted by the data layer. Rows a recordset reads
// are held until the next one and read afresh after it, so other stations' writes show at the
// clerk's next action, and this station's at once, without a read per row per look.
void noteAction();
// Asked for each field a screen shows: read where it is asked.
inline std::uint64_t actionCount() { return detail::gActions.load(std::memory_order_relaxed); }

// The reads of one clerk action share one read transaction on each store they touch: on a
// shared folder every taking of a store's lock is a round trip to the file server, and an action
// reads a store through many statements. The form runtime opens one around each event; inside
// it the first read of a store takes its read lock, and the lock is let go when the event
// returns, before anything waits for the clerk (letGoOfReads), at a write, which takes its own
// lock as without it (a statement of its own lets go of them all, a unit of work's commit of
// those on its stores), and whenever this station would wait for another one's lock. Outside one, every
// statement takes its own lock. Other stations' writes wait for the lock until the action ends;
// the rows an action reads stand as they were at its start, as the recordsets hold them until
// the next action anyway.
class ActionReads {
public:
    ActionReads();
    ~ActionReads();
    ActionReads(const ActionReads&) = delete;
    ActionReads& operator=(const ActionReads&) = delete;
};
// Lets go of every read lock the current action holds on this thread; its next read takes
// one again.
void letGoOfReads();
// Held while the program waits for the clerk (a message box, a form shown waiting, a dialog,
// DoEvents): the action's read locks are let go, and until it ends a read made meanwhile (a grid
// painted behind the box) takes its lock for itself alone, as outside an action.
class WaitingForClerk {
public:
    WaitingForClerk();
    ~WaitingForClerk();
    WaitingForClerk(const WaitingForClerk&) = delete;
    WaitingForClerk& operator=(const WaitingForClerk&) = delete;

private:
    int depth_;
};

// The store whose write lock this process holds now, if it holds any: a unit of work open, or a
// write of the layer's own on its way. Nothing may wait for the clerk then, or every other station
// writing to that store waits with it and, past its busy timeout, is refused; the scripted host
// of the tests refuses a box shown then.
std::optional<std::string> writeLockHeld();

// How long a station waits for another one's lock before a write or read gives up.
inline constexpr int kDefaultBusyTimeoutMs = 10000;
void setBusyTimeout(int milliseconds);
int busyTimeout();

// An open store (an SQLite file keeping its historic name, `ZuReserv.mdb`), reached by its
// Windows path. Copies share one connection; handles to the same file share it too.
class Database {
public:
    // Opens an existing store; a missing file is the legacy "Could not find file" (3024).
    static Result<Database> open(std::string_view windowsPath);

    const std::string& path() const { return path_; }

    // A table name or a SELECT in the legacy dialect.
    Result<Recordset> openRecordset(std::string_view source) const;
    // DELETE, INSERT INTO, UPDATE … SET, CREATE TABLE, DROP TABLE in the legacy dialect; the
    // number of rows written. Each statement is atomic; inside a unit of work it is part of it.
    Result<long long> execute(std::string_view jetSql) const;
    // Whether `table` holds a row whose `field` equals `value`, as the criterion `field = value`
    // finds one (text without regard to case). The value is bound, never written into the
    // statement, which the store's connection keeps prepared: a look-up asked at every check-out
    // for another folio is prepared once.
    Result<bool> holdsRow(std::string_view table, std::string_view field, const core::Value& value) const;

    std::vector<std::string> tableNames() const;
    bool hasTable(std::string_view table) const;
    Result<std::vector<FieldInfo>> fields(std::string_view table) const;

private:
    friend class Recordset;
    friend class UnitOfWork;
    friend class Catalogue;
    Database(std::shared_ptr<detail::Connection> c, std::string path, std::string schema);
    // The path mapped, the file found, and its pooled connection (or a new one).
    static Result<Database> openAsked(const std::string& path);
    // The connection and schema a statement runs on now: the open unit of work's when it
    // holds this store, else this handle's own.
    detail::Route route() const;

    std::shared_ptr<detail::Connection> conn_;
    std::string path_;
    std::string schema_ = "main";
};

// Renews a store from its blank template (`VyTcd.mdb` over `Tcd.mdb`) with SQLite's online
// backup, page by page inside one write transaction on the live file: stations holding it
// open keep valid connections and see the blank store; a missing template or any failure
// leaves the live store as it was and returns the reason.
Status renewFromTemplate(std::string_view liveWindowsPath, std::string_view templateWindowsPath);

}  // namespace pelk::db
