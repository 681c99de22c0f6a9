// The folio's order book with another station at work on the same folio: a change this screen
// cannot apply safely stores nothing and is told, and card payments written down before the
// processor is asked reach their folio exactly once.

#include "folio/order_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "folio/frmRooms.h"
#include "platform/card/card.h"
#include "platform/db/db.h"
#include "platform/db/db_support.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "recalled_from_map.h"
#include "support/screens.h"

namespace pelk::folio {
namespace {

const char* const kChanged =
    "This folio was changed at another station and has been loaded again. Please check it and enter your change "
    "again.";
const char* const kCheckedOut = "This guest has been checked out at another station. Nothing was stored.";

class OrderBookTest : public test::ScreenTest {
protected:
    OrderBookTest() {
        run("DOZA98.mdb", "UPDATE tbSet SET Tax = '0.1'");
        run("Ordr.mdb",
            "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Tax, Total) VALUES ('7', 'Zu', '10', "
            "'80', '8', '88')");
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Soup', '50')");
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Tea', '30')");
        run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('10', '7')");
    }
    static db::Database store(std::string_view file) { return std::move(*db::Database::open(os::programPath(file))); }
    // Folio 7 of room 10, recalled as the map opens it.
    static frmRooms& recalled() { return recalledFromMap("10", "7"); }
    // Folio 7 laid again as the fixture laid it, with the header's amounts `header` sets, and no
    // screen left open: each case of a table starts from it.
    void freshFolio(const std::string& header) {
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        run("Ordr.mdb", "DELETE FROM tblDetail");
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Soup', '50')");
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Tea', '30')");
        run("Ordr.mdb", "UPDATE tblZu_Order SET " + header + " WHERE Inv = '7'");
    }
    static OrderBook book() { return OrderBook(os::programPath("Ordr.mdb"), os::programPath("ZuTb.mdb")); }
    // A card payment written down on the folio, as the tender screen writes it before asking.
    static PendingCard pendingOn(const FolioChange& header, int amount) {
        auto begun = book().beginCard(header, core::Money::fromInt(amount), "VISA", "C:\\Card");
        EXPECT_TRUE(begun.ok());
        EXPECT_EQ(begun.ok() ? begun->result : SaveResult::NotFound, SaveResult::Saved);
        return begun.ok() ? begun->pending : PendingCard{};
    }
    std::vector<std::string> stored() {
        std::vector<std::string> lines;
        auto rows = store("Ordr.mdb").openRecordset("SELECT * FROM tblDetail WHERE Invoice = '7'");
        for (; rows && !rows->eof(); (void)rows->MoveNext())
            lines.push_back(rows->field("szOrder")->toText() + " " + rows->field("Price")->toText());
        return lines;
    }
};

// What another station did between this screen's recall and its save, and what this screen did.
TEST_F(OrderBookTest, AChangeThatCannotBeAppliedSafelyStoresNothingAndIsTold) {
    struct Case {
        const char* name;
        const char* meanwhile;  // run on the order book or ZuTb by the other station
        const char* store;
        bool removeTea;  // this screen removes the Tea line
        std::vector<std::string> after;
        // What the clerk is told; none when the change was stored.
        const char* told;
    };
    for (const Case& c : {
             Case{"the line removed here was repriced there",
                  "UPDATE tblDetail SET Price = 35 WHERE szOrder = 'Tea'",
                  "Ordr.mdb",
                  true,
                  {"Soup 50", "Tea 35"},
                  kChanged},
             Case{"the line removed here was removed there too",
                  "DELETE FROM tblDetail WHERE szOrder = 'Tea'",
                  "Ordr.mdb",
                  true,
                  {"Soup 50"},
                  kChanged},
             Case{"the folio was checked out there",
                  "DELETE FROM tbTable",
                  "ZuTb.mdb",
                  false,
                  {"Soup 50", "Tea 30"},
                  kCheckedOut},
             Case{"a line added there, another removed here",
                  "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Cake', '5')",
                  "Ordr.mdb",
                  true,
                  {"Soup 50", "Cake 5", "Room Charge 10 20"},
                  nullptr},
         }) {
        SCOPED_TRACE(c.name);
        freshFolio("SubTotal = 80, Tax = 8, Total = 88");
        run("ZuTb.mdb", "DELETE FROM tbTable");
        run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('10', '7')");
        std::size_t before = prompts().size();

        frmRooms& rooms = recalled();
        ASSERT_EQ(rooms.grdOrderItems.rows(), 4);
        run(c.store, c.meanwhile);
        if (c.removeTea) {
            rooms.grdOrderItems.RemoveItem(3);
            rooms.txtTotal.setText("50");
        }
        rooms.txtRate.setText("20");
        rooms.txtDate.setText("1");
        ASSERT_TRUE(ui::input::click(rooms.cmdAddto));
        ASSERT_TRUE(ui::input::click(rooms.cmdSave));

        EXPECT_EQ(stored(), c.after);
        if (c.told) {
            ASSERT_EQ(prompts().size(), before + 1);
            EXPECT_EQ(prompts().back(), c.told);
            // Nothing of this screen's change was stored: the header is as the other station left it.
            EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "Date"), "(null)");
            if (c.told == kCheckedOut) {
                // The guest has left: no change can be entered again, and the screen closes.
                EXPECT_FALSE(ui::forms().isLoaded("frmRooms"));
                continue;
            }
            // The screen shows the folio as it is stored now, for the clerk to enter the change again.
            ASSERT_TRUE(ui::forms().isLoaded("frmRooms"));
            EXPECT_EQ(rooms.grdOrderItems.rows(), 2 + static_cast<int>(c.after.size()));
        } else {
            EXPECT_EQ(prompts().size(), before);
            EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "SubTotal"), "75");
            EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "Total"), "82.5");
        }
    }
}

