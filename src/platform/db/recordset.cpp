/*
 * Opens recordsets and moves their current row over the keyset held in Impl. A recordset starts
 * lazy: until something needs the whole order, resolveFirst stands up only the first row, and
 * canGoStraight with straight lets MoveLast and setBookmark reach one row without listing the
 * table. takeKeys then fills the keyset, and pos indexes it, -1 before the first row and the size
 * after the last. Moves skip places marked dead and call leaveRow, so the next read fetches the
 * new row. Properties that must read the file keep a failure in lastError rather than returning
 * it.
 */
#include "platform/db/recordset.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "platform/core/text.h"
#include "platform/db/connection.h"
#include "platform/db/database.h"
#include "platform/db/dialect.h"
#include "platform/db/field.h"
#include "platform/db/recordset_internal.h"
#include "platform/db/unit_of_work.h"

namespace pelk::db {

Recordset::Recordset(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;
Recordset::~Recordset() = default;

Result<Recordset> Database::openRecordset(std::string_view source) const {
    detail::Route r = route();
    detail::ConnectionSchema schema(*r.conn, r.schema);
    auto sel = dialect::translateSource(source, schema, r.schema);
    // A translation failure carries no store, so it is given the route's store before it is
    // returned.
    if (!sel) {
        Error e = sel.error();
        e.store = r.store();
        return e;
    }
    auto impl = std::make_unique<Recordset::Impl>(*this);
    impl->source = std::string(source);
    impl->sel = std::move(*sel);
    // columnsSql joins each column's SQL with commas ("a, b, c") in the same order as fields,
    // since both come from this one loop.
    for (const auto& c : impl->sel.columns) {
        impl->fields.push_back(c.info);
        impl->columnsSql += (impl->columnsSql.empty() ? "" : ", ") + c.sql;
    }
    // Preparing the whole query finds a fault in it now rather than at the first move.
    if (auto st = r.conn->prepare(impl->sel.sql, true); !st) return st.error();
    return Recordset(std::move(impl));
}

const std::vector<FieldInfo>& Recordset::fields() const { return d_->fields; }

int Recordset::fieldIndex(std::string_view name) const {
    // A linear, case-insensitive scan: of two names equal but for case, the first wins.
    for (std::size_t k = 0; k < d_->fields.size(); ++k)
        if (core::text::equalsNoCase(d_->fields[k].name, name)) return static_cast<int>(k);
    return -1;
}

bool Recordset::updatable() const { return d_->sel.updatable; }
const std::string& Recordset::source() const { return d_->source; }
const Database& Recordset::database() const { return d_->db; }
bool Recordset::noMatch() const { return d_->noMatch; }
EditMode Recordset::editMode() const { return d_->mode; }
const Error* Recordset::lastError() const { return d_->lastError ? &*d_->lastError : nullptr; }

Status Recordset::MoveFirst() {
    Impl& d = *d_;
    d.leaveRow();
    // Before the keyset is taken, resolveFirst only stands up the lazy first row; if that still
    // leaves no keyset, that row is current and nothing more is read.
    if (!d.keys) {
        d.lazy = Impl::Lazy::First;
        if (Status st = d.resolveFirst(); !st) return st;
        if (!d.keys) return {};
    }
    // This is the first place not marked dead. With every row dead or none at all, pos ends at the
    // size, the place after the last row.
    long n = static_cast<long>(d.keys->ids.size());
    long p = 0;
    while (p < n && d.keys->dead[static_cast<std::size_t>(p)]) ++p;
    d.pos = p;
    if (p >= n) return noCurrent(d.store());
    return {};
}

Status Recordset::MoveLast() {
    Impl& d = *d_;
    d.leaveRow();
    // When the recordset is not yet positioned, the last row is read straight instead of every
    // identity being taken. With none found, an empty keyset is put in place, so pos 0 already
    // equals its size: past the end.
    if (d.canGoStraight()) {
        auto found = d.straight("", true);
        if (!found) return found.error();
        if (*found) return {};
        d.keys = std::make_shared<Keyset>();
        d.pos = 0;
        return noCurrent(d.store());
    }
    if (Status st = d.takeKeys(); !st) return st;
    long p = static_cast<long>(d.keys->ids.size()) - 1;
    while (p >= 0 && d.keys->dead[static_cast<std::size_t>(p)]) --p;
    if (p < 0) {
        d.pos = static_cast<long>(d.keys->ids.size());
        return noCurrent(d.store());
    }
    d.pos = p;
    return {};
}

Status Recordset::MoveNext() {
    Impl& d = *d_;
    if (Status st = d.resolveFirst(); !st) return st;
    if (Status st = d.takeKeys(); !st) return st;
    long n = static_cast<long>(d.keys->ids.size());
    // Only a move from past the end fails. From the last live row the loop lands on pos = n with
    // no error, which eof() then reports. A row deleted through this recordset still moves on even
    // when no live row is left, since `deleted` is read here before leaveRow clears it.
    if (d.pos >= n || (d.keys->live == 0 && !d.deleted)) {
        d.leaveRow();
        d.pos = n;
        return noCurrent(d.store());
    }
    long p = d.pos + 1;
    while (p < n && d.keys->dead[static_cast<std::size_t>(p)]) ++p;
    d.leaveRow();
    d.pos = p;
    return {};
}

Status Recordset::MovePrevious() {
    Impl& d = *d_;
    if (Status st = d.resolveFirst(); !st) return st;
    if (Status st = d.takeKeys(); !st) return st;
    if (d.pos < 0 || (d.keys->live == 0 && !d.deleted)) {
        d.leaveRow();
        d.pos = -1;
        return noCurrent(d.store());
    }
    // From past the end the step starts at the last place: size 5 and pos 5 give p = 4. Reaching
    // -1 is the place before the first row, not an error.
    long p = std::min(d.pos, static_cast<long>(d.keys->ids.size())) - 1;
    while (p >= 0 && d.keys->dead[static_cast<std::size_t>(p)]) --p;
    d.leaveRow();
    d.pos = p;
    return {};
}

bool Recordset::eof() {
    Impl& d = *d_;
    // A row deleted through this recordset stays current until a move, so neither end is reported.
    if (d.deleted) return false;
    // A failure reading the file reads as the end, so a walk stops; the error stays in lastError.
    if (Status st = d.resolveFirst(); !st) {
        d.lastError = st.error();
        return true;
    }
    // With no keyset yet, the lazy first row is current.
    if (!d.keys) return false;
    return d.keys->live == 0 || d.pos >= static_cast<long>(d.keys->ids.size());
}

bool Recordset::bof() {
    Impl& d = *d_;
    if (d.deleted) return false;
    if (Status st = d.resolveFirst(); !st) {
        d.lastError = st.error();
        return true;
    }
    if (!d.keys) return false;
    return d.keys->live == 0 || d.pos < 0;
}

long Recordset::recordCount() {
    if (Status st = d_->takeKeys(); !st) {
        d_->lastError = st.error();
        return 0;
    }
    return static_cast<long>(d_->keys->live);
}

long Recordset::absolutePosition() {
    Impl& d = *d_;
    if (d.invalid || d.deleted) return -1;
    if (Status st = d.resolveFirst(); !st) {
        d.lastError = st.error();
        return -1;
    }
    // The lazy first row is known to be place 0 without the keyset being taken.
    if (!d.keys && d.lazy == Impl::Lazy::Row && d.lazyRowIsFirst) return 0;
    if (Status st = d.takeKeys(); !st) {
        d.lastError = st.error();
        return -1;
    }
    if (d.pos < 0 || d.pos >= static_cast<long>(d.keys->ids.size())) return -1;
    long before = 0;
    // Counts live places before pos: dead marks [0,1,0] with pos 2 give 1.
    for (long p = 0; p < d.pos; ++p) before += d.keys->dead[static_cast<std::size_t>(p)] ? 0 : 1;
    return before;
}

Status Recordset::setAbsolutePosition(long position) {
    Impl& d = *d_;
    if (Status st = d.takeKeys(); !st) return st;
    if (position < 0 || position >= static_cast<long>(d.keys->live))
        return Error{d.store(), "Invalid argument (position " + std::to_string(position) + ").",
                     code::kInvalidArgument};
    // seen counts live places from -1, so position 0 is the first live row: dead [1,0,0] with
    // position 1 lands on place 2. The range check above ensures the loop finds it.
    long seen = -1;
    for (long p = 0; p < static_cast<long>(d.keys->ids.size()); ++p) {
        if (d.keys->dead[static_cast<std::size_t>(p)]) continue;
        if (++seen == position) {
            d.leaveRow();
            d.pos = p;
            break;
        }
    }
    return {};
}

Result<Bookmark> Recordset::bookmark() {
    Impl& d = *d_;
    if (Status st = d.resolveFirst(); !st) return st.error();
    if (d.deleted) return deletedRow(d.store());
    auto id = d.currentId();
    if (!id) return noCurrent(d.store());
    return *id;
}

Status Recordset::setBookmark(Bookmark b) {
    Impl& d = *d_;
    // A recordset not positioned yet goes to the row straight, as a find does: a screen coming
    // back to its own row among a year of rows reads that row, not every identity of the table.
    // Refused, it stays where it was.
    if (d.canGoStraight()) {
        // The bookmark is the row's rowid, so it is matched against the alias's rowid.
        auto found = d.straight(d.rowidSql() + " = " + std::to_string(b), false);
        if (!found) return found.error();
        if (!*found) return Error{d.store(), "Not a valid bookmark.", code::kInvalidBookmark};
        // On success, the edit mode and the deleted, invalid and landed marks of the row left are
        // cleared here.
        d.mode = EditMode::None;
        d.deleted = false;
        d.invalid = false;
        d.landedBy.reset();
        return {};
    }
    if (Status st = d.takeKeys(); !st) return st;
    auto at = d.keys->find(b);
    // An identity that is absent or marked dead is refused alike, and the current row stays.
    if (!at || d.keys->dead[*at]) return Error{d.store(), "Not a valid bookmark.", code::kInvalidBookmark};
    d.leaveRow();
    d.pos = static_cast<long>(*at);
    return {};
}

Result<Recordset> Recordset::Clone() {
    // The keyset is taken first so the clone shares it: rows added or deleted through either show
    // in both, and a bookmark from one places the other. The clone has no current row (pos -1,
    // invalid) until it is moved.
    if (Status st = d_->takeKeys(); !st) return st.error();
    auto impl = std::make_unique<Impl>(d_->db);
    impl->source = d_->source;
    impl->sel = d_->sel;
    impl->fields = d_->fields;
    impl->columnsSql = d_->columnsSql;
    impl->keys = d_->keys;
    impl->pos = -1;
    impl->invalid = true;
    return Recordset(std::move(impl));
}

Status Recordset::Requery() {
    Impl& d = *d_;
    // Dropping the keyset and the rows added before it makes the next positioning list the table
    // again. resolveFirst then stands up the first row.
    d.keys.reset();
    d.lazy = Impl::Lazy::First;
    d.addedBeforeKeys.clear();
    d.leaveRow();
    d.noMatch = false;
    d.pos = -1;
    d.lastError.reset();
    return d.resolveFirst();
}

}  // namespace pelk::db
