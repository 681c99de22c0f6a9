// A folio's save in the order book: the steps of `OrderBook::save`, inside the caller's unit of
// work, which reads the folio once and judges every rule against what it read and wrote.

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "folio/book_reads.h"
#include "folio/order_book.h"
#include "folio/stores.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/unit_of_work.h"
#include "settings/tax.h"

namespace pelk::folio {

using reads::headersOf;
using reads::linesOf;
using reads::moneyOf;
using reads::moveFirst;
using reads::open;
using reads::openRowsOf;
using reads::openRowsOfRoom;
using reads::textOrNull;

// ---- The steps of a save ----

namespace {

// The folio as stored once this save's header and lines are written. The caller's unit of work
// holds the book, so no other station wrote its lines meanwhile: they are those read before, less
// the ones removed, and the ones added at the end, as a read in stored order would give them.
StoredFolio withLinesWritten(const std::string& number, const StoredFolio& before,
                             const std::vector<StoredLine>& removed, std::vector<StoredLine> added) {
    StoredFolio now = before;
    now.number = number;
    now.hasHeader = true;
    now.lines.clear();
    for (const StoredLine& l : before.lines) {
        bool gone = std::any_of(removed.begin(), removed.end(), [&](const StoredLine& r) { return r.id == l.id; });
        if (!gone) now.lines.push_back(l);
    }
    for (StoredLine& l : added) now.lines.push_back(std::move(l));
    return now;
}

}  // namespace

// The folio a change goes to, as stored: its header row, open for editing (added for a new
// folio), and the folio read. A folio without a header joins the room's open folio when another
// station opened one meanwhile: a room never leads to two folios.
db::Result<std::optional<OrderBook::Stored>> OrderBook::readStored(const FolioChange& change, SaveOutcome& out) const {
    std::string number = change.number;
    bool newHeader = false;
    if (number.empty()) {
        auto rows = open(openFolios_, openRowsOfRoom(change.room));
        if (!rows) return rows.error();
        if (db::Status st = moveFirst(*rows); !st) return st.error();
        if (!rows->eof() && !change.room.empty()) {
            auto n = rows->field("sz_Chk");
            if (!n) return n.error();
            if (n->isNull() || n->toText().empty()) {
                out.result = SaveResult::NotFound;
                return std::optional<Stored>{};
            }
            number = n->toText();
            out.joined = true;
        } else {
            newHeader = true;
        }
    }

    auto headers = open(book_, newHeader ? std::string(kHeaderTable) : headersOf(number));
    if (!headers) return headers.error();
    if (newHeader) {
        if (db::Status st = headers->AddNew(); !st) return st.error();
        auto id = headers->field("Zu_Ord_ID");
        if (!id) return id.error();
        number = id->toText();
        for (auto [field, value] : {std::pair{"Inv", core::Value{number}}, std::pair{"Method", core::Value{"Zu"}},
                                    std::pair{"Room", textOrNull(change.room)}}) {
            if (db::Status st = headers->setField(field, value); !st) return st.error();
        }
    } else {
        if (db::Status st = moveFirst(*headers); !st) return st.error();
        if (headers->eof()) {
            out.result = SaveResult::NotFound;
            out.number = number;
            return std::optional<Stored>{};
        }
    }
    out.number = number;

    // The header row found is the one the save edits: its amounts are read from it, not again.
    StoredFolio before;
    if (!newHeader) {
        before.number = number;
        before.hasHeader = true;
        if (db::Status st = readAmounts(*headers, before); !st) return st.error();
        if (db::Status st = readLines(before); !st) return st.error();
        if (db::Status st = readOpenRow(before); !st) return st.error();
    }
    return std::optional<Stored>{Stored{std::move(*headers), newHeader, std::move(before)}};
}

// Nullopt when the change can be applied to the folio as stored.
std::optional<SaveResult> OrderBook::checkChange(const FolioChange& change, const Stored& stored) {
    // A folio checked out at another station is closed: nothing is added to it.
    if (!stored.newHeader && !stored.folio.open) return SaveResult::CheckedOut;
    // Every line this screen removed must still be as it read it.
    for (const StoredLine& gone : change.removed) {
        bool same = false;
        for (const StoredLine& l : stored.folio.lines)
            if (l.id == gone.id) same = l.sameAs(gone);
        if (!same) return SaveResult::Changed;
    }
    return std::nullopt;
}

// The removed lines go, each reached by its identity, not looked for; the added lines are
// written. The added lines as stored, in the order given.
db::Result<std::vector<StoredLine>> OrderBook::writeLines(const std::string& number, const FolioChange& change) const {
    std::vector<StoredLine> added;
    if (!change.removed.empty()) {
        auto lines = open(book_, linesOf(number));
        if (!lines) return lines.error();
        for (const StoredLine& gone : change.removed) {
            if (db::Status st = lines->setBookmark(gone.id); !st) return st.error();
            if (db::Status st = lines->Delete(); !st) return st.error();
        }
    }

    // Added to the table: nothing of the folio's lines needs reading for it.
    if (!change.added.empty()) {
        auto lines = open(book_, std::string(kLineTable));
        if (!lines) return lines.error();
        core::DateTime now = core::clock::now();
        for (const NewLine& l : change.added) {
            if (db::Status st = lines->AddNew(); !st) return st.error();
            for (auto [field, value] :
                 {std::pair{"Invoice", core::Value{number}}, std::pair{"Date", core::Value{core::shortDate(now.date)}},
                  std::pair{"Time", core::Value{core::longTime(now.time)}},
                  std::pair{"ID", textOrNull(change.clerkName)}, std::pair{"Method", core::Value{"Zu"}},
                  std::pair{"Ask", textOrNull(change.clerkId)}, std::pair{"Qty", textOrNull(l.qty)},
                  std::pair{"szOrder", textOrNull(l.text)}, std::pair{"Price", textOrNull(l.price)}}) {
                if (value.isNull()) continue;
                if (db::Status st = lines->setField(field, value); !st) return st.error();
            }
            // Read from the row being added, as the store reads it back.
            StoredLine stored;
            for (auto [name, into] : {std::pair{"Qty", &stored.qty}, std::pair{"szOrder", &stored.text},
                                      std::pair{"Price", &stored.price}}) {
                auto v = lines->field(name);
                if (!v) return v.error();
                *into = std::move(*v);
            }
            if (db::Status st = lines->Update(); !st) return st.error();
            auto id = lines->lastModified();
            if (!id) return id.error();
            stored.id = *id;
            added.push_back(std::move(stored));
        }
    }
    return added;
}

// The totals follow the lines now stored, whoever stored them; the payments taken are added to
// what is stored. Saved, or TooLarge with nothing of the header written. `after` holds the lines
// stored now and takes the header's amounts as written.
db::Result<SaveResult> OrderBook::writeHeaderAndPayments(const FolioChange& change, Stored& stored, StoredFolio& after,
                                                         core::Money& handedBack) const {
    core::Money subtotal;
    for (const StoredLine& l : after.lines) {
        auto sum = core::checkedAdd(subtotal, moneyOf(l.price));
        if (!sum) return SaveResult::TooLarge;
        subtotal = *sum;
    }
    auto taxed = folioTaxes(subtotal, change.taxes);
    if (!taxed) return SaveResult::TooLarge;
    const settings::Taxes& taxes = *taxed;

    db::Recordset& headers = stored.headers;
    if (!stored.newHeader) {
        if (db::Status st = headers.Edit(); !st) return st.error();
    }
    auto write = [&](const char* field, const core::Value& v) { return headers.setField(field, v); };
    if (stored.newHeader) {
        // A new header of no lines keeps no amount that is nothing, as a header that never had one;
        // one with lines, free ones alone included, has totals.
        for (auto [field, amount] :
             {std::pair{"SubTotal", subtotal}, std::pair{"Tax", taxes.tax1}, std::pair{"Total", taxes.total}}) {
            if (amount == core::Money{} && after.lines.empty()) continue;
            if (db::Status st = write(field, core::Value{amount}); !st) return st.error();
        }
    } else {
        for (auto [field, amount] :
             {std::pair{"SubTotal", subtotal}, std::pair{"Tax", taxes.tax1}, std::pair{"Total", taxes.total}}) {
            if (db::Status st = write(field, core::Value{amount}); !st) return st.error();
        }
        if (change.stamp) {
            core::DateTime now = core::clock::now();
            for (auto [field, value] : {std::pair{"Date_in", textOrNull(change.dateIn)},
                                        std::pair{"Time", core::Value{core::longTime(now.time)}},
                                        std::pair{"Date", core::Value{core::shortDate(now.date)}}}) {
                if (db::Status st = write(field, value); !st) return st.error();
            }
        }
    }
    auto received = core::checkedAdd(moneyOf(stored.folio.receive), change.received.value_or(core::Money{}));
    auto coupon = core::checkedAdd(moneyOf(stored.folio.coupon), change.coupon.value_or(core::Money{}));
    if (!received || !coupon) return SaveResult::TooLarge;
    handedBack = core::Money{};
    if (change.handBackBeyondTotal) {
        auto paid = core::checkedAdd(*received + *coupon, moneyOf(stored.folio.card));
        if (!paid) return SaveResult::TooLarge;
        handedBack = std::max(core::Money{}, std::min(*paid - taxes.total, *received));
    }
    for (auto [field, taken, sum] :
         {std::tuple{"Receive", change.received || handedBack != core::Money{}, *received - handedBack},
          std::tuple{"szCoupon_amt", change.coupon.has_value(), *coupon}}) {
        if (!taken) continue;
        if (db::Status st = write(field, core::Value{sum}); !st) return st.error();
    }
    if (db::Status st = readAmounts(headers, after); !st) return st.error();
    if (db::Status st = headers.Update(); !st) return st.error();
    return SaveResult::Saved;
}

// The room's open-folio row: one per folio, under the room whole; a folio whose room was changed
// takes its row along. Saved, or Changed when the row is gone and the caller's unit of work does
// not hold the open folios to write it. The row this writes is marked on `after`.
db::Result<SaveResult> OrderBook::writeOpenFolioRow(const std::string& number, const FolioChange& change,
                                                    StoredFolio& after) const {
    auto rows = open(openFolios_, openRowsOfRoom(change.room));
    if (!rows) return rows.error();
    if (db::Status st = moveFirst(*rows); !st) return st.error();
    if (!rows->eof()) return SaveResult::Saved;
    if (auto* work = db::UnitOfWork::current(); work && !work->holds(openFolios_)) return SaveResult::Changed;
    auto own = open(openFolios_, openRowsOf(number));
    if (!own) return own.error();
    if (db::Status st = moveFirst(*own); !st) return st.error();
    if (!own->eof()) {
        if (db::Status st = own->Edit(); !st) return st.error();
        if (db::Status st = own->setField("sz_Table", textOrNull(change.room)); !st) return st.error();
        // A row of an earlier build names no stay; moving with its folio, it names the folio's.
        if (auto named = own->field("sz_Stay"); change.stay && named && named->isNull()) {
            if (db::Status st = own->setField("sz_Stay", core::Value{*change.stay}); !st) return st.error();
        }
        if (db::Status st = own->Update(); !st) return st.error();
        after.open = true;
        after.openRoom = change.room;
    } else {
        if (db::Status st = own->AddNew(); !st) return st.error();
        for (auto [field, value] : {std::pair{"sz_Table", change.room}, std::pair{"sz_Chk", number},
                                    std::pair{"sz_waiter", change.clerkId}, std::pair{"sz_Name", change.clerkName}}) {
            if (value.empty()) continue;
            if (db::Status st = own->setField(field, value); !st) return st.error();
        }
        if (change.stay) {
            if (db::Status st = own->setField("sz_Stay", core::Value{*change.stay}); !st) return st.error();
        }
        if (db::Status st = own->Update(); !st) return st.error();
        after.open = true;
        after.openRoom = change.room;
    }
    return SaveResult::Saved;
}

db::Result<SaveOutcome> OrderBook::save(const FolioChange& change) const {
    SaveOutcome out;
    if (change.room.empty()) {
        out.result = SaveResult::NoRoom;
        out.number = change.number;
        return out;
    }
    // Judged before anything is written, from the open-folio rows as stored now.
    auto held = heldByAnother(change.room, change.number, change.stay);
    if (!held) return held.error();
    if (*held) {
        out.result = SaveResult::RoomHeld;
        out.number = change.number;
        out.held = std::move(*held);
        return out;
    }
    auto found = readStored(change, out);
    if (!found) return found.error();
    if (!*found) return out;
    Stored& stored = **found;
    if (auto refused = checkChange(change, stored)) {
        out.result = *refused;
        out.folio = std::move(stored.folio);
        return out;
    }
    auto added = writeLines(out.number, change);
    if (!added) return added.error();
    for (const StoredLine& l : *added) out.addedIds.push_back(l.id);
    StoredFolio now = withLinesWritten(out.number, stored.folio, change.removed, std::move(*added));
    auto within = couponWithinOwed(change, stored.folio, now, out);
    if (!within) return within.error();
    if (!*within) return out;
    auto header = writeHeaderAndPayments(change, stored, now, out.handedBack);
    if (!header) return header.error();
    if (*header != SaveResult::Saved) {
        out.result = *header;
        return out;
    }
    auto row = writeOpenFolioRow(out.number, change, now);
    if (!row) return row.error();
    out.folio = std::move(now);
    out.result = *row;
    return out;
}

}  // namespace pelk::folio
