// What the order book reads of a folio while it stores a change: the save hands back the folio as
// a recall reads it afterwards, and a check-out reads the folio's lines once, inside its unit of
// work, where every rule of it is judged, and looks up its pending card payments by a statement
// prepared once.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "folio/frmFrontDeskMsg.h"
#include "folio/frmRooms.h"
#include "folio/order_book.h"
#include "folio/stores.h"
#include "platform/core/text.h"
#include "platform/db/db.h"
#include "platform/db/probe.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "recalled_from_map.h"
#include "settings/tax.h"
#include "support/screens.h"

namespace pelk::folio {
namespace {

class FolioReads : public test::ScreenTest {
protected:
    FolioReads() {
        run("DOZA98.mdb", "UPDATE tbSet SET Tax = '0.1'");
        run("Ordr.mdb",
            "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Tax, Total, Receive) VALUES ('7', 'Zu', '10', "
            "'80', '8', '88', '20')");
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Soup', '50')");
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Tea', '30')");
        run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('10', '7')");
    }
    ~FolioReads() override { db::probe::watchStatements({}); }
    static OrderBook book() { return OrderBook(os::programPath("Ordr.mdb"), os::programPath("ZuTb.mdb")); }
};

std::string shown(const core::Value& v) { return v.isNull() ? "(null)" : v.toText(); }

// Every part of a folio that a screen, a printout or a later save reads from it.
std::vector<std::string> parts(const StoredFolio& f) {
    std::vector<std::string> out{f.number,
                                 f.hasHeader ? "header" : "no header",
                                 shown(f.subTotal),
                                 shown(f.tax),
                                 shown(f.total),
                                 shown(f.receive),
                                 shown(f.card),
                                 shown(f.coupon),
                                 f.open ? "open in " + f.openRoom : "not open"};
    for (const StoredLine& l : f.lines)
        out.push_back(std::to_string(l.id) + ": " + shown(l.qty) + " | " + shown(l.text) + " | " + shown(l.price));
    return out;
}

// The folio a save hands back is the one the screen shows and the printout bills: it must be what
// the book holds once the save is stored, whatever the change was.
TEST_F(FolioReads, ASaveHandsBackTheFolioAsARecallReadsItAfterwards) {
    FolioChange base;
    base.room = "10";
    base.taxes = settings::TaxRule{settings::readTaxRate("0.1").value(), {}, false};
    struct Case {
        const char* name;
        FolioChange change;
    };
    auto with = [&](auto edit) {
        FolioChange c = base;
        edit(c);
        return c;
    };
    for (const Case& c : {
             Case{"lines added, an empty cell and amounts written as a clerk keys them", with([](FolioChange& c) {
                      c.number = "7";
                      c.added = {NewLine{"2", "Cake", "1,234.50"}, NewLine{"+", "no sugar", ""}, NewLine{"1", "", "0"}};
                  })},
             Case{"a line removed, cash and a coupon taken", with([](FolioChange& c) {
                      c.number = "7";
                      c.removed = {
                          StoredLine{2, core::Value{"1"}, core::Value{"Tea"}, core::Value{core::Money::fromInt(30)}}};
                      c.received = core::Money::fromInt(10);
                      c.coupon = core::Money::fromInt(5);
                  })},
             Case{"cash beyond the total handed back at check-out", with([](FolioChange& c) {
                      c.number = "7";
                      c.received = core::Money::fromInt(100);
                      c.handBackBeyondTotal = true;
                  })},
             Case{"the folio moved to a room without a row", with([](FolioChange& c) {
                      c.number = "7";
                      c.room = "12";
                      c.added = {NewLine{"1", "Room Charge 12", "90"}};
                  })},
             Case{"a new folio of no lines", with([](FolioChange& c) { c.room = "14"; })},
             Case{"a new folio of a free line", with([](FolioChange& c) {
                      c.room = "15";
                      c.added = {NewLine{"1", "Map", "0.00"}};
                  })},
         }) {
        SCOPED_TRACE(c.name);
        auto stores = book().storesToSave(c.change);
        ASSERT_TRUE(stores.ok());
        db::UnitOfWork work;
        ASSERT_TRUE(work.begin(*stores).ok());
        auto out = book().save(c.change);
        ASSERT_TRUE(out.ok()) << out.error().message();
        ASSERT_EQ(out->result, SaveResult::Saved);
        ASSERT_TRUE(work.commit().ok());
        auto recalled = book().recall(out->number);
        ASSERT_TRUE(recalled.ok());
        EXPECT_EQ(parts(out->folio), parts(*recalled));
    }
}

// A recordset opened on the rows of `table` of folio 7, as SQLite is given its statement: not its
// first row fetched, nor its rows listed, which go with it.
bool opensFolioRows(std::string_view sql, std::string_view table, std::string_view byNumber) {
    const std::string s = core::text::lower(sql), t = core::text::lower(std::string(table));
    auto has = [&](const std::string& part) { return s.find(part) != std::string::npos; };
    return s.rfind("select", 0) == 0 && has("\"" + t + "\" as \"" + t + "\" where") &&
           has("\"" + core::text::lower(std::string(byNumber)) + "\" = '7'") && !has(" limit ") && !has(".rowid from");
}

// A check-out of a folio of many lines reads them once, in the unit of work that judges and stores
// it; before it, only whether the folio stands and is open is looked at.
TEST_F(FolioReads, ACheckOutReadsTheFolioOnceInItsUnitOfWork) {
    for (int k = 0; k < 30; ++k)
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Phone Call', '1')");
    run("Ordr.mdb", "UPDATE tblZu_Order SET SubTotal = 110, Tax = 11, Total = 121 WHERE Inv = '7'");
    frmRooms& rooms = recalledFromMap("10", "7");
    ASSERT_EQ(rooms.cmbRept.tag(), "DidRecall");
    ASSERT_EQ(rooms.grdOrderItems.rows(), 2 + 32);

    std::vector<std::string> statements;
    db::probe::watchStatements([&](std::string_view sql) { statements.emplace_back(sql); });
    host().whileWaiting([] { ASSERT_TRUE(ui::input::click(ui::forms().get<frmFrontDeskMsg>().Command1)); });
    ASSERT_TRUE(ui::input::click(rooms.cmdPost));
    db::probe::watchStatements({});
    EXPECT_TRUE(prompts().empty()) << prompts().back();
    ASSERT_EQ(count("ZuTb.mdb", "tbTable"), 0) << "the guest was not checked out";
    EXPECT_EQ(count("Ordr.mdb", "tblDetail", "Invoice = '7'"), 33);

    int lineReads = 0, headerReads = 0;
    std::string seen;
    for (const std::string& sql : statements) {
        if (opensFolioRows(sql, "tblDetail", "Invoice")) ++lineReads;
        if (opensFolioRows(sql, "tblZu_Order", "Inv")) ++headerReads;
        if (opensFolioRows(sql, "tblDetail", "Invoice") || opensFolioRows(sql, "tblZu_Order", "Inv"))
            seen += sql + "\n";
    }
    EXPECT_EQ(lineReads, 1) << seen;
    // The card payments left pending on it are looked up with its number bound, by a statement
    // prepared once for every folio.
    int pendingLookUps = 0;
    for (const std::string& sql : statements) {
        if (core::text::lower(sql).find(core::text::lower(std::string(kPendingCardTable))) == std::string::npos)
            continue;
        ++pendingLookUps;
        EXPECT_EQ(sql.find("'7'"), std::string::npos) << sql;
    }
    EXPECT_GT(pendingLookUps, 0);
    // Once before the unit of work (is it there, is it open?) and once in it.
    EXPECT_EQ(headerReads, 2) << seen;
}

// Opening a room locks and reads only what the screen shows: on a shared folder each store read
// is round trips to the file server. The checked-out store waits for a check-out and the
// permissions for a removal, and both still serve those.
TEST_F(FolioReads, ARoomOpensWithoutReadingWhatOnlyACheckOutOrARemovalNeeds) {
    db::probe::countLocks();
    std::vector<std::string> permissions;
    db::probe::watchStatements([&](std::string_view sql) {
        if (core::text::lower(sql).find("tabpword") != std::string::npos) permissions.emplace_back(sql);
    });
    frmRooms& rooms = recalledFromMap("10", "7");
    db::probe::watchStatements({});
    ASSERT_EQ(rooms.cmbRept.tag(), "DidRecall");
    EXPECT_EQ(db::probe::lockCalls().readLocksOf("ZuChkO.mdb"), 0);
    EXPECT_TRUE(permissions.empty()) << permissions.front();
}

}  // namespace
}  // namespace pelk::folio
