// An order book the earlier build stored (its received amount the cash handed over, change
// included) is brought to the cash kept once, at the first start of this build: its open folios
// only, a deposit on a folio that charges nothing kept whole; and two stations starting at once
// on one folder bring it once between them.

#include "folio/received_upgrade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "folio/order_book.h"
#include "folio/stores.h"
#include "platform/db/db.h"
#include "platform/db/db_support.h"
#include "platform/db/probe.h"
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
    std::string training_ = os::programPath(kTrainingOrderBook);
};

TEST_F(ReceivedUpgrade, OpenFoliosPaidBeyondTheirTotalKeepTheCashKeptOnce) {
    const std::vector<std::string> earlier = {"50", "300", "100", "0", "40", "10", "Null", "50"};
    ASSERT_EQ(received(), earlier);
    auto brought = bringReceivedToCashKept(book_, training_, open_);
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
    brought = bringReceivedToCashKept(book_, training_, open_);
    ASSERT_TRUE(brought.ok());
    EXPECT_EQ(*brought, 0);
    EXPECT_EQ(received()[1], "300");
}

// Two stations start at once on one folder: one brings the folios to the new meaning, in one unit
// of work with the book's mark; the other, taking the lock after it, finds the mark and changes
// nothing, without an error.
TEST_F(ReceivedUpgrade, TwoStationsStartingAtOnceBringItOnce) {
    std::vector<std::string> brought = test::stationsAtOnce(2, [this]() -> std::optional<std::string> {
        auto count = bringReceivedToCashKept(book_, training_, open_);
        if (!count) return std::nullopt;
        return std::to_string(*count);
    });
    std::sort(brought.begin(), brought.end());
    EXPECT_EQ(brought, (std::vector<std::string>{"0", "3"}));
    EXPECT_EQ(received(), (std::vector<std::string>{"20", "300", "90", "0", "40", "0", "Null", "50"}));
}

// The upgrade runs at a start, while the clerk waits: the statements it has SQLite prepare are the
// book's, each prepared once and run again for every folio, not statements of each open folio's
// own, however many are open.
TEST_F(ReceivedUpgrade, PreparesAsManyStatementsForManyOpenFoliosAsForFew) {
    const std::string sharedBook = "\\\\SRV\\Data\\Ordr.mdb", sharedOpen = "\\\\SRV\\Data\\ZuTb.mdb";
    (void)test::fixtureStore(sharedBook, "earlier_order_book.sql");
    (void)test::fixtureStore(sharedOpen, "earlier_open_folios.sql");
    EXPECT_TRUE(db::ensureStore(sharedBook, orderBook()).ok());
    {
        auto book = db::Database::open(sharedBook);
        auto open = db::Database::open(sharedOpen);
        ASSERT_TRUE(book.ok() && open.ok());
        for (int n = 11; n <= 60; ++n) {
            const std::string inv = std::to_string(n);
            ASSERT_TRUE(
                book->execute("INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Total, Receive) VALUES ('" + inv +
                              "', 'Zu', '3" + inv + "', 20, 20, 50)")
                    .ok());
            ASSERT_TRUE(
                open->execute("INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('3" + inv + "', '" + inv + "')").ok());
        }
    }
    // Neither has a training book beside it. The statements by their text: one run again is kept
    // prepared.
    auto statementsOf = [](const std::string& book, const std::string& open, int& brought) {
        std::set<std::string> statements;
        db::probe::watchStatements([&statements](std::string_view sql) { statements.emplace(sql); });
        auto n = bringReceivedToCashKept(book, book + ".training", open);
        db::probe::watchStatements({});
        EXPECT_TRUE(n.ok()) << n.error().message();
        brought = n.ok() ? *n : -1;
        return statements.size();
    };
    int few = 0, many = 0;
    const std::size_t forFew = statementsOf(book_, open_, few);
    const std::size_t forMany = statementsOf(sharedBook, sharedOpen, many);
    EXPECT_EQ(few, 3);
    EXPECT_EQ(many, 53);
    EXPECT_EQ(forMany, forFew);
}

