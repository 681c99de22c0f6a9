#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/value.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/recordset_internal.h"
#include "platform/db/unit_of_work.h"

namespace pelk::db {

Status Recordset::Impl::takeKeys() {
    if (keys) return {};
    detail::Route r = route();
    auto k = std::make_shared<Keyset>();
    if (!sel.updatable) {
        std::string sql = sel.sql;
        if (auto p = sql.find(sel.fromSql); p != std::string::npos) sql.replace(p, sel.fromSql.size(), fromSql(r));
        auto st = r.conn->prepare(sql, true);
        if (!st) return st.error();
        int rc;
        while ((rc = st->step()) == SQLITE_ROW) {
            std::vector<core::Value> values;
            values.reserve(fields.size());
            for (int c = 0; c < static_cast<int>(fields.size()); ++c) values.push_back(st->column(c));
            k->append(static_cast<std::int64_t>(k->rows.size()));
            k->rows.push_back(std::move(values));
        }
        if (rc != SQLITE_DONE) return fail(r, rc);
        keys = k;
        pos = invalid ? -1 : 0;
        return {};
    }
    // The row a Find went to stays in, even if it no longer meets the WHERE.
    std::string sql = "SELECT " + rowidSql() + " FROM " + fromSql(r);
    if (!sel.where.empty()) {
        sql += " WHERE (" + sel.where + ")";
        if (lazy == Lazy::Row) sql += " OR " + rowidSql() + " = " + std::to_string(lazyRow);
    }
    // In the table's own order the identities are sorted here: the engine sorts a year of
    // rows found through an index several times slower.
    bool ownOrder = sel.order.empty();
    if (!ownOrder) sql += orderSql(false);
    auto st = r.conn->prepare(sql, true);
    if (!st) return st.error();
    std::unordered_set<std::int64_t> added(addedBeforeKeys.begin(), addedBeforeKeys.end());
    std::vector<std::int64_t> found;
    int rc;
    while ((rc = st->step()) == SQLITE_ROW) {
        std::int64_t id = st->columnInt(0);
        if (added.empty() || !added.count(id)) found.push_back(id);
    }
    if (rc != SQLITE_DONE) return fail(r, rc);
    if (ownOrder) std::sort(found.begin(), found.end());
    k->ids.reserve(found.size() + addedBeforeKeys.size());
    k->dead.reserve(found.size() + addedBeforeKeys.size());
    for (std::int64_t id : found) k->append(id);
    // Rows added through this recordset come after the others, as the legacy engine shows them.
    for (std::int64_t id : addedBeforeKeys) k->append(id);
    addedBeforeKeys.clear();
    keys = k;
    if (lazy == Lazy::First) {
        pos = 0;
    } else if (auto at = keys->find(lazyRow)) {
        pos = static_cast<long>(*at);
    } else {
        pos = -1;
        invalid = true;
    }
    if (gone) return placeGone(r, added);
    return {};
}

// The row deleted before the rows were taken stands, deleted, where it stood: before the
// first row beyond it in the order (rows added through this recordset come last, as ever).
Status Recordset::Impl::placeGone(const detail::Route& r, const std::unordered_set<std::int64_t>& added) {
    Gone g = std::move(*gone);
    gone.reset();
    std::string sql = "SELECT " + rowidSql() + " FROM " + fromSql(r) + " WHERE ";
    if (!sel.where.empty()) sql += "(" + sel.where + ") AND ";
    std::vector<core::Value> marks;
    sql += beyondGone(g, marks) + orderSql(false);
    auto st = r.conn->prepare(sql, true);
    if (!st) return st.error();
    for (std::size_t k = 0; k < marks.size(); ++k) st->bind(static_cast<int>(k + 1), marks[k]);
    std::size_t at = keys->ids.size() - added.size();
    int rc;
    while ((rc = st->step()) == SQLITE_ROW) {
        std::int64_t id = st->columnInt(0);
        if (added.count(id)) continue;
        if (auto p = keys->find(id)) at = *p;
        break;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(r, rc);
    keys->ids.insert(keys->ids.begin() + static_cast<long>(at), g.id);
    keys->dead.insert(keys->dead.begin() + static_cast<long>(at), 1);
    keys->ascending = std::is_sorted(keys->ids.begin(), keys->ids.end());
    keys->slots.clear();
    keys->indexed = 0;
    pos = static_cast<long>(at);
    invalid = false;
    deleted = true;
    return {};
}

// The rows after the gone row in the order, the identity last, as the engine sorts: Null
// before any value. The gone row's values are bound as `marks`, in order, so the statement
// has one text for every row deleted and is made once.
std::string Recordset::Impl::beyondGone(const Gone& g, std::vector<core::Value>& marks) const {
    auto mark = [&](const core::Value& v) {
        marks.push_back(v);
        return "?" + std::to_string(marks.size());
    };
    auto after = [&](const std::string& t, const core::Value& v, bool greater) -> std::string {
        if (v.isNull()) return greater ? "(" + t + ") IS NOT NULL" : "0";
        return greater ? "(" + t + ") > " + mark(v) : "((" + t + ") < " + mark(v) + " OR (" + t + ") IS NULL)";
    };
    auto same = [&](const std::string& t, const core::Value& v) -> std::string {
        return v.isNull() ? "(" + t + ") IS NULL" : "(" + t + ") = " + mark(v);
    };
    std::string any, before;
    for (std::size_t i = 0; i < sel.order.size() && i < g.order.size(); ++i) {
        const dialect::OrderTerm& t = sel.order[i];
        any += (any.empty() ? "(" : " OR (") + before + (before.empty() ? "" : " AND ") +
               after(t.sql, g.order[i], !t.desc) + ")";
        before += (before.empty() ? "" : " AND ") + same(t.sql, g.order[i]);
    }
    std::string last = rowidSql() + " > " + mark(core::Value{g.id});
    any += (any.empty() ? "(" : " OR (") + before + (before.empty() ? "" : " AND ") + last + ")";
    return "(" + any + ")";
}

// One row straight from the file, first in the order (or last): no keyset needed, so a
// look-up in a large table costs one pass over it.
Result<bool> Recordset::Impl::straight(const std::string& criteriaSql, bool last) {
    detail::Route r = route();
    std::string sql = "SELECT " + rowidSql() + (columnsSql.empty() ? "" : ", " + columnsSql) + " FROM " + fromSql(r);
    std::string where;
    if (!sel.where.empty()) where = "(" + sel.where + ")";
    if (!criteriaSql.empty()) where += (where.empty() ? "" : " AND ") + criteriaSql;
    if (!where.empty()) sql += " WHERE " + where;
    sql += (!where.empty() && walksOrderIndex(r, sql + orderSql(last) + " LIMIT 1") ? orderSql(last, true)
                                                                                    : orderSql(last)) +
           " LIMIT 1";
    auto st = r.conn->prepare(sql, true);
    if (!st) return st.error();
    int rc = st->step();
    if (rc == SQLITE_DONE) return false;
    if (rc != SQLITE_ROW) return fail(r, rc);
    lazy = Lazy::Row;
    lazyRow = st->columnInt(0);
    lazyRowIsFirst = false;
    gone.reset();
    rowId = lazyRow;
    rowAt = actionCount();
    ownSince.clear();  // the row read now holds them
    row.clear();
    for (int c = 0; c < static_cast<int>(fields.size()); ++c) row.push_back(st->column(c + 1));
    rowLoaded = true;
    rowGone = false;
    return true;
}

bool Recordset::Impl::walksOrderIndex(const detail::Route& r, const std::string& sql) const {
    if (sel.order.empty()) return false;
    auto plan = r.conn->prepare("EXPLAIN QUERY PLAN " + sql);
    if (!plan) return false;
    while (plan->step() == SQLITE_ROW) {
        std::string detail = plan->column(3).toText();
        if (detail.rfind("SCAN ", 0) == 0 && detail.find(" INDEX ") != std::string::npos) return true;
    }
    return false;
}

// A fresh recordset stands on its first row; finding out which is put off until asked.
Status Recordset::Impl::resolveFirst() {
    if (keys || lazy != Lazy::First) return {};
    if (!canGoStraight()) return takeKeys();
    auto found = straight("", false);
    if (!found) return found.error();
    if (*found) {
        lazyRowIsFirst = true;
        return {};
    }
    keys = std::make_shared<Keyset>();
    pos = 0;
    return {};
}

// The rows of the keyset from the current position on, the way the reading goes, read
// together: one range of identities when they run in order (a table read in its own
// order), else a list of them, each through a kept statement. A window grows while a walk
// goes on, so a walk through every row costs few reads and a jump reads one row.
Status Recordset::Impl::readWindow(bool backward) {
    long n = static_cast<long>(keys->ids.size());
    std::vector<std::int64_t> ids;
    for (long p = pos; p >= 0 && p < n && ids.size() < window; p += backward ? -1 : 1) {
        auto id = keys->ids[static_cast<std::size_t>(p)];
        if (!keys->dead[static_cast<std::size_t>(p)]) ids.push_back(id);
    }
    if (backward) std::reverse(ids.begin(), ids.end());
    return readRows(ids);
}

// The rows the finds along the landing's match list go to next, the current one first.
Status Recordset::Impl::readMatches() {
    const std::vector<std::size_t>& places = landedBy->places;
    std::vector<std::int64_t> ids;
    long end = static_cast<long>(places.size());
    for (long j = static_cast<long>(landedAt); j >= 0 && j < end && ids.size() < window; j += landedForward ? 1 : -1)
        if (std::size_t p = places[static_cast<std::size_t>(j)]; !keys->dead[p]) ids.push_back(keys->ids[p]);
    if (!landedForward) std::reverse(ids.begin(), ids.end());
    return readRows(ids);
}

const Recordset::Impl::ReadSql& Recordset::Impl::readStatements(const detail::Route& r) {
    if (readSql.range.empty() || readSql.schema != r.schema) {
        std::string base =
            "SELECT " + rowidSql() + (columnsSql.empty() ? "" : ", " + columnsSql) + " FROM " + fromSql(r);
        readSql.schema = r.schema;
        readSql.range = base + " WHERE " + rowidSql() + " BETWEEN ?1 AND ?2";
        for (std::size_t i = 0, listed = 2; i < 4; ++i, listed *= 4) {
            std::string marks;
            for (std::size_t k = 0; k < listed; ++k) marks += (k ? ", ?" : "?") + std::to_string(k + 1);
            readSql.lists[i] = base + " WHERE " + rowidSql() + " IN (" + marks + ")";
        }
    }
    return readSql;
}

// The rows are held in the order asked for, whatever order the file gives them in, so a
// walk finds each where it looks first; a row not given (deleted since) is let go.
Status Recordset::Impl::readRows(const std::vector<std::int64_t>& ids) {
    window = std::min(window * 8, kLastWindow);
    held.clear();
    held.next = 0;
    if (ids.empty()) return {};
    detail::Route r = route();
    const ReadSql& sql = readStatements(r);
    bool ascending = std::is_sorted(ids.begin(), ids.end()) &&
                     static_cast<std::size_t>(ids.back() - ids.front()) < 2 * ids.size() + kListed;
    held.ids.assign(ids.size(), 0);
    held.makeRoom(ids.size(), db.conn_->spareRows);
    std::vector<std::pair<std::int64_t, std::size_t>> places(ids.size());
    for (std::size_t k = 0; k < ids.size(); ++k) places[k] = {ids[k], k};
    if (!ascending) std::sort(places.begin(), places.end());
    const int width = static_cast<int>(fields.size());
    auto take = [&](detail::Stmt& st) -> Status {
        int rc;
        while ((rc = st.step()) == SQLITE_ROW) {
            std::int64_t id = st.columnInt(0);
            auto at = std::lower_bound(places.begin(), places.end(), std::pair<std::int64_t, std::size_t>{id, 0});
            if (at == places.end() || at->first != id) continue;  // within the range, not asked for
            held.ids[at->second] = id;
            std::vector<core::Value>& into = held.rows[at->second];
            into.resize(static_cast<std::size_t>(width));
            for (int c = 0; c < width; ++c) st.columnInto(c + 1, into[static_cast<std::size_t>(c)]);
        }
        if (rc != SQLITE_DONE) return fail(r, rc);
        return {};
    };
    if (ascending) {
        auto st = r.conn->prepare(sql.range, true);
        if (!st) return st.error();
        st->bindInt(1, ids.front());
        st->bindInt(2, ids.back());
        return take(*st);
    }
    // A short window lists few marks: every mark costs the statement, filled or not.
    std::size_t listed = kListed, shape = 3;
    while (listed / 4 >= ids.size() && listed > 2) {
        listed /= 4;
        --shape;
    }
    auto st = r.conn->prepare(sql.lists[shape], true);
    if (!st) return st.error();
    // A window read in several lists takes the store's read lock once, not once a list:
    // each taking is a round trip when the store lies in a shared folder.
    bool hold = ids.size() > listed && sqlite3_get_autocommit(r.conn->handle()) != 0;
    if (hold)
        if (Status b = r.conn->execKept("BEGIN"); !b) return b;
    for (std::size_t from = 0; from < ids.size(); from += listed) {
        for (std::size_t k = 0; k < listed; ++k) {
            if (from + k < ids.size())
                st->bindInt(static_cast<int>(k + 1), ids[from + k]);
            else
                sqlite3_bind_null(st->get(), static_cast<int>(k + 1));
        }
        Status s = take(*st);
        st->reset();
        if (!s) {
            if (hold) (void)r.conn->execKept("ROLLBACK");
            return s;
        }
    }
    if (hold)
        if (Status c = r.conn->execKept("COMMIT"); !c) {
            (void)r.conn->execKept("ROLLBACK");  // the read lock is never left held
            return c;
        }
    return {};
}

}  // namespace pelk::db
