#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/text.h"
#include "platform/core/value.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/field.h"
#include "platform/db/recordset.h"
#include "platform/db/recordset_internal.h"
#include "platform/db/unit_of_work.h"

namespace pelk::db {

namespace {

// Field and table names are the same whatever their case.
std::string fieldKey(const std::string& name) { return core::text::lower(name); }

}  // namespace

void Recordset::seeOwnWrites(bool seen) {
    if (seen != d_->ownWritesSeen) d_->holdOwnWrites(seen);
    d_->ownWritesSeen = seen;
}

// The recordsets that see this station's own writes: a screen's data controls, a few dozen at
// most. Each keeps what was written into the row it holds for as long as it holds it, so what is
// kept never depends on how many other rows were written since, and a row let go of keeps nothing.
std::vector<Recordset::Impl*>& Recordset::Impl::ownWriteHolders() {
    static std::vector<Impl*> holders;
    return holders;
}

namespace {
std::mutex& holdersLock() {
    static std::mutex lock;
    return lock;
}
}  // namespace

void Recordset::Impl::holdOwnWrites(bool hold) {
    std::lock_guard lock(holdersLock());
    std::vector<Impl*>& holders = ownWriteHolders();
    std::erase(holders, this);
    if (hold) holders.push_back(this);
    ownSince.clear();
}

bool Recordset::Impl::holdsRow(const std::string& key, const std::string& table, std::int64_t id) const {
    return rowLoaded && !rowGone && rowId == id && sel.updatable && core::text::equalsNoCase(sel.table.name, table) &&
           db.conn_->keyOf(db.schema_) == key;
}

// Named by the keys the stores' connections took when they were opened: telling asks the file
// system nothing, inside the write lock as outside it.
void Recordset::Impl::tellHolders(std::int64_t id, const std::vector<std::size_t>& cols) const {
    std::lock_guard lock(holdersLock());
    const std::vector<Impl*>& holders = ownWriteHolders();
    if (holders.empty()) return;
    const std::string& key = db.conn_->keyOf(db.schema_);
    for (Impl* h : holders) {
        if (h == this || !h->holdsRow(key, sel.table.name, id)) continue;
        for (std::size_t k : cols) h->ownSince[fieldKey(tableField(k).name)] = row[k];
    }
}

Status Recordset::Impl::deleteGoneTo(std::int64_t id) {
    detail::Route r = route();
    Gone g{id, {}};
    if (!sel.order.empty()) {
        std::string terms;
        for (const dialect::OrderTerm& t : sel.order) terms += (terms.empty() ? "" : ", ") + t.sql;
        auto read = r.conn->prepare("SELECT " + terms + " FROM " + fromSql(r) + " WHERE " + rowidSql() + " = ?1", true);
        if (!read) return read.error();
        read->bindInt(1, id);
        int rc = read->step();
        if (rc == SQLITE_DONE) return failWrite(r, deletedRow(r.store()));
        if (rc != SQLITE_ROW) return fail(r, rc);
        for (int c = 0; c < static_cast<int>(sel.order.size()); ++c) g.order.push_back(read->column(c));
    }
    if (Status st = deleteById(r, id); !st) return st;
    deleted = true;
    rowLoaded = false;
    gone = std::move(g);
    noteAction();
    return {};
}

// Deletes the row by its identity; a row another station deleted first is refused as
// deleted, never reported as done.
Status Recordset::Impl::deleteById(const detail::Route& r, std::int64_t id) {
    auto st = r.conn->prepare(
        "DELETE FROM " + quoteIdent(r.schema) + "." + quoteIdent(sel.table.name) + " WHERE rowid = ?1", true);
    if (!st) return failWrite(r, st.error());
    st->bindInt(1, id);
    int rc = st->step();
    if (rc != SQLITE_DONE) return failWrite(r, fail(r, rc));
    if (sqlite3_changes(r.conn->handle()) == 0) return failWrite(r, deletedRow(r.store()));
    held.drop(id);
    return {};
}

// Whether the fields being written may move the row in the order: an order term that is a
// field given another value than the one read, or that is not a plain field at all.
bool Recordset::Impl::editMovesRow() const {
    for (const dialect::OrderTerm& t : sel.order) {
        bool plain = false;
        for (std::size_t k = 0; k < sel.columns.size() && k < dirty.size(); ++k)
            if (sel.columns[k].sql == t.sql) {
                plain = true;
                if (dirty[k] && (k >= asRead.size() || !(buffer[k] == asRead[k]))) return true;
            }
        if (!plain) return true;
    }
    return false;
}

Result<std::int64_t> Recordset::Impl::reserveCounter(const detail::Route& r) {
    // The number is taken from the table's sequence at once, as the legacy engine gave it
    // at AddNew; a cancelled row leaves a gap, and no two stations get the same number.
    std::string seq = quoteIdent(r.schema) + ".sqlite_sequence";
    bool own = !r.work;
    if (own)
        if (Status st = r.conn->exec("BEGIN IMMEDIATE"); !st) return st.error();
    auto finish = [&](Result<std::int64_t> res) -> Result<std::int64_t> {
        if (own) {
            if (!res) {
                (void)r.conn->exec("ROLLBACK");
            } else if (Status st = r.conn->exec("COMMIT"); !st) {
                (void)r.conn->exec("ROLLBACK");
                return st.error();
            }
        }
        return res;
    };
    {
        auto up = r.conn->prepare("UPDATE " + seq + " SET seq = seq + 1 WHERE name = ?1 RETURNING seq", true);
        if (!up) return finish(up.error());
        up->bindText(1, sel.table.name);
        int rc = up->step();
        if (rc == SQLITE_ROW) {
            std::int64_t n = up->columnInt(0);
            rc = up->step();
            if (rc != SQLITE_DONE) return finish(fail(r, rc));
            return finish(n);
        }
        if (rc != SQLITE_DONE) return finish(fail(r, rc));
    }
    // A table that never had a row has no sequence yet.
    auto ins = r.conn->prepare("INSERT INTO " + seq + " (name, seq) SELECT ?1, coalesce(max(rowid), 0) + 1 FROM " +
                                   quoteIdent(r.schema) + "." + quoteIdent(sel.table.name) + " RETURNING seq",
                               true);
    if (!ins) return finish(ins.error());
    ins->bindText(1, sel.table.name);
    int rc = ins->step();
    if (rc != SQLITE_ROW) return finish(fail(r, rc));
    std::int64_t n = ins->columnInt(0);
    rc = ins->step();
    if (rc != SQLITE_DONE) return finish(fail(r, rc));
    return finish(n);
}

Status Recordset::setField(std::string_view name, const core::Value& value) {
    int k = fieldIndex(name);
    if (k < 0)
        return Error{d_->store(), "Item not found in this collection (field '" + std::string(name) + "').",
                     code::kNotFoundInCollection};
    if (d_->mode == EditMode::None)
        return Error{d_->store(), "Update or CancelUpdate without AddNew or Edit.", code::kUpdateWithoutEdit};
    const FieldInfo& f = d_->fields[static_cast<std::size_t>(k)];
    if (f.kind == Kind::Counter)
        return Error{d_->store(), "Field cannot be updated (field '" + f.name + "').", code::kFieldNotUpdatable};
    auto stored = storage::toStored(f, value);
    if (!stored) return Error{d_->store(), stored.error().reason, stored.error().code};
    d_->buffer[static_cast<std::size_t>(k)] = std::move(*stored);
    d_->dirty[static_cast<std::size_t>(k)] = 1;
    return {};
}

Status Recordset::AddNew() {
    if (!d_->sel.updatable)
        return Error{d_->store(), "Cannot update. Database or object is read-only.", code::kReadOnly};
    d_->mode = EditMode::None;
    d_->buffer.assign(d_->fields.size(), core::Value{});
    d_->dirty.assign(d_->fields.size(), 0);
    // The automatic number is taken when it is first read; a row saved without reading it
    // is numbered by the insert itself, in the same write.
    d_->counterPending = false;
    for (const FieldInfo& f : d_->fields) d_->counterPending = d_->counterPending || f.kind == Kind::Counter;
    d_->mode = EditMode::Adding;
    return {};
}

Status Recordset::Edit() {
    if (!d_->sel.updatable)
        return Error{d_->store(), "Cannot update. Database or object is read-only.", code::kReadOnly};
    d_->mode = EditMode::None;
    if (Status st = d_->loadRow(true); !st) return st;
    d_->buffer = d_->row;
    d_->asRead = d_->row;
    d_->dirty.assign(d_->fields.size(), 0);
    d_->mode = EditMode::Editing;
    return {};
}

// The row being added, its fields given values written; the others take their defaults.
Status Recordset::Impl::insertRow(const detail::Route& r, const std::string& table,
                                  const std::vector<std::size_t>& cols) {
    std::string sql = "INSERT INTO " + table;
    if (cols.empty()) {
        sql += " DEFAULT VALUES";
    } else {
        std::string names, marks;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            names += (i ? ", " : "") + quoteIdent(tableField(cols[i]).name);
            marks += (i ? ", ?" : "?") + std::to_string(i + 1);
        }
        sql += " (" + names + ") VALUES (" + marks + ")";
    }
    sql += " RETURNING rowid";
    auto st = r.conn->prepare(sql, true);
    if (!st) return failWrite(r, st.error());
    for (std::size_t i = 0; i < cols.size(); ++i) st->bind(static_cast<int>(i + 1), buffer[cols[i]]);
    int rc = st->step();
    if (rc != SQLITE_ROW) return failWrite(r, fail(r, rc));
    std::int64_t id = st->columnInt(0);
    rc = st->step();
    if (rc != SQLITE_DONE) return failWrite(r, fail(r, rc));
    if (keys)
        keys->append(id);
    else
        addedBeforeKeys.push_back(id);
    lastModified = id;
    noteAction();  // rows other recordsets of this station hold are read afresh
    mode = EditMode::None;
    return {};
}

