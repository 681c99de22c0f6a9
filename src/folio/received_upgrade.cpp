#include "folio/received_upgrade.h"

#include <algorithm>
#include <compare>
#include <initializer_list>
#include <optional>
#include <set>
#include <utility>
#include <variant>
#include <vector>

#include "folio/stores.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/database.h"
#include "platform/db/quoting.h"
#include "platform/db/recordset.h"
#include "platform/db/unit_of_work.h"
#include "reservations/rooms.h"
#include "shell/stores.h"

namespace pelk::folio {

namespace {

core::Money moneyOf(const core::Value& v) { return v.isNull() ? core::Money{} : v.toMoney(); }

// The first row, or none: an empty set is no failure here.
db::Status moveFirst(db::Recordset& rs) {
    db::Status st = rs.MoveFirst();
    if (!st && st.error().code == db::code::kNoCurrentRecord) return {};
    return st;
}

std::string markRows() {
    return "SELECT * FROM " + std::string(kMendTable) + " WHERE Mend = " + db::quote(std::string(kReceivedIsCashKept));
}

db::Result<bool> marked(const db::Database& book) {
    auto rows = book.openRecordset(markRows());
    if (!rows) return rows.error();
    if (db::Status st = moveFirst(*rows); !st) return st.error();
    return !rows->eof();
}

db::Result<std::string> textOf(db::Recordset& rows, std::string_view field) {
    auto v = rows.field(field);
    if (!v) return v.error();
    return v->isNull() ? std::string() : v->toText();
}

// A folio as a room and a number: what an open-folio row names, and what a header names.
struct RoomFolio {
    std::string room, number;
};

bool sameFolio(const RoomFolio& a, const RoomFolio& b) {
    return a.number == b.number && reservations::sameRoom(a.room, b.room);
}

bool named(const std::vector<RoomFolio>& folios, const RoomFolio& f) {
    return std::any_of(folios.begin(), folios.end(), [&](const RoomFolio& o) { return sameFolio(o, f); });
}

// Every row's room and folio number; a row with no number names no folio.
db::Result<std::vector<RoomFolio>> roomFolios(db::Recordset& rows, std::string_view roomField,
                                              std::string_view numberField) {
    std::vector<RoomFolio> folios;
    db::Status st = moveFirst(rows);
    for (; st && !rows.eof(); st = rows.MoveNext()) {
        auto room = textOf(rows, roomField);
        if (!room) return room.error();
        auto number = textOf(rows, numberField);
        if (!number) return number.error();
        if (!number->empty()) folios.push_back({std::move(*room), std::move(*number)});
    }
    if (!st) return st.error();
    return folios;
}

db::Result<std::vector<RoomFolio>> openFolioRows(const db::Database& openFolios) {
    auto rows = openFolios.openRecordset("SELECT sz_Table, sz_Chk FROM " + std::string(shell::kOpenFolioTable));
    if (!rows) return rows.error();
    return roomFolios(*rows, "sz_Table", "sz_Chk");
}

// The headers of these folio numbers, in one statement however many folios are open.
std::string headersOf(const std::vector<RoomFolio>& folios) {
    std::set<std::string> numbers;
    for (const RoomFolio& f : folios) numbers.insert(f.number);
    std::string list;
    for (const std::string& n : numbers) list += (list.empty() ? "" : ", ") + db::quote(n);
    return "SELECT * FROM " + std::string(kHeaderTable) + " WHERE Inv IN (" + list + ")";
}

// The folios of these numbers the other book holds, by their rooms. A book that is not there
// holds none.
db::Result<std::vector<RoomFolio>> heldElsewhere(const std::string& otherBook, const std::vector<RoomFolio>& open) {
    auto book = db::Database::open(otherBook);
    if (!book && book.error().code == db::code::kFileNotFound) return std::vector<RoomFolio>{};
    if (!book) return book.error();
    auto headers = book->openRecordset(headersOf(open));
    if (!headers) return headers.error();
    return roomFolios(*headers, "Room", "Inv");
}

// The cash kept of a header the earlier build stored, or nullopt when it stays as it is.
db::Result<std::optional<core::Money>> cashKept(db::Recordset& header) {
    core::Money amounts[4];
    const char* fields[] = {"Total", "Receive", "szCard_amt", "szCoupon_amt"};
    for (int k = 0; k < 4; ++k) {
        auto v = header.field(fields[k]);
        if (!v) return v.error();
        amounts[k] = moneyOf(*v);
    }
    auto [total, received, card, coupon] = amounts;
    const core::Money none;
    auto others = core::checkedAdd(card, coupon);
    if (total <= none || !others) return std::optional<core::Money>{};
    core::Money kept = std::max(total - *others, none);
    if (kept >= received) return std::optional<core::Money>{};
    return std::optional<core::Money>{kept};
}

// The open folios of this book brought to the new meaning: the number changed. Both books keep
// their open-folio rows in one table, which does not say whose a row is, and each book numbers
// its folios from 1: a row is this book's only where this book's folio of that number is of that
// room and the other book's is not, or the upgrade would rewrite a checked-out folio of the other
// book, and a closed day's sales with it.
db::Result<int> bringOpenFolios(const db::Database& book, const std::vector<RoomFolio>& open,
                                const std::vector<RoomFolio>& elsewhere) {
    auto headers = book.openRecordset(headersOf(open));
    if (!headers) return headers.error();
    std::set<std::string> seen;
    int brought = 0;
    db::Status st = moveFirst(*headers);
    for (; st && !headers->eof(); st = headers->MoveNext()) {
        auto room = textOf(*headers, "Room");
        if (!room) return room.error();
        auto number = textOf(*headers, "Inv");
        if (!number) return number.error();
        // The first header of a number is the folio, as a recall finds it.
        if (!seen.insert(*number).second) continue;
        const RoomFolio folio{std::move(*room), std::move(*number)};
        if (!named(open, folio) || named(elsewhere, folio)) continue;
        auto kept = cashKept(*headers);
        if (!kept) return kept.error();
        if (!*kept) continue;
        if (db::Status edit = headers->Edit(); !edit) return edit.error();
        if (db::Status set = headers->setField("Receive", core::Value{**kept}); !set) return set.error();
        if (db::Status update = headers->Update(); !update) return update.error();
        ++brought;
    }
    if (!st) return st.error();
    return brought;
}

db::Status markDone(const db::Database& book) {
    auto marks = book.openRecordset(std::string(kMendTable));
    if (!marks) return marks.error();
    core::DateTime now = core::clock::now();
    if (db::Status st = marks->AddNew(); !st) return st;
    for (auto [field, value] : {std::pair{"Mend", core::Value{std::string(kReceivedIsCashKept)}},
                                std::pair{"Date", core::Value{core::shortDate(now.date)}}})
        if (db::Status st = marks->setField(field, value); !st) return st;
    return marks->Update();
}

}  // namespace

db::Result<int> bringReceivedToCashKept(const std::string& bookPath, const std::string& otherBookPath,
                                        const std::string& openFoliosPath) {
    // Most starts find the mark: read without taking the write lock.
    {
        auto book = db::Database::open(bookPath);
        if (!book) return book.error();
        auto done = marked(*book);
        if (!done) return done.error();
        if (*done) return 0;
    }
    db::UnitOfWork work;
    if (db::Status begun = work.begin({bookPath, openFoliosPath}); !begun) return begun.error();
    auto book = work.store(bookPath);
    if (!book) return book.error();
    // Read again under the lock: another station may have done it meanwhile.
    auto done = marked(*book);
    if (!done) return done.error();
    if (*done) return 0;
    auto openFolios = work.store(openFoliosPath);
    if (!openFolios) return openFolios.error();
    auto open = openFolioRows(*openFolios);
    if (!open) return open.error();
    int brought = 0;
    if (!open->empty()) {
        auto elsewhere = heldElsewhere(otherBookPath, *open);
        if (!elsewhere) return elsewhere.error();
        auto n = bringOpenFolios(*book, *open, *elsewhere);
        if (!n) return n.error();
        brought = *n;
    }
    if (db::Status st = markDone(*book); !st) return st.error();
    if (db::Status committed = work.commit(); !committed) return committed.error();
    return brought;
}

}  // namespace pelk::folio