// Wherever a stored folio reaches the room screen (recalled, brought back by a save that found
// another station's line, read again after another station's change), the screen shows it alike:
// the same lines, totals and payments as a fresh recall of the folio shows.
TEST_F(OrderBookTest, AStoredFolioShowsAlikeHoweverItReachesTheScreen) {
    // The grid's lines and the total and payment boxes, as the clerk reads them.
    auto shown = [](frmRooms& rooms) {
        std::vector<std::string> boxes;
        for (int r = 2; r < rooms.grdOrderItems.rows(); ++r)
            boxes.push_back(rooms.grdOrderItems.textMatrix(r, 0) + " | " + rooms.grdOrderItems.textMatrix(r, 1) +
                            " | " + rooms.grdOrderItems.textMatrix(r, 2));
        for (ui::TextBox* box : {&rooms.txtTotal, &rooms.txtDITax1, &rooms.txtEnding, &rooms.txtGet, &rooms.txtCoupon})
            boxes.push_back(box->name() + " " + box->text());
        return boxes;
    };
    struct Case {
        const char* name;
        const char* meanwhile;  // run on the order book by another station after this screen's recall
        bool removeTea;         // this screen removes the Tea line, which the other station changed
        bool print;             // this screen's change is stored by "Print to Front", which stays on the screen
        const char* told;
    };
    for (const Case& c : {
             Case{"read again after another station's change", "UPDATE tblDetail SET Price = 35 WHERE szOrder = 'Tea'",
                  true, false, kChanged},
             Case{"brought back by a save that found another station's line",
                  "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Cake', '5')", false, true,
                  nullptr},
         }) {
        SCOPED_TRACE(c.name);
        freshFolio("SubTotal = 80, Tax = 8, Total = 88, Receive = 20, szCard_amt = 10, szCoupon_amt = 5");
        std::size_t before = prompts().size();

        frmRooms& rooms = recalled();
        ASSERT_EQ(rooms.grdOrderItems.rows(), 4);
        run("Ordr.mdb", c.meanwhile);
        if (c.removeTea) {
            rooms.grdOrderItems.RemoveItem(3);
            rooms.txtTotal.setText("50");
        }
        rooms.txtCoupon.setText("7.00");
        rooms.txtRate.setText("20");
        rooms.txtDate.setText("1");
        ASSERT_TRUE(ui::input::click(rooms.cmdAddto));
        ASSERT_TRUE(ui::input::click(c.print ? rooms.cmdPrintRce : rooms.cmdSave));
        if (c.told) {
            ASSERT_EQ(prompts().size(), before + 1);
            EXPECT_EQ(prompts().back(), c.told);
        } else {
            EXPECT_EQ(prompts().size(), before);
        }
        ASSERT_TRUE(ui::forms().isLoaded("frmRooms"));
        std::vector<std::string> arrived = shown(rooms);

        ui::forms().unloadAllSilently();
        ui::forms().collect();
        EXPECT_EQ(arrived, shown(recalled()));
    }
}