// The row being edited, written only as this recordset read it.
Status Recordset::Impl::writeEdit(const detail::Route& r, const std::string& table,
                                  const std::vector<std::size_t>& cols) {
    auto id = currentId();
    if (!id) return deleted ? deletedRow(r.store()) : noCurrent(r.store());
    if (cols.empty()) {
        mode = EditMode::None;
        return {};
    }
    // The legacy engine's optimistic check, inside the write itself: the row is written only
    // while every field still holds what this recordset read, so a change another station made
    // since is never overwritten unseen. Text compares exactly here, case included. A recordset
    // that sees this station's own writes also takes, in a field it does not write, the value
    // this station last wrote there.
    std::string sql = "UPDATE " + table + " SET ";
    for (std::size_t i = 0; i < cols.size(); ++i)
        sql += (i ? ", " : "") + quoteIdent(tableField(cols[i]).name) + " = ?" + std::to_string(i + 1);
    int param = static_cast<int>(cols.size()) + 1;
    sql += " WHERE rowid = ?" + std::to_string(param);
    std::string returning;
    std::vector<core::Value> alsoTaken;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        std::string name = quoteIdent(tableField(k).name);
        std::string asReadIs = name + " IS ?" + std::to_string(param + 1 + static_cast<int>(k)) + " COLLATE BINARY";
        const core::Value* own = nullptr;
        if (ownWritesSeen && !dirty[k])
            if (auto at = ownSince.find(fieldKey(tableField(k).name)); at != ownSince.end()) own = &at->second;
        if (own) {
            alsoTaken.push_back(*own);
            int at = param + static_cast<int>(fields.size() + alsoTaken.size());
            sql += " AND (" + asReadIs + " OR " + name + " IS ?" + std::to_string(at) + " COLLATE BINARY)";
        } else {
            sql += " AND " + asReadIs;
        }
        returning += (k ? ", " : "") + name;
    }
    sql += " RETURNING " + returning;
    auto st = r.conn->prepare(sql, true);
    if (!st) return failWrite(r, st.error());
    for (std::size_t i = 0; i < cols.size(); ++i) st->bind(static_cast<int>(i + 1), buffer[cols[i]]);
    st->bindInt(param, *id);
    for (std::size_t k = 0; k < fields.size(); ++k) st->bind(param + 1 + static_cast<int>(k), asRead[k]);
    for (std::size_t j = 0; j < alsoTaken.size(); ++j)
        st->bind(param + 1 + static_cast<int>(fields.size() + j), alsoTaken[j]);
    int rc = st->step();
    if (rc == SQLITE_ROW) {
        // What the store now holds is what this recordset shows.
        row.clear();
        for (int c = 0; c < static_cast<int>(fields.size()); ++c) row.push_back(st->column(c));
        rc = st->step();
        if (rc != SQLITE_DONE) return failWrite(r, fail(r, rc));
        ownSince.clear();  // the row as stored now holds them
        tellHolders(*id, cols);
        rowLoaded = true;
        rowGone = false;
        rowId = *id;
        noteAction();  // rows other recordsets of this station hold are read afresh
        rowAt = actionCount();
        held.drop(*id);  // the row as written is the current one
        lastModified = *id;
        mode = EditMode::None;
        return {};
    }
    if (rc != SQLITE_DONE) return failWrite(r, fail(r, rc));
    // Nothing written: the row is gone, or it changed. Either way it is read afresh next time.
    rowLoaded = false;
    held.drop(*id);
    auto there = r.conn->prepare("SELECT 1 FROM " + table + " WHERE rowid = ?1", true);
    if (!there) return failWrite(r, there.error());
    there->bindInt(1, *id);
    rc = there->step();
    if (rc == SQLITE_DONE) return failWrite(r, deletedRow(r.store()));
    if (rc != SQLITE_ROW) return failWrite(r, fail(r, rc));
    return failWrite(r, changedRow(r.store()));
}

