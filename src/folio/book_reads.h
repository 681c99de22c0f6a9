#pragma once

// What the order book's files read alike: a recordset on a store of its own connection, the first
// row of a set that may be empty, a folio's header, lines and open-folio rows, and the room's.

#include <string>
#include <string_view>

#include "folio/stores.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/quoting.h"
#include "platform/db/recordset.h"
#include "reservations/rooms.h"
#include "shell/stores.h"

namespace pelk::folio::reads {

inline core::Value textOrNull(const std::string& text) { return text.empty() ? core::Value{} : core::Value{text}; }

inline core::Money moneyOf(const core::Value& v) { return v.isNull() ? core::Money{} : v.toMoney(); }

inline std::string headersOf(const std::string& number) {
    return "SELECT * FROM " + std::string(kHeaderTable) + " WHERE Inv = " + db::quote(number);
}

inline std::string linesOf(const std::string& number) {
    return "SELECT * FROM " + std::string(kLineTable) + " WHERE Invoice = " + db::quote(number);
}

inline std::string openRowsOf(const std::string& number) {
    return "SELECT * FROM " + std::string(shell::kOpenFolioTable) + " WHERE sz_Chk = " + db::quote(number);
}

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
