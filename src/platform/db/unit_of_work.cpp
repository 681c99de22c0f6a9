#include "platform/db/unit_of_work.h"

#include <sqlite3.h>

#include <algorithm>
#include <compare>
#include <cstddef>
#include <filesystem>
#include <tuple>

#include "platform/core/text.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/os/paths.h"

namespace pelk::db {

namespace {
thread_local UnitOfWork* tCurrent = nullptr;

// Where a store stands in the one order every unit of work takes its write locks in: the
// catalogue's order of its file name, stores the catalogue does not declare after those.
std::size_t lockRank(std::string_view windowsPath) {
    std::string_view fileName = windowsPath.substr(windowsPath.find_last_of("\\/") + 1);
    const std::vector<StoreDecl>& stores = Catalogue::instance().stores();
    for (std::size_t k = 0; k < stores.size(); ++k)
        if (core::text::equalsNoCase(stores[k].fileName, fileName)) return k;
    return stores.size();
}
}  // namespace

namespace detail {
// A store named to a unit of work: where it stands in the lock order, its file and the path it
// was named by.
struct NamedStore {
    std::size_t rank;
    FoundStore found;
    const std::string* path;
};

const std::string& Route::store() const { return conn->storeOf(schema); }
}  // namespace detail

UnitOfWork::UnitOfWork() = default;

UnitOfWork::~UnitOfWork() { rollback(); }

UnitOfWork* UnitOfWork::current() { return tCurrent; }

bool UnitOfWork::active() const { return active_; }

const UnitOfWork::Member* UnitOfWork::find(const std::string& fileKey) const {
    for (const Member& m : members_)
        if (m.key == fileKey) return &m;
    return nullptr;
}

Status UnitOfWork::begin(const std::vector<std::string>& windowsPaths) {
    Status st = join(windowsPaths);
    if (!st) members_.clear();
    return st;
}

Status UnitOfWork::join(const std::vector<std::string>& windowsPaths) {
    if (Status st = mayJoin(windowsPaths); !st) return st;
    members_.clear();
    failure_.reset();
    Result<std::shared_ptr<detail::Connection>> conn = connect(windowsPaths);
    if (!conn) return conn.error();
    // Every store's write lock now, within the busy timeout, so no write half-way through
    // finds a store taken by another station.
    if (Status st = (*conn)->exec("BEGIN IMMEDIATE"); !st) return st;
    conn_ = *conn;
    active_ = true;
    tCurrent = this;
    return {};
}

Status UnitOfWork::ready(const std::vector<std::string>& windowsPaths) {
    UnitOfWork readied;
    if (Status st = readied.mayJoin(windowsPaths); !st) return st;
    return readied.connect(windowsPaths).status();
}

// The stores opened and attached, on a kept connection where one stands ready, and kept for the
// next unit of work over them.
Result<std::shared_ptr<detail::Connection>> UnitOfWork::connect(const std::vector<std::string>& windowsPaths) {
    Result<std::vector<detail::NamedStore>> named = inLockOrder(windowsPaths);
    if (!named) return named.error();
    Result<KeptJoin> joined = identify(*named);
    if (!joined) return joined.error();
    joined->conn = takeKept(*joined);
    if (joined->conn) reattach(*named, *joined->conn);
    if (Status st = attach(*named, joined->conn); !st) return st.error();
    keep(*joined);
    return joined->conn;
}

Status UnitOfWork::mayJoin(const std::vector<std::string>& windowsPaths) const {
    if (active_ || tCurrent)
        return Error{windowsPaths.empty() ? "" : windowsPaths.front(), "A unit of work is already open.",
                     code::kTransaction};
    if (windowsPaths.empty()) return Error{"", "A unit of work needs at least one store.", code::kInvalidArgument};
    return {};
}

// SQLite takes the write locks store after store in the order they are joined, holding the ones
// it has while it waits for the next. Two stations naming the same stores in different orders
// (the folio save, the check-out) would each hold one the other waits for until both are refused;
// in one order for everyone, the second simply waits for the first to finish.
Result<std::vector<detail::NamedStore>> UnitOfWork::inLockOrder(const std::vector<std::string>& windowsPaths) {
    std::vector<detail::NamedStore> named;
    for (const std::string& path : windowsPaths) {
        Result<detail::FoundStore> found = detail::findStore(path);
        if (!found) return found.error();
        named.push_back({lockRank(path), std::move(*found), &path});
    }
    std::stable_sort(named.begin(), named.end(), [](const detail::NamedStore& a, const detail::NamedStore& b) {
        return std::tie(a.rank, a.found.key) < std::tie(b.rank, b.found.key);
    });
    return named;
}

// The stores once each, with the files now at their paths, which a kept connection must match.
Result<UnitOfWork::KeptJoin> UnitOfWork::identify(const std::vector<detail::NamedStore>& named) {
    KeptJoin joined;
    for (const detail::NamedStore& n : named) {
        const std::string& key = n.found.key;
        if (joined.stores.find(key + '\n') == 0 || joined.stores.find('\n' + key + '\n') != std::string::npos)
            continue;
        joined.stores += key + '\n';
        joined.files.emplace_back(n.found.dev, n.found.ino);
    }
    return joined;
}

// The connections of the last units of work are kept for the next over the same stores: opening a
// store and attaching the others costs lock round trips to the file server each time. One kept
// holds no lock between units of work; a store put in another file's place since (another device
// or inode at its path) is joined afresh.
std::vector<UnitOfWork::KeptJoin>& UnitOfWork::keptJoins() {
    static thread_local std::vector<KeptJoin> kept;
    return kept;
}

std::shared_ptr<detail::Connection> UnitOfWork::takeKept(const KeptJoin& wanted) {
    std::vector<KeptJoin>& kept = keptJoins();
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->stores != wanted.stores) continue;
        std::shared_ptr<detail::Connection> conn;
        if (it->files == wanted.files && sqlite3_get_autocommit(it->conn->handle()) != 0) conn = it->conn;
        kept.erase(it);
        return conn;
    }
    return nullptr;
}