Status Recordset::Update() {
    Impl& d = *d_;
    if (d.mode == EditMode::None)
        return Error{d.store(), "Update or CancelUpdate without AddNew or Edit.", code::kUpdateWithoutEdit};
    // An edit may move the row in the order: the rows' order is the one from before it, so the
    // next move goes on from where the row stood when the clerk saw it. An edit that leaves the
    // fields of the order alone moves nothing, and a year of rows is not listed for it.
    if (d.mode == EditMode::Editing && !d.keys && d.editMovesRow())
        if (Status st = d.takeKeys(); !st) return st;
    detail::Route r = d.route();
    std::string table = quoteIdent(r.schema) + "." + quoteIdent(d.sel.table.name);
    std::vector<std::size_t> cols;
    for (std::size_t k = 0; k < d.fields.size(); ++k)
        if (d.dirty[k]) cols.push_back(k);

    if (d.mode == EditMode::Adding) return d.insertRow(r, table, cols);
    return d.writeEdit(r, table, cols);
}

Status Recordset::CancelUpdate() {
    if (d_->mode == EditMode::None)
        return Error{d_->store(), "Update or CancelUpdate without AddNew or Edit.", code::kUpdateWithoutEdit};
    d_->mode = EditMode::None;
    d_->buffer.clear();
    d_->dirty.clear();
    return {};
}