// A save that writes no open-folio row holds the order book alone, and stays sound when another
// station takes the room's open-folio row away between choosing the stores and saving.
TEST_F(OrderBookTest, ASaveHoldsTheOpenFoliosOnlyWhenItMayWriteThem) {
    const std::string ordr = os::programPath("Ordr.mdb"), zutb = os::programPath("ZuTb.mdb");
    auto folio = [](std::string number, std::string room) {
        FolioChange c;
        c.number = std::move(number);
        c.room = std::move(room);
        return c;
    };
    struct Case {
        const char* name;
        FolioChange change;
        std::vector<std::string> stores;
    };
    for (const Case& c : {
             Case{"the folio's room has its open-folio row", folio("7", "10"), {ordr}},
             Case{"a folio without a header", folio("", "10"), {ordr, zutb}},
             Case{"the folio moved to a room without a row", folio("7", "12"), {ordr, zutb}},
         }) {
        SCOPED_TRACE(c.name);
        auto stores = book().storesToSave(c.change);
        ASSERT_TRUE(stores.ok());
        EXPECT_EQ(*stores, c.stores);
    }

    FolioChange change = folio("7", "10");
    change.added = {NewLine{"1", "Cake", "5"}};
    auto stores = book().storesToSave(change);
    ASSERT_TRUE(stores.ok());
    run("ZuTb.mdb", "DELETE FROM tbTable");  // checked out at another station meanwhile
    db::UnitOfWork work;
    ASSERT_TRUE(work.begin(*stores).ok());
    auto out = book().save(change);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out->result, SaveResult::CheckedOut);
    work.rollback();
    EXPECT_EQ(stored(), (std::vector<std::string>{"Soup 50", "Tea 30"}));
    EXPECT_EQ(count("ZuTb.mdb", "tbTable"), 0);
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "Date"), "(null)");
}

// A processor that approves or declines as told and remembers what it was asked, by token.
class Processor : public card::CardProcessor {
public:
    bool approve = true;
    std::vector<std::string> asked;
    card::Answer Purchase(const card::Request& r) override {
        asked.push_back(r.token);
        return card::Answer{approve, approve ? "APPROVED" : "DECLINED", approve ? "T00001" : ""};
    }
    card::Answer PostAuth(const card::Request& r) override { return Purchase(r); }
    card::Answer PreAuth(const card::Request& r) override { return Purchase(r); }
    card::Answer Return(const card::Request& r) override { return Purchase(r); }
    std::optional<card::Answer> Lookup(const std::string&, const std::string& token) override {
        for (const std::string& t : asked)
            if (t == token) return card::Answer{approve, "", approve ? "T00001" : ""};
        return std::nullopt;
    }
};

TEST_F(OrderBookTest, APendingCardPaymentReachesItsFolioOnceAfterAStop) {
    FolioChange header;
    header.number = "7";
    Processor processor;
    // Approved, then the station stopped before the folio recorded it; asked and declined; never
    // asked at all.
    auto approved = pendingOn(header, 40);
    processor.asked.push_back(approved.token);
    auto never = pendingOn(header, 15);
    EXPECT_NE(approved.token, never.token);
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 2);
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCard_amt"), "(null)");

    auto settled = book().settlePendingCards(processor);
    ASSERT_TRUE(settled);
    EXPECT_EQ(settled->posted, 1);
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCard_amt"), "40");
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szType_Card"), "VISA");
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 0);
    // Settled again, or posted by the station that asked: nothing more.
    EXPECT_EQ(book().settlePendingCards(processor)->posted, 0);
    EXPECT_TRUE(book().postCard(approved.token));
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCard_amt"), "40");

    // Declined: dropped, nothing on the folio.
    processor.approve = false;
    auto declined = pendingOn(header, 9);
    processor.asked.push_back(declined.token);
    EXPECT_EQ(book().settlePendingCards(processor)->posted, 0);
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 0);
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCard_amt"), "40");

    // A processor that cannot tell leaves the payment pending for a later start.
    class Silent : public Processor {
        std::optional<card::Answer> Lookup(const std::string&, const std::string&) override {
            card::Answer a;
            a.error = "no records";
            return a;
        }
    } silent;
    (void)pendingOn(header, 3);
    EXPECT_EQ(book().settlePendingCards(silent)->posted, 0);
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 1);
}

