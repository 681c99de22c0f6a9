#pragma once

// What the order book's files read alike: a recordset on a store of its own connection, the first
// row of a set that may be empty, and the room's open-folio rows.

#include <string>
#include <string_view>

#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "reservations/rooms.h"
#include "shell/stores.h"

namespace pelk::folio::reads {

inline db::Result<db::Recordset> open(const std::string& store, const std::string& source) {
    auto d = db::Database::open(store);
    if (!d) return d.error();
    return d->openRecordset(source);
}

// The first row, or none: an empty set is no failure here.
inline db::Status moveFirst(db::Recordset& rs) {
    db::Status st = rs.MoveFirst();
    if (!st && st.error().code == db::code::kNoCurrentRecord) return {};
    return st;
}

inline std::string openRowsOfRoom(const std::string& room) {
    return "SELECT * FROM " + std::string(shell::kOpenFolioTable) + " WHERE " +
           reservations::roomCriterion("sz_Table", room) + " ORDER BY sz_Table ASC";
}

}  // namespace pelk::folio::reads