Status Recordset::Delete() {
    Impl& d = *d_;
    if (!d.sel.updatable) return Error{d.store(), "Cannot update. Database or object is read-only.", code::kReadOnly};
    d.mode = EditMode::None;
    if (Status st = d.resolveFirst(); !st) return st;
    auto aimed = d.currentId();
    // A row gone to straight is deleted without listing the table's rows: its place in the order
    // is kept for the next step instead.
    if (!d.keys && d.canGoStraight() && d.lazy == Impl::Lazy::Row && aimed && !d.deleted && !d.invalid)
        return d.deleteGoneTo(*aimed);
    if (Status st = d.takeKeys(); !st) return st;
    detail::Route r = d.route();
    if (d.deleted) return deletedRow(r.store());
    // The row a find went to was deleted by another station before the rows were taken.
    if (aimed && !d.currentId()) return d.failWrite(r, deletedRow(r.store()));
    auto id = d.currentId();
    if (!id) return noCurrent(r.store());
    if (Status st = d.deleteById(r, *id); !st) return st;
    auto p = static_cast<std::size_t>(d.pos);
    d.keys->dead[p] = 1;
    --d.keys->live;
    d.deleted = true;
    noteAction();
    d.rowLoaded = false;
    return {};
}

Result<Bookmark> Recordset::lastModified() const {
    if (!d_->lastModified) return noCurrent(d_->store());
    return *d_->lastModified;
}

}  // namespace pelk::db