// A pending payment is dropped only on proof: the processor's record declines it, or this
// machine's processor read its folder and holds no record of a payment this machine sent. Its
// folder out of sight, another machine's records, or an earlier build's payment without a
// machine's mark decide nothing: kept, and named to the check-out with its amount and time.
TEST_F(OrderBookTest, APendingCardPaymentIsDroppedOnlyOnProof) {
    enum class Told { Approved, Declined, NoRecord, CannotTell };
    enum class Fate { Posted, Dropped, Kept };
    struct Case {
        const char* what;
        const char* token;  // nullptr: written down here, with this machine's marks
        Told told;
        Fate fate;
    };
    const Case cases[] = {
        {"this machine's, no record in its folder", nullptr, Told::NoRecord, Fate::Dropped},
        {"this machine's, declined", nullptr, Told::Declined, Fate::Dropped},
        {"this machine's, its folder out of sight", nullptr, Told::CannotTell, Fate::Kept},
        {"another machine's, no record here", "Fq1xq1xq1_zz.zz", Told::NoRecord, Fate::Kept},
        {"another machine's, declined", "Fq2xq2xq2_zz.zz", Told::Declined, Fate::Dropped},
        {"an earlier build's, no record", "Fq3xq3xq3", Told::NoRecord, Fate::Kept},
        {"an earlier build's, its folder out of sight", "Fq4xq4xq4", Told::CannotTell, Fate::Kept},
        {"an earlier build's, approved", "Fq5xq5xq5", Told::Approved, Fate::Posted},
    };
    class Teller : public Processor {
    public:
        Told told = Told::NoRecord;
        std::optional<card::Answer> Lookup(const std::string&, const std::string&) override {
            card::Answer a;
            switch (told) {
                case Told::NoRecord:
                    return std::nullopt;
                case Told::CannotTell:
                    a.error = "The card processor's transaction folder C:\\Card cannot be found.";
                    return a;
                case Told::Approved:
                    a.approved = true;
                    a.approvalCode = "T00009";
                    return a;
                case Told::Declined:
                    return a;
            }
            return a;
        }
    } processor;
    FolioChange header;
    header.number = "7";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string token = c.token ? c.token : pendingOn(header, 20).token;
        if (c.token)
            run("Ordr.mdb", "INSERT INTO tblCardPending (Token, Inv, Amount, CardType, Folder, Date, Time) VALUES ('" +
                                token + "', '7', '20', 'VISA', 'C:\\Card', #1/4/2026#, #8:15:00 PM#)");
        processor.told = c.told;
        auto settled = book().settlePendingCards(processor, "7");
        ASSERT_TRUE(settled.ok());
        long left = count("Ordr.mdb", "tblCardPending", "Token = '" + token + "'");
        EXPECT_EQ(left, c.fate == Fate::Kept ? 1 : 0);
        EXPECT_EQ(settled->posted, c.fate == Fate::Posted ? 1 : 0);
        EXPECT_EQ(settled->busy, 0);
        ASSERT_EQ(settled->undecided.size(), c.fate == Fate::Kept ? 1u : 0u);
        if (c.fate == Fate::Kept) {
            EXPECT_EQ(settled->undecided[0].amount, core::Money::fromInt(20));
            EXPECT_FALSE(settled->undecided[0].date.empty());
            EXPECT_FALSE(settled->undecided[0].time.empty());
        }
        run("Ordr.mdb", "DELETE FROM tblCardPending");
    }
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCard_amt"), "20");
}

