// Whose folio a room holds. A room leads to one open folio, and that folio is one guest's: on a
// changeover day the arriving guest's room still holds the departing guest's folio until that
// guest is checked out, and a room move or a check-out must never take one guest's stay onto
// another's folio, nor close it.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "folio/book_reads.h"
#include "folio/order_book.h"
#include "platform/core/datetime.h"
#include "platform/core/value.h"
#include "platform/db/database.h"
#include "platform/db/error.h"
#include "platform/db/quoting.h"
#include "platform/db/recordset.h"
#include "reservations/records.h"
#include "reservations/rooms.h"
#include "shell/stores.h"

namespace pelk::folio {

namespace {

using reads::moveFirst;
using reads::open;
using reads::openRowsOfRoom;

using shell::kOpenFolioTable;

// A missing field and a null both read as the empty string, so a caller cannot tell them apart.
std::string textOf(db::Recordset& rs, std::string_view field) {
    auto v = rs.field(field);
    return v && !v->isNull() ? v->toText() : std::string();
}

// A null or missing field gives nullopt; any other value goes to core::parseDate as text.
std::optional<core::Date> dateOf(db::Recordset& rs, std::string_view field) {
    auto v = rs.field(field);
    if (!v || v->isNull()) return std::nullopt;
    return core::parseDate(v->toText());
}

// One open-folio row as the rules read it.
struct OpenRow {
    // Read from sz_Chk; empty when that field is null or missing.
    std::string number;
    // Read from sz_Stay; unset when the row names no stay.
    std::optional<db::Bookmark> stay;
};

// Past the last row this gives an empty optional, not an error. Only a failure to read sz_Stay is
// an error.
db::Result<std::optional<OpenRow>> rowOf(db::Recordset& rows) {
    if (rows.eof()) return std::optional<OpenRow>{};
    OpenRow row{textOf(rows, "sz_Chk"), std::nullopt};
    auto stay = rows.field("sz_Stay");
    if (!stay) return stay.error();
    if (!stay->isNull()) row.stay = stay->toLong();
    return std::optional<OpenRow>{row};
}

}  // namespace

// Gives an empty name when there is no stays store, the table will not open or the bookmark is
// stale. The space goes in only when both parts are present, so "Ann" and "" give "Ann".
std::string OrderBook::guestOf(db::Bookmark stay) const {
    if (stays_.empty()) return {};
    auto rows = open(stays_, std::string(reservations::kReservationTable));
    if (!rows || !rows->setBookmark(stay)) return {};
    std::string first = textOf(*rows, "sFirst_nm"), last = textOf(*rows, "sLast_na");
    return first.empty() || last.empty() ? first + last : first + " " + last;
}

// The guest in the room before `stay`: checked in (the identity document recorded at the room
// screen's first save, which also opened the folio), arrived earlier, and not checked out.
db::Result<std::optional<db::Bookmark>> OrderBook::earlierStayInRoom(const std::string& room, db::Bookmark stay) const {
    // A stay that cannot be found, or that has no arrival date, has no earlier guest rather than
    // an error.
    if (stays_.empty()) return std::optional<db::Bookmark>{};
    auto own = open(stays_, std::string(reservations::kReservationTable));
    if (!own) return own.error();
    if (!own->setBookmark(stay)) return std::optional<db::Bookmark>{};
    std::optional<core::Date> arrival = dateOf(*own, "szDate_in");
    if (!arrival) return std::optional<db::Bookmark>{};
    auto others =
        open(stays_, "SELECT szDate_in, szID_type, szID_nu FROM " + std::string(reservations::kReservationTable) +
                         " WHERE " + reservations::roomCriterion("szRoom1", room));
    if (!others) return others.error();
    if (db::Status st = moveFirst(*others); !st) return st.error();
    std::optional<db::Bookmark> first;
    std::optional<core::Date> firstArrival;
    // Of the qualifying stays the earliest arrival wins, and a tie keeps the first one met. With
    // arrivals on the 1st and the 3rd, both checked in, and this stay arriving on the 5th, the 1st
    // is returned.
    while (!others->eof()) {
        auto row = others->bookmark();
        if (!row) return row.error();
        std::optional<core::Date> in = dateOf(*others, "szDate_in");
        bool checkedIn = !textOf(*others, "szID_type").empty() || !textOf(*others, "szID_nu").empty();
        // The comparison is strict, so a stay arriving on the same day does not count as earlier.
        if (*row != stay && checkedIn && in && *in < *arrival && (!firstArrival || *in < *firstArrival)) {
            first = *row;
            firstArrival = in;
        }
        if (db::Status st = others->MoveNext(); !st) return st.error();
    }
    return first;
}

// Walks the room's open-folio rows and returns the first one that is someone else's, naming the
// guest when the holder is known. An empty room is never held.
db::Result<std::optional<HeldRoom>> OrderBook::heldByAnother(const std::string& room, const std::string& number,
                                                             std::optional<db::Bookmark> stay) const {
    if (room.empty()) return std::optional<HeldRoom>{};
    auto rows = open(openFolios_, openRowsOfRoom(room));
    if (!rows) return rows.error();
    if (db::Status st = moveFirst(*rows); !st) return st.error();
    while (!rows->eof()) {
        auto row = rowOf(*rows);
        if (!row) return row.error();
        const OpenRow& r = **row;
        std::optional<db::Bookmark> holder;
        bool another = false;
        // With a folio number, any row of another number is another's. The earlier stay is looked
        // up only to name a holder the row does not record.
        if (!number.empty()) {
            another = r.number != number;
            holder = r.stay;
            if (another && !holder && stay) {
                auto earlier = earlierStayInRoom(room, *stay);
                if (!earlier) return earlier.error();
                holder = *earlier;
            }
        } else if (r.stay) {
            // With no `stay` given, a row that names a stay is never counted as another's.
            another = stay && *r.stay != *stay;
            holder = r.stay;
        } else if (stay) {
            auto earlier = earlierStayInRoom(room, *stay);
            if (!earlier) return earlier.error();
            another = earlier->has_value();
            holder = *earlier;
        }
        // Returns at the first row held by another, so later rows are not read.
        if (another) return std::optional<HeldRoom>{HeldRoom{room, r.number, holder ? guestOf(*holder) : ""}};
        if (db::Status st = rows->MoveNext(); !st) return st.error();
    }
    return std::optional<HeldRoom>{};
}

// With a number, every open row of that number is deleted, whatever room it stands in. Without a
// number, nothing is deleted while another guest holds the room; otherwise only the room's first
// open row goes.
db::Status OrderBook::closeOwnOpenFolio(const std::string& number, const std::string& room,
                                        std::optional<db::Bookmark> stay) const {
    if (number.empty()) {
        auto held = heldByAnother(room, number, stay);
        if (!held) return held.error();
        // Another guest's folio is left open and success is reported.
        if (*held) return {};
        auto rows = open(openFolios_, openRowsOfRoom(room));
        if (!rows) return rows.error();
        if (db::Status st = moveFirst(*rows); !st) return st;
        // A room with no open row is not an error.
        if (rows->eof()) return {};
        return rows->Delete();
    }
    auto d = db::Database::open(openFolios_);
    if (!d) return d.error();
    // The number enters the statement only through db::quote. A delete that matches no row still
    // succeeds.
    auto gone = d->execute("DELETE FROM " + std::string(kOpenFolioTable) + " WHERE sz_Chk = " + db::quote(number));
    if (!gone) return gone.error();
    return {};
}

}  // namespace pelk::folio
