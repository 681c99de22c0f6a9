// One read transaction per store for each clerk action (database.h, ActionReads).

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/text.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/error.h"

namespace pelk::db {

namespace {

// Per thread: a connection is used by one thread at a time, and the form runtime's events all
// run on the screen's.
struct Action {
    int depth = 0;
    std::uint64_t taken = 0;  // read transactions begun, numbering each
    std::vector<std::shared_ptr<detail::Connection>> holding;
};
thread_local Action tAction;

// The first word of a statement, upper-cased.
std::string firstWord(std::string_view sql) {
    std::size_t k = 0;
    while (k < sql.size() && std::isspace(static_cast<unsigned char>(sql[k]))) ++k;
    std::size_t end = k;
    while (end < sql.size() && std::isalpha(static_cast<unsigned char>(sql[end]))) ++end;
    return core::text::upper(sql.substr(k, end - k));
}

}  // namespace

ActionReads::ActionReads() { ++tAction.depth; }

ActionReads::~ActionReads() {
    --tAction.depth;
    letGoOfReads();
}

void letGoOfReads() { detail::letGoOfReadsBut(nullptr); }

WaitingForClerk::WaitingForClerk() : depth_(tAction.depth) {
    letGoOfReads();
    tAction.depth = 0;
}

WaitingForClerk::~WaitingForClerk() { tAction.depth = depth_; }

namespace detail {

void letGoOfReadsBut(const Connection* keep) {
    auto& held = tAction.holding;
    if (held.empty()) return;
    std::vector<std::shared_ptr<Connection>> still;
    for (auto& c : held)
        if (c.get() == keep || !c->endHeldRead()) still.push_back(c);
    held.swap(still);
}

void letGoOfReadsOn(const std::vector<std::string>& fileKeys) {
    auto& held = tAction.holding;
    std::vector<std::shared_ptr<Connection>> still;
    for (auto& c : held)
        if (std::find(fileKeys.begin(), fileKeys.end(), c->fileKey()) == fileKeys.end() || !c->endHeldRead())
            still.push_back(c);
    held.swap(still);
}

bool readHeldInThisAction(const Connection& c) {
    if (tAction.depth == 0 || !c.holdingRead()) return false;
    const auto& held = tAction.holding;
    return std::any_of(held.begin(), held.end(), [&c](const auto& h) { return h.get() == &c; });
}

bool readHeldInThisAction(const std::string& fileKey) {
    if (tAction.depth == 0) return false;
    const auto& held = tAction.holding;
    return std::any_of(held.begin(), held.end(),
                       [&fileKey](const auto& h) { return h->holdingRead() && h->fileKey() == fileKey; });
}

void Connection::beginHeldRead() {
    // One held before may have ended with an error of its read: it is still listed.
    bool listed = holdingRead_;
    if (!execKept("BEGIN")) return;
    holdingRead_ = true;
    heldRead_ = ++tAction.taken;
    if (!listed) tAction.holding.push_back(shared_from_this());
}

// A read that cannot be committed is rolled back: it wrote nothing, and its lock must not
// outlive the action. False only when neither ends it (it is tried again later).
bool Connection::endHeldRead() {
    if (!holdingRead_) return true;
    if (sqlite3_get_autocommit(db_) == 0 && !execKept("COMMIT") && !execKept("ROLLBACK")) return false;
    holdingRead_ = false;
    return true;
}

void Connection::beforeRunning(std::string_view sql, sqlite3_stmt* s) {
    if (!joinsActionReads_) return;
    std::string word = firstWord(sql);
    if (word == "BEGIN") {
        // A transaction of its own that writes: the action's read locks go first, as at a write.
        std::string rest = core::text::upper(sql);
        if (rest.find("IMMEDIATE") != std::string::npos || rest.find("EXCLUSIVE") != std::string::npos)
            letGoOfReadsBut(nullptr);
        return;
    }
    if (word == "COMMIT" || word == "END" || word == "ROLLBACK" || word == "SAVEPOINT" || word == "RELEASE") return;
    if (!sqlite3_stmt_readonly(s)) {
        letGoOfReadsBut(nullptr);
        return;
    }
    // A store the open unit of work holds is read through its connection, never this one.
    if (tAction.depth == 0 || sqlite3_get_autocommit(db_) == 0) return;
    beginHeldRead();
}

}  // namespace detail
}  // namespace pelk::db