// A card taken on a folio never saved gives it its header and open-folio row first, so the
// approval has a folio to go to; the lines are still the screen's to store.
TEST_F(OrderBookTest, ACardOnANewFolioGivesItAHeaderFirst) {
    FolioChange header;
    header.room = "12";
    auto begun = book().beginCard(header, core::Money::fromInt(25), "", "C:\\Card");
    ASSERT_TRUE(begun);
    ASSERT_EQ(begun->result, SaveResult::Saved);
    EXPECT_FALSE(begun->joined);
    const PendingCard* pending = &begun->pending;
    EXPECT_FALSE(pending->number.empty());
    EXPECT_EQ(count("Ordr.mdb", "tblZu_Order", "Room = '12' AND Inv = '" + pending->number + "'"), 1);
    EXPECT_EQ(count("ZuTb.mdb", "tbTable", "sz_Table = '12' AND sz_Chk = '" + pending->number + "'"), 1);
    ASSERT_TRUE(book().postCard(pending->token));
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '" + pending->number + "'", "szCard_amt"), "25");
}

// A card is written down only on a folio that will record it; the reason it cannot be is given
// back, with nothing written, for the tender screen to tell.
TEST_F(OrderBookTest, ACardIsWrittenDownOnlyOnAnOpenFolio) {
    struct Case {
        const char* name;
        const char* number;
        const char* meanwhile;  // on ZuTb
        SaveResult result;
        bool joined;
    };
    for (const Case& c : {
             Case{"an open folio", "7", "", SaveResult::Saved, false},
             Case{"a folio checked out at another station", "7", "DELETE FROM tbTable", SaveResult::CheckedOut, false},
             Case{"a folio not in the book", "70", "", SaveResult::NotFound, false},
             Case{"a new folio of a room another station opened one for", "", "", SaveResult::Saved, true},
         }) {
        SCOPED_TRACE(c.name);
        run("ZuTb.mdb", "DELETE FROM tbTable");
        run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('10', '7')");
        run("Ordr.mdb", "DELETE FROM tblCardPending");
        if (*c.meanwhile) run("ZuTb.mdb", c.meanwhile);
        FolioChange header;
        header.number = c.number;
        header.room = "10";
        auto begun = book().beginCard(header, core::Money::fromInt(12), "VISA", "C:\\Card");
        ASSERT_TRUE(begun.ok());
        EXPECT_EQ(begun->result, c.result);
        EXPECT_EQ(begun->joined, c.joined);
        EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), c.result == SaveResult::Saved ? 1 : 0);
        if (c.result == SaveResult::Saved) {
            EXPECT_EQ(begun->pending.number, "7");
        }
        EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 1);
    }

    // A book another station holds past the busy timeout is an error, not a missing folio.
    int saved = db::busyTimeout();
    db::setBusyTimeout(50);
    test::Station holder(os::programPath("Ordr.mdb"));
    ASSERT_EQ(holder.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    FolioChange header;
    header.number = "7";
    EXPECT_FALSE(book().beginCard(header, core::Money::fromInt(12), "VISA", "C:\\Card").ok());
    ASSERT_EQ(holder.exec("ROLLBACK"), SQLITE_OK);
    db::setBusyTimeout(saved);
}

// A folio is reached only through its room: a change that names none writes no header, no line,
// no payment and no open-folio row, and a card is not written down for it.
TEST_F(OrderBookTest, NothingIsStoredForAFolioOfNoRoom) {
    for (const char* number : {"", "7"}) {
        SCOPED_TRACE(*number ? "the room's folio" : "a new folio");
        FolioChange change;
        change.number = number;
        change.added.push_back({"1", "Minibar", "13.20"});
        change.received = core::Money::fromInt(20);
        db::UnitOfWork work;
        ASSERT_TRUE(work.begin({book().book(), book().openFolios()}));
        auto out = book().save(change);
        ASSERT_TRUE(out.ok());
        EXPECT_EQ(out->result, SaveResult::NoRoom);
        ASSERT_TRUE(work.commit());
        EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 1);
        EXPECT_EQ(count("Ordr.mdb", "tblDetail"), 2);
        EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "Receive"), "(null)");
        EXPECT_EQ(count("ZuTb.mdb", "tbTable"), 1);
        EXPECT_EQ(count("ZuTb.mdb", "tbTable", "sz_Table = '10'"), 1);
    }
    auto begun = book().beginCard(FolioChange{}, core::Money::fromInt(12), "VISA", "C:\\Card");
    ASSERT_TRUE(begun.ok());
    EXPECT_EQ(begun->result, SaveResult::NoRoom);
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 0);
    EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 1);
}