// The business and the training book keep their open-folio rows in one table, and each numbers
// its folios from 1. Each book's folios are brought up by the rows that are its own: a row is the
// folio of a book whose folio of that number is of the row's room, and of the other book's not.
struct TwoBooks {
    const char* name;
    // The training book's folio 8 (the business folio 8 is checked out, room 108, 20.00 paid with
    // 50.00), and the open-folio rows added beside the business book's.
    std::vector<std::string> training, rows;
    std::string businessEight, trainingEight;
};

void PrintTo(const TwoBooks& c, std::ostream* os) { *os << c.name; }

class ReceivedUpgradeOfTwoBooks : public ReceivedUpgrade, public ::testing::WithParamInterface<TwoBooks> {
protected:
    std::string receivedOfEight(const std::string& book) const {
        auto d = db::Database::open(book);
        EXPECT_TRUE(d.ok());
        db::Recordset rows = test::open(*d, "SELECT Receive FROM tblZu_Order WHERE Inv = '8'");
        return rows.eof() ? "none" : test::shown(rows.field("Receive"));
    }
};

TEST_P(ReceivedUpgradeOfTwoBooks, EachBookBringsItsOwnOpenFoliosOnly) {
    const TwoBooks& c = GetParam();
    {
        db::Database t = test::fixtureStore(training_, "earlier_order_book.sql");
        ASSERT_TRUE(t.execute("DELETE FROM tblZu_Order").ok());
        for (const std::string& row : c.training) ASSERT_TRUE(t.execute(row).ok()) << row;
        auto open = db::Database::open(open_);
        ASSERT_TRUE(open.ok());
        for (const std::string& row : c.rows) ASSERT_TRUE(open->execute(row).ok()) << row;
    }
    EXPECT_TRUE(db::ensureStore(training_, trainingOrderBook()).ok());
    // As the start does: the business book, then the training book.
    for (auto [book, other] : {std::pair{book_, training_}, std::pair{training_, book_}}) {
        auto brought = bringReceivedToCashKept(book, other, open_);
        ASSERT_TRUE(brought.ok()) << brought.error().message();
    }
    // The business book's own open folios, 1 to 7, are brought up whatever the training book holds.
    std::vector<std::string> business = {"20", "300", "90", "0", "40", "0", "Null", c.businessEight};
    EXPECT_EQ(received(), business);
    EXPECT_EQ(receivedOfEight(training_), c.trainingEight);
}

const std::string kTrainingEight =
    "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Total, Receive) VALUES ('8', 'Zu', '201', 20, 20, 50)";
const std::string kTrainingEightIn108 =
    "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Total, Receive) VALUES ('8', 'Zu', '108', 20, 20, 50)";

INSTANTIATE_TEST_SUITE_P(SharedOpenFolios, ReceivedUpgradeOfTwoBooks,
                         ::testing::Values(
                             // The training folio 8 is open in room 201: the business folio 8, checked out, keeps the
                             // cash handed over that its day's sales report counted.
                             TwoBooks{"TrainingFolioOpenBusinessFolioCheckedOut",
                                      {kTrainingEight},
                                      {"INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('201', '8')"},
                                      "50",
                                      "20"},
                             // A row of a training folio emptied away with its book leads to no folio of either.
                             TwoBooks{"TrainingBookEmptiedWithItsFolioOpen",
                                      {},
                                      {"INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('201', '8')"},
                                      "50",
                                      "none"},
                             // Both books hold folio 8 of room 108 and one row leads to it: whose it is cannot be told,
                             // so neither is changed.
                             TwoBooks{"BothBooksHoldTheFolioOfTheRowsRoom",
                                      {kTrainingEightIn108},
                                      {"INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('108', '8')"},
                                      "50",
                                      "50"},
                             // Without a row of its room, the training folio is checked out too.
                             TwoBooks{"NoRowLeadsToEither", {kTrainingEight}, {}, "50", "50"}),
                         [](const ::testing::TestParamInfo<TwoBooks>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk::folio
