#pragma once

#include <sys/types.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/error.h"

namespace pelk::db {
class Database;
}

namespace pelk::db {

namespace detail {
class Connection;
struct NamedStore;
}  // namespace detail

// One transaction over one or more stores (joined with ATTACH on one connection), so that a
// save or a check-out that writes several rows or stores happens whole or not at all.
//
// While it is open, every write and read of any recordset or Database handle on one of its
// stores goes through it, so screens keep using their own recordsets:
//
//     db::UnitOfWork work;
//     if (auto st = work.begin({zuChkO, zuReserv}); !st) return st;
//     … rsChkO.AddNew() … rsChkO.Update() … rsReserv.Delete() …
//     if (auto st = work.commit(); !st) …   // nothing of it was written
//
// A write that fails inside it spoils it: commit() then rolls everything back and returns
// that first failure. Leaving it without commit() rolls back. One is open at a time.
class UnitOfWork {
public:
    UnitOfWork();
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    // Takes the write lock on every store (within the busy timeout).
    Status begin(const std::vector<std::string>& windowsPaths);
    // Opens and attaches the stores as a unit of work over them would, and keeps the connection for
    // the next one, so that the first pays no more than the later ones; it takes no write lock and
    // holds no lock when it returns. Refused while a unit of work is open.
    static Status ready(const std::vector<std::string>& windowsPaths);
    bool active() const;
    // Whether the store is one of its own.
    bool holds(std::string_view windowsPath) const;
    // A handle on one of its stores, for statements run in it.
    Result<Database> store(std::string_view windowsPath) const;
    Status commit();
    void rollback();
    // The first write that failed inside it, if any.
    const std::optional<Error>& failure() const { return failure_; }

    // Inside the data layer: a write failed in it. The failure to hand on: once a store of the
    // unit was found damaged, SQLite refuses every later write of the unit as damaged, in
    // whichever store it goes to, and those are told as the damaged store's.
    Error noteFailure(Error e);
    static UnitOfWork* current();

private:
    friend class Database;
    struct Member {
        std::string key, alias, path;
    };
    // A connection over these stores as a later unit of work may find it again.
    struct KeptJoin {
        std::string stores;  // their file keys, each ended by a new line, in lock order
        std::vector<std::pair<dev_t, ino_t>> files;
        std::shared_ptr<detail::Connection> conn;
    };
    const Member* find(const std::string& fileKey) const;
    Status join(const std::vector<std::string>& windowsPaths);
    Status mayJoin(const std::vector<std::string>& windowsPaths) const;
    Result<std::shared_ptr<detail::Connection>> connect(const std::vector<std::string>& windowsPaths);
    static Result<std::vector<detail::NamedStore>> inLockOrder(const std::vector<std::string>& windowsPaths);
    static Result<KeptJoin> identify(const std::vector<detail::NamedStore>& named);
    static std::vector<KeptJoin>& keptJoins();
    static std::shared_ptr<detail::Connection> takeKept(const KeptJoin& wanted);
    static void keep(const KeptJoin& joined);
    void reattach(const std::vector<detail::NamedStore>& named, detail::Connection& conn);
    Status attach(const std::vector<detail::NamedStore>& named, std::shared_ptr<detail::Connection>& conn);

    std::shared_ptr<detail::Connection> conn_;
    std::vector<Member> members_;
    std::optional<Error> failure_;
    bool active_ = false;
};

namespace detail {
// Where a statement on a store runs: its own connection, or the open unit of work's.
struct Route {
    std::shared_ptr<Connection> conn;
    std::string schema;
    UnitOfWork* work = nullptr;
    const std::string& store() const;
};
}  // namespace detail

}  // namespace pelk::db