// The lock file beside the order book is the station's own, as its other files are.
TEST_F(OrderBookTest, TheCardLockFileIsTheStationsOwn) {
    FolioChange header;
    header.number = "7";
    PendingCard p = pendingOn(header, 5);
    std::filesystem::path lock = os::mapPath(os::programPath("Ordr.mdb")).string() + "-cards.lock";
    ASSERT_TRUE(std::filesystem::exists(lock));
    EXPECT_EQ(std::filesystem::status(lock).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(book().dropCard(p.token).ok());
}

// A card that cannot be marked as in this station's hand is not written down, so it is never sent;
// an approval that finds its folio checked out meanwhile stays on that folio and says so.
TEST_F(OrderBookTest, ACardGoesOutOnlyInItsStationsHandAndALateApprovalIsNamed) {
    std::filesystem::path lock = os::mapPath(os::programPath("Ordr.mdb")).string() + "-cards.lock";
    std::filesystem::create_directories(lock);
    FolioChange open, fresh;
    open.number = "7";
    fresh.room = "12";
    for (const FolioChange* header : {&open, &fresh}) {
        auto begun = book().beginCard(*header, core::Money::fromInt(12), "VISA", "C:\\Card");
        ASSERT_TRUE(begun.ok());
        EXPECT_TRUE(begun->unguarded);
        EXPECT_NE(begun->result, SaveResult::Saved);
        EXPECT_TRUE(begun->pending.token.empty());
    }
    EXPECT_EQ(count("Ordr.mdb", "tblCardPending"), 0);
    EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 1) << "no header was made for the new folio";
    std::filesystem::remove(lock);

    PendingCard pending = pendingOn(open, 30);
    run("ZuTb.mdb", "DELETE FROM tbTable");
    auto posted = book().postCard(pending.token);
    ASSERT_TRUE(posted.ok());
    EXPECT_EQ(posted->result, CardPosting::CheckedOut);
    EXPECT_EQ(posted->number, "7");
    EXPECT_EQ(posted->amount, core::Money::fromInt(30));
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCard_amt"), "30");
    EXPECT_EQ(book().postCard(pending.token)->result, CardPosting::AlreadySettled);
}

// At check-out the cash beyond the folio's total goes back as change, worked out from the folio as
// stored in the check-out's own unit: cash another station took while the check-out screen was
// open is handed back too, and a card or a coupon is never paid back in cash.
TEST_F(OrderBookTest, ACheckOutHandsBackTheCashBeyondTheTotalAsStoredNow) {
    struct Case {
        const char* name;
        const char* header;  // the payments stored when the check-out begins; the total is 88.00
        std::optional<int> takenHere;
        const char* receiveAfter;
        int handedBack;
    };
    for (const Case& c : {
             Case{"a deposit beyond the bill", "Receive = 100, szCard_amt = 0, szCoupon_amt = 0", std::nullopt, "88",
                  12},
             Case{"cash another station took meanwhile", "Receive = 103, szCard_amt = 0, szCoupon_amt = 0",
                  std::nullopt, "88", 15},
             Case{"cash taken here too", "Receive = 100, szCard_amt = 0, szCoupon_amt = 0", 10, "88", 22},
             Case{"a card beyond the bill keeps its cash", "Receive = 50, szCard_amt = 50, szCoupon_amt = 0",
                  std::nullopt, "38", 12},
             Case{"a card alone is never paid back in cash", "Receive = 0, szCard_amt = 100, szCoupon_amt = 0",
                  std::nullopt, "0", 0},
             Case{"a coupon pays first", "Receive = 80, szCard_amt = 0, szCoupon_amt = 20", std::nullopt, "68", 12},
             Case{"a folio still owing", "Receive = 50, szCard_amt = 0, szCoupon_amt = 0", std::nullopt, "50", 0},
         }) {
        SCOPED_TRACE(c.name);
        freshFolio(c.header);
        FolioChange change;
        change.number = "7";
        change.room = "10";
        change.handBackBeyondTotal = true;
        if (c.takenHere) change.received = core::Money::fromInt(*c.takenHere);
        change.taxes = settings::TaxRule{settings::TaxRate{100000000}, settings::TaxRate{}, false};
        auto stores = book().storesToSave(change);
        ASSERT_TRUE(stores.ok());
        db::UnitOfWork work;
        ASSERT_TRUE(work.begin(*stores).ok());
        auto out = book().save(change);
        ASSERT_TRUE(out.ok());
        ASSERT_TRUE(work.commit().ok());
        EXPECT_EQ(out->result, SaveResult::Saved);
        EXPECT_EQ(out->handedBack, core::Money::fromInt(c.handedBack));
        EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "Receive"), c.receiveAfter);
    }
}

}  // namespace
}  // namespace pelk::folio

