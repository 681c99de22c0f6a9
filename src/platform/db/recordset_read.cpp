#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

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

Result<core::Value> Recordset::field(std::string_view name) {
    int k = fieldIndex(name);
    if (k < 0)
        return Error{d_->store(), "Item not found in this collection (field '" + std::string(name) + "').",
                     code::kNotFoundInCollection};
    return field(k);
}

// The field's stored value, once the row it belongs to is read; the automatic number of a row
// being added is taken here, when first asked for. A screen asks for every field of every row
// it shows, so a field of a row already read is handed out without more ado.
Result<const core::Value*> Recordset::Impl::stored(int index) {
    if (mode == EditMode::None && index >= 0 && index < static_cast<int>(row.size()) && rowFresh())
        return &row[static_cast<std::size_t>(index)];
    return storedSlowly(index);
}

Result<const core::Value*> Recordset::Impl::storedSlowly(int index) {
    if (index < 0 || index >= static_cast<int>(fields.size()))
        return Error{store(), "Item not found in this collection.", code::kNotFoundInCollection};
    auto k = static_cast<std::size_t>(index);
    if (mode == EditMode::Adding && fields[k].kind == Kind::Counter && counterPending) {
        detail::Route r = route();
        auto n = reserveCounter(r);
        if (!n) return failWrite(r, n.error());
        buffer[k] = core::Value{*n};
        dirty[k] = 1;
        counterPending = false;
    }
    if (mode == EditMode::None && !rowFresh())
        if (Status st = loadRow(); !st) return st.error();
    return mode != EditMode::None ? &buffer[k] : &row[k];
}

// Text is shown as stored; the other kinds as the station shows them.
static bool shownAsStored(Kind kind, const core::Value& stored) {
    return (kind == Kind::Text || kind == Kind::Memo) && (stored.isText() || stored.isNull());
}

Result<core::Value> Recordset::field(int index) {
    auto stored = d_->stored(index);
    if (!stored) return stored.error();
    const FieldInfo& f = d_->fields[static_cast<std::size_t>(index)];
    // Copied once, straight into what is handed back.
    if (shownAsStored(f.kind, **stored)) return Result<core::Value>(std::in_place, **stored);
    auto shown = storage::toShown(f, **stored);
    if (!shown) return Error{d_->store(), shown.error().reason, shown.error().code};
    return shown;
}

Result<const core::Value*> Recordset::fieldLent(std::string_view name) {
    int k = fieldIndex(name);
    if (k < 0)
        return Error{d_->store(), "Item not found in this collection (field '" + std::string(name) + "').",
                     code::kNotFoundInCollection};
    return fieldLent(k);
}

Result<const core::Value*> Recordset::fieldLent(int index) {
    auto stored = d_->stored(index);
    if (!stored) return stored;
    auto k = static_cast<std::size_t>(index);
    const FieldInfo& f = d_->fields[k];
    if (shownAsStored(f.kind, **stored)) return stored;
    auto shown = storage::toShown(f, **stored);
    if (!shown) return Error{d_->store(), shown.error().reason, shown.error().code};
    if (d_->shown.size() != d_->fields.size()) d_->shown.resize(d_->fields.size());
    d_->shown[k] = std::move(*shown);
    return &d_->shown[k];
}

std::string Recordset::fieldText(std::string_view name) {
    auto v = fieldLent(name);
    return v ? (*v)->toText() : std::string();
}

std::string Recordset::fieldText(int index) {
    auto v = fieldLent(index);
    return v ? (*v)->toText() : std::string();
}

// The current row. A row read at an earlier action is read afresh, unless `asHeld`: Edit
// takes the row as this recordset last read it (as the clerk saw it), for the check at Update.
Status Recordset::Impl::loadRow(bool asHeld) {
    if (rowFresh(asHeld)) return {};
    if (Status st = resolveFirst(); !st) return st;
    if (deleted || deadHere()) return deletedRow(store());
    auto id = currentId();
    if (!id) return noCurrent(store());
    std::uint64_t now = actionCount();
    if (rowLoaded && rowId == *id && (asHeld || rowAt == now || !sel.updatable))
        return rowGone ? Status(deletedRow(store())) : Status{};
    rowId = *id;
    rowLoaded = true;
    rowGone = false;
    rowAt = now;
    ownSince.clear();  // the row read now holds them
    if (!sel.updatable) {
        row = keys->rows[static_cast<std::size_t>(*id)];
        return {};
    }
    if (keys && !invalid) {
        if (heldAt != now) {
            held.clear();
            heldAt = now;
            window = kFirstWindow;
        }
        bool walking, backward;
        if (landedBy) {
            walking = lastLoadedList == landedBy.get() &&
                      (landedForward ? lastLoadedAt + 1 == landedAt : lastLoadedAt == landedAt + 1);
            backward = !landedForward;
            lastLoadedList = landedBy.get();
            lastLoadedAt = landedAt;
        } else {
            walking = lastLoaded == pos - 1 || lastLoaded == pos + 1;
            backward = lastLoaded == pos + 1;
            lastLoadedList = nullptr;
        }
        lastLoaded = pos;
        auto slot = held.find(*id);
        if (!slot) {
            if (!walking) window = kFirstWindow;
            if (Status st = landedBy ? readMatches() : readWindow(backward); !st) {
                rowLoaded = false;
                return st;
            }
            slot = held.find(*id);
        }
        if (!slot) {  // another station deleted it
            rowGone = true;
            return deletedRow(store());
        }
        // Taken out of the window, not copied: a walk that comes back reads it again. The
        // window keeps the row let go instead, so the next read reuses its room.
        row.swap(held.rows[*slot]);
        held.ids[*slot] = 0;
        return {};
    }
    detail::Route r = route();
    auto st = r.conn->prepare("SELECT " + columnsSql + " FROM " + fromSql(r) + " WHERE " + rowidSql() + " = ?1", true);
    if (!st) {
        rowLoaded = false;
        return st.error();
    }
    st->bindInt(1, *id);
    int rc = st->step();
    if (rc == SQLITE_ROW) {
        row.clear();
        for (int c = 0; c < static_cast<int>(fields.size()); ++c) row.push_back(st->column(c));
        return {};
    }
    if (rc == SQLITE_DONE) {  // another station deleted it
        rowGone = true;
        return deletedRow(r.store());
    }
    rowLoaded = false;
    return fail(r, rc);
}

}  // namespace pelk::db