void UnitOfWork::keep(const KeptJoin& joined) {
    constexpr std::size_t kKeptJoins = 4;
    std::vector<KeptJoin>& kept = keptJoins();
    if (kept.size() >= kKeptJoins) kept.erase(kept.begin());
    kept.push_back(joined);
}

// A kept connection holds the stores attached as before, under the same names, in the same order.
void UnitOfWork::reattach(const std::vector<detail::NamedStore>& named, detail::Connection& conn) {
    for (const detail::NamedStore& n : named) {
        if (find(n.found.key)) continue;
        std::string alias = members_.empty() ? "main" : "s" + std::to_string(members_.size());
        if (!members_.empty()) conn.nameSchema(alias, *n.path, n.found.key);
        members_.push_back({n.found.key, alias, *n.path});
    }
}

// The stores not yet joined: the first opens the connection, the others are attached to it.
Status UnitOfWork::attach(const std::vector<detail::NamedStore>& named, std::shared_ptr<detail::Connection>& conn) {
    for (const detail::NamedStore& n : named) {
        if (find(n.found.key)) continue;
        const std::string& path = *n.path;
        if (!conn) {
            // The first store is the connection's main file: its super-journal then keeps a
            // commit over several files atomic even if the machine stops half-way.
            auto c = detail::Connection::open(n.found.file, path);
            if (!c) return c.error();
            conn = *c;
            members_.push_back({n.found.key, "main", path});
            continue;
        }
        std::string alias = "s" + std::to_string(members_.size());
        auto st = conn->prepare("ATTACH DATABASE ?1 AS " + dialect::quoteIdent(alias));
        if (!st) return Error{path, st.error().reason, st.error().code};
        st->bindText(1, n.found.file.string());
        if (int rc = st->step(); rc != 101 /* SQLITE_DONE */) {
            Error e = conn->lastError(rc);
            e.store = path;
            return e;
        }
        conn->nameSchema(alias, path, n.found.key);
        if (Status kept = conn->keepRowIdentities(alias); !kept && kept.error().code != code::kReadOnly) return kept;
        members_.push_back({n.found.key, alias, path});
    }
    return {};
}

Result<Database> UnitOfWork::store(std::string_view windowsPath) const {
    std::string path(windowsPath);
    if (!active_) return Error{path, "The unit of work is not open.", code::kTransaction};
    const Member* m = find(detail::fileKey(os::mapPath(windowsPath)));
    if (!m) return Error{path, "The store is not part of the unit of work.", code::kInvalidArgument};
    return Database(conn_, m->path, m->alias);
}

Error UnitOfWork::noteFailure(Error e) {
    if (!failure_) {
        failure_ = e;
        return e;
    }
    if (e.code == code::kNotADatabase && failure_->code == code::kNotADatabase) return *failure_;
    return e;
}

bool UnitOfWork::holds(std::string_view windowsPath) const {
    return active_ && find(detail::fileKey(os::mapPath(std::string(windowsPath))));
}

Status UnitOfWork::commit() {
    if (!active_) return Error{"", "The unit of work is not open.", code::kTransaction};
    if (failure_) {
        Error e = *failure_;
        rollback();
        return e;
    }
    // The commit needs every store to itself: a read lock the action holds on one of them, through
    // the store's own connection, would keep it waiting for this very station. Until then they
    // stand beside the unit of work's own (SQLite takes a process's read lock on a file once),
    // so a unit of work that only reads, or is left, costs no lock taken again.
    std::vector<std::string> keys;
    for (const Member& m : members_) keys.push_back(m.key);
    detail::letGoOfReadsOn(keys);
    Status st = conn_->exec("COMMIT");
    if (!st) {
        rollback();
        return st;
    }
    active_ = false;
    tCurrent = nullptr;
    conn_.reset();
    return {};
}

void UnitOfWork::rollback() {
    if (!active_) return;
    (void)conn_->exec("ROLLBACK");
    active_ = false;
    if (tCurrent == this) tCurrent = nullptr;
    conn_.reset();
}

}  // namespace pelk::db