namespace pelk::folio {
namespace {

// The coupon is judged by the book as it stores it: against the folio's lines as this save leaves
// them (the header's total may be stale) less the payments stored then, never what a screen read.
TEST_F(OrderBookTest, ACouponIsJudgedAgainstTheFolioAsThisSaveLeavesIt) {
    struct Case {
        const char* name;
        const char* header;  // the payments stored when the save begins; the lines make 88.00
        const char* added;   // the price of a line this save adds, "" for none
        int cash;            // cash taken by this save
        const char* coupon;  // taken by this save
        SaveResult result;
        const char* owed;  // what the book found owed, for a refusal
        const char* couponAfter;
    };
    for (const Case& c : {
             Case{"a coupon of all that is owed", "Receive = Null, szCoupon_amt = Null", "", 0, "88", SaveResult::Saved,
                  "", "88"},
             Case{"a cent beyond what is owed", "Receive = Null, szCoupon_amt = Null", "", 0, "88.01",
                  SaveResult::CouponBeyondOwed, "88", "(null)"},
             Case{"cash, card and coupons stored count", "Receive = 50, szCard_amt = 10, szCoupon_amt = 20", "", 0, "8",
                  SaveResult::Saved, "", "28"},
             Case{"nothing owed once another station's cash landed", "Receive = 88, szCoupon_amt = Null", "", 0, "1",
                  SaveResult::CouponBeyondOwed, "0", "(null)"},
             Case{"a folio paid beyond its total", "Receive = 100, szCoupon_amt = Null", "", 0, "5",
                  SaveResult::CouponBeyondOwed, "-12", "(null)"},
             Case{"the lines count, not the header's stale total", "Total = 500, Receive = Null, szCoupon_amt = Null",
                  "", 0, "100", SaveResult::CouponBeyondOwed, "88", "(null)"},
             Case{"this save's own line counts", "Receive = Null, szCoupon_amt = Null", "10", 0, "99",
                  SaveResult::Saved, "", "99"},
             Case{"cash taken beside it pays after the coupon", "Receive = Null, szCoupon_amt = Null", "", 100, "50",
                  SaveResult::Saved, "", "50"},
         }) {
        SCOPED_TRACE(c.name);
        run("Ordr.mdb", "UPDATE tblZu_Order SET Total = 88, szCard_amt = Null");
        freshFolio(c.header);
        FolioChange change;
        change.number = "7";
        change.room = "10";
        if (*c.added) change.added.push_back({"1", "Cake", c.added});
        if (c.cash) change.received = core::Money::fromInt(c.cash);
        change.coupon = core::Money::parse(c.coupon);
        change.taxes = settings::TaxRule{settings::TaxRate{100000000}, settings::TaxRate{}, false};
        auto stores = book().storesToSave(change);
        ASSERT_TRUE(stores.ok());
        db::UnitOfWork work;
        ASSERT_TRUE(work.begin(*stores).ok());
        auto out = book().save(change);
        ASSERT_TRUE(out.ok());
        if (out->result == SaveResult::Saved)
            ASSERT_TRUE(work.commit().ok());
        else
            work.rollback();
        EXPECT_EQ(out->result, c.result);
        if (c.result == SaveResult::CouponBeyondOwed) {
            EXPECT_EQ(out->owed, *core::Money::parse(c.owed));
            EXPECT_EQ(out->coupon, *core::Money::parse(c.coupon));
            EXPECT_EQ(stored(), (std::vector<std::string>{"Soup 50", "Tea 30"}));
        }
        EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", "szCoupon_amt"), c.couponAfter);
    }
}

}  // namespace
}  // namespace pelk::folio
