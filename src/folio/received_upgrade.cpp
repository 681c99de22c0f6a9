#include "folio/received_upgrade.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "folio/stores.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/money.h"
#include "platform/db/database.h"
#include "platform/db/quoting.h"
#include "platform/db/recordset.h"
#include "platform/db/unit_of_work.h"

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

db::Result<std::vector<std::string>> openNumbers(const db::Database& openFolios) {
    auto rows = openFolios.openRecordset("SELECT sz_Chk FROM tbTable");
    if (!rows) return rows.error();
    std::vector<std::string> numbers;
    if (db::Status st = moveFirst(*rows); !st) return st.error();
    while (!rows->eof()) {
        auto number = rows->field("sz_Chk");
        if (!number) return number.error();
        if (!number->isNull() && !number->toText().empty()) numbers.push_back(number->toText());
        if (db::Status st = rows->MoveNext(); !st) return st.error();
    }
    return numbers;
}

// The folio's header brought to the new meaning: true when it was changed.
db::Result<bool> bringHeader(const db::Database& book, const std::string& number) {
    auto headers =
        book.openRecordset("SELECT * FROM " + std::string(kHeaderTable) + " WHERE Inv = " + db::quote(number));
    if (!headers) return headers.error();
    if (db::Status st = moveFirst(*headers); !st) return st.error();
    if (headers->eof()) return false;
    core::Money amounts[4];
    const char* fields[] = {"Total", "Receive", "szCard_amt", "szCoupon_amt"};
    for (int k = 0; k < 4; ++k) {
        auto v = headers->field(fields[k]);
        if (!v) return v.error();
        amounts[k] = moneyOf(*v);
    }
    auto [total, received, card, coupon] = amounts;
    const core::Money none;
    auto others = core::checkedAdd(card, coupon);
    if (total <= none || !others) return false;
    core::Money kept = std::max(total - *others, none);
    if (kept >= received) return false;
    if (db::Status st = headers->Edit(); !st) return st.error();
    if (db::Status st = headers->setField("Receive", core::Value{kept}); !st) return st.error();
    if (db::Status st = headers->Update(); !st) return st.error();
    return true;
}

}  // namespace

db::Result<int> bringReceivedToCashKept(const std::string& bookPath, const std::string& openFoliosPath) {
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
    auto numbers = openNumbers(*openFolios);
    if (!numbers) return numbers.error();
    int brought = 0;
    for (const std::string& number : *numbers) {
        auto changed = bringHeader(*book, number);
        if (!changed) return changed.error();
        brought += *changed ? 1 : 0;
    }
    auto marks = book->openRecordset("SELECT * FROM " + std::string(kMendTable));
    if (!marks) return marks.error();
    core::DateTime now = core::clock::now();
    if (db::Status st = marks->AddNew(); !st) return st.error();
    for (auto [field, value] : {std::pair{"Mend", core::Value{std::string(kReceivedIsCashKept)}},
                                std::pair{"Date", core::Value{core::shortDate(now.date)}}})
        if (db::Status st = marks->setField(field, value); !st) return st.error();
    if (db::Status st = marks->Update(); !st) return st.error();
    if (db::Status committed = work.commit(); !committed) return committed.error();
    return brought;
}

}  // namespace pelk::folio
