// An order book the earlier build stored (its received amount the cash handed over, change
// included) is brought to the cash kept once, at the first start of this build: its open folios
// only, a deposit on a folio that charges nothing kept whole; and two stations starting at once
// on one folder bring it once between them.

#include "folio/received_upgrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "folio/order_book.h"
#include "folio/stores.h"
#include "platform/db/db.h"
#include "platform/db/db_support.h"
#include "platform/os/paths.h"
#include "support/stations_at_once.h"
#include "support/temp_root.h"

namespace pelk::folio {
namespace {

class ReceivedUpgrade : public ::testing::Test {
protected:
    ReceivedUpgrade() {
        (void)test::fixtureStore(book_, "earlier_order_book.sql");
        (void)test::fixtureStore(open_, "earlier_open_folios.sql");
        // The start looks at every store first: the book gains what this build declares.
        EXPECT_TRUE(db::ensureStore(book_, orderBook()).ok());
    }
    // Each folio's received amount, "Null" where never written, by folio number.
    std::vector<std::string> received() const {
        std::vector<std::string> out;
        auto d = db::Database::open(book_);
        EXPECT_TRUE(d.ok());
        db::Recordset rows = test::open(*d, "SELECT Inv, Receive FROM tblZu_Order ORDER BY Inv");
        for (; !rows.eof(); (void)rows.MoveNext()) out.push_back(test::shown(rows.field("Receive")));
        return out;
    }
    void run(const std::string& sql) const {
        auto d = db::Database::open(book_);
        ASSERT_TRUE(d.ok());
        ASSERT_TRUE(d->execute(sql).ok()) << sql;
    }

    test::TempRoot root_;
    std::string book_ = os::programPath(kOrderBook), open_ = os::programPath("ZuTb.mdb");
};

TEST_F(ReceivedUpgrade, OpenFoliosPaidBeyondTheirTotalKeepTheCashKeptOnce) {
    const std::vector<std::string> earlier = {"50", "300", "100", "0", "40", "10", "Null", "50"};
    ASSERT_EQ(received(), earlier);
    auto brought = bringReceivedToCashKept(book_, open_);
    ASSERT_TRUE(brought.ok()) << brought.error().message();
    EXPECT_EQ(*brought, 3);
    // 20.00 paid with 50.00 keeps 20.00; the deposit stays; a coupon or a card pays first; what
    // is still owed stays owed; a checked-out folio stays as it was printed.
    EXPECT_EQ(received(), (std::vector<std::string>{"20", "300", "90", "0", "40", "0", "Null", "50"}));

    // A second night on the first folio is owed whole: 40.00 less the 20.00 kept.
    auto folio = OrderBook(book_, open_).recall("1");
    ASSERT_TRUE(folio.ok());
    EXPECT_EQ(folio->receive.toMoney(), core::Money::fromInt(20));

    // Done once: what this build stores afterwards (a deposit beyond a bill, till check-out) is
    // never read as the earlier meaning again.
    run("UPDATE tblZu_Order SET Receive = 300, Total = 264 WHERE Inv = '2'");
    brought = bringReceivedToCashKept(book_, open_);
    ASSERT_TRUE(brought.ok());
    EXPECT_EQ(*brought, 0);
    EXPECT_EQ(received()[1], "300");
}

// Two stations start at once on one folder: one brings the folios to the new meaning, in one unit
// of work with the book's mark; the other, taking the lock after it, finds the mark and changes
// nothing, without an error.
TEST_F(ReceivedUpgrade, TwoStationsStartingAtOnceBringItOnce) {
    std::vector<std::string> brought = test::stationsAtOnce(2, [this]() -> std::optional<std::string> {
        auto count = bringReceivedToCashKept(book_, open_);
        if (!count) return std::nullopt;
        return std::to_string(*count);
    });
    std::sort(brought.begin(), brought.end());
    EXPECT_EQ(brought, (std::vector<std::string>{"0", "3"}));
    EXPECT_EQ(received(), (std::vector<std::string>{"20", "300", "90", "0", "40", "0", "Null", "50"}));
}

}  // namespace
}  // namespace pelk::folio
