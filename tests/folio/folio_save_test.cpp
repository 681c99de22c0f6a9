// The folio save and recall over small fixtures: the guest's own stay, the header numbered
// exactly, a header gone from the order book, an emptied folio, and a save the stores refuse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "folio/frmRooms.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/print/printer.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "reservations/frmMap.h"
#include "reservations/rooms.h"
#include "support/screens.h"

namespace pelk::folio {
namespace {

class FolioSave : public test::ScreenTest {
protected:
    static void reopen() {
        ui::forms().unloadAllSilently();
        ui::forms().collect();
    }
    // The room screen shown over the map, as the map opens it.
    static frmRooms& opened() {
        ui::forms().get<reservations::frmMap>().Show();
        frmRooms& rooms = ui::forms().get<frmRooms>();
        return rooms;
    }
    // Keeps the stay with that last name as the screen's own, as the map hands it over.
    static void ownStay(frmRooms& rooms, const std::string& lastName) {
        ASSERT_TRUE(rooms.datVRoom.Refresh());
        ui::DataRecordset& stays = rooms.datVRoom.Recordset();
        ASSERT_TRUE(stays.FindFirst("sLast_na = '" + lastName + "'"));
        ASSERT_FALSE(stays.noMatch()) << lastName;
        rooms.keepOwnStay(*stays.bookmark());
    }
};

TEST_F(FolioSave, TheGuestUpdateWritesTheOwnStayOnly) {
    struct Case {
        const char* name;
        const char* own;  // the stay the map handed over, or "" for a screen it could not fill
        const char* phone;
        const char* room;
        const char* idType;
        const char* idNumber;
        // Afterwards: Ann's and Bea's room, ID type, ID number and phone.
        std::vector<std::string> ann, bea;
    };
    const std::vector<std::string> annAsStored{"101", "(null)", "N1", "555-1000"};
    const std::vector<std::string> beaAsStored{"102", "(null)", "(null)", "555-1000"};
    for (const Case& c : {
             Case{"an empty number keeps the stored one",
                  "Ann",
                  "555-1000",
                  "101",
                  "Passport",
                  "",
                  {"101", "Passport", "N1", "555-1000"},
                  beaAsStored},
             Case{"a change of room",
                  "Ann",
                  "555-1000",
                  "103",
                  "",
                  "",
                  {"103", "(null)", "N1", "555-1000"},
                  beaAsStored},
             Case{"the second of one phone",
                  "Bea",
                  "555-1000",
                  "102",
                  "Passport",
                  "B2",
                  annAsStored,
                  {"102", "Passport", "B2", "555-1000"}},
             Case{"an empty phone on a screen the map did not fill", "", "", "101", "Passport", "X", annAsStored,
                  beaAsStored},
             Case{"a phone of the room's stay on a screen the map did not fill",
                  "",
                  "555-1",
                  "102",
                  "Passport",
                  "X",
                  annAsStored,
                  {"102", "Passport", "X", "555-1"}},
             Case{"a new phone", "Ann", "555-7777", "101", "", "", {"101", "(null)", "N1", "555-7777"}, beaAsStored},
         }) {
        run("ZuReserv.mdb", "DELETE FROM tblReserv");
        // Each case checks in anew: no folio of an earlier case is left open for the room.
        run("ZuTb.mdb", "DELETE FROM tbTable");
        run("ZuReserv.mdb",
            "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1, szID_nu) VALUES ('Ann', '555-1000', '101', 'N1')");
        run("ZuReserv.mdb", "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1) VALUES ('Bea', '555-1000', '102')");
        reopen();
        frmRooms& rooms = opened();
        if (*c.own) ownStay(rooms, c.own);
        rooms.txtPhone.setText(c.phone);
        rooms.txtRoom.setText(c.room);
        rooms.cmbIDtype.setText(c.idType);
        rooms.txtIDnu.setText(c.idNumber);
        rooms.Show();
        ASSERT_TRUE(ui::input::click(rooms.cmdSave)) << c.name;
        EXPECT_TRUE(prompts().empty()) << c.name << ": " << (prompts().empty() ? "" : prompts().back());
        for (auto [who, expected] : {std::pair{"Ann", &c.ann}, std::pair{"Bea", &c.bea}}) {
            std::string where = std::string("sLast_na = '") + who + "'";
            std::vector<std::string> got;
            for (const char* f : {"szRoom1", "szID_type", "szID_nu", "sPhone_no"})
                got.push_back(field("ZuReserv.mdb", "tblReserv", where, f));
            EXPECT_EQ(got, *expected) << c.name << ": " << who;
        }
    }
}

TEST_F(FolioSave, AFolioIsUpdatedByItsOwnNumberAndAMissingHeaderSavesNothing) {
    run("Ordr.mdb",
        "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Total) VALUES ('120', 'Zu', '101', '9', '9')");
    run("Ordr.mdb",
        "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Total) VALUES ('12', 'Zu', '10', '50', '50')");
    run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('12', '1', 'Soup', '50')");
    run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('120', '1', 'Tea', '9')");
    run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('10', '12')");

    frmRooms& rooms = opened();
    rooms.txtRoom.setText("10");
    rooms.cmbRept.setText("12");
    rooms.cmbRept.setTag("OldNum");
    rooms.Show();
    ASSERT_EQ(rooms.cmbRept.tag(), "DidRecall");
    EXPECT_EQ(rooms.txtTotal.text(), "50.00");
    ASSERT_EQ(rooms.grdOrderItems.rows(), 3);
    // Back from a screen shown over it, the folio is not recalled again.
    rooms.Form_Activate();
    ASSERT_EQ(rooms.grdOrderItems.rows(), 3);
    rooms.grdOrderItems.AddItem("2\tTea\t$8.50\tD");
    rooms.txtTotal.setText("67.00");
    ASSERT_TRUE(ui::input::click(rooms.cmdSave));
    EXPECT_TRUE(prompts().empty());
    // The totals are those of the lines stored, whatever the box was made to read.
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '12'", "SubTotal"), "58.5");
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '12'", "Date"), "1/5/2026");
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '120'", "SubTotal"), "9");
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '120'", "Date"), "(null)");
    EXPECT_EQ(count("Ordr.mdb", "tblDetail", "Invoice = '12'"), 2);
    EXPECT_EQ(field("Ordr.mdb", "tblDetail", "Invoice = '12' AND szOrder = 'Tea'", "Price"), "8.5");
    EXPECT_EQ(count("Ordr.mdb", "tblDetail", "Invoice = '120'"), 1);
    EXPECT_EQ(count("ZuTb.mdb", "tbTable"), 1);

    // Header 12 gone: the recall leaves the grid and the mark, and the save writes nothing.
    run("Ordr.mdb", "DELETE FROM tblZu_Order WHERE Inv = '12'");
    reopen();
    frmRooms& again = opened();
    again.txtRoom.setText("10");
    again.cmbRept.setText("12");
    again.cmbRept.setTag("OldNum");
    again.Show();
    EXPECT_EQ(again.cmbRept.tag(), "OldNum");
    EXPECT_EQ(again.grdOrderItems.rows(), 2);
    again.txtDate.setText("1");
    again.txtRate.setText("10");
    ASSERT_TRUE(ui::input::click(again.cmdAddto));
    ASSERT_TRUE(ui::input::click(again.cmdSave));
    EXPECT_EQ(prompts(), std::vector<std::string>{"This folio was not found in the order book; nothing was saved."});
    EXPECT_TRUE(ui::forms().isLoaded("frmRooms"));
    EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 1);
    EXPECT_EQ(count("Ordr.mdb", "tblDetail", "Invoice = '12'"), 2);
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '120'", "Date"), "(null)");

    // An amount received and a click on it: the number goes and the totals return to "0.00".
    again.txtGet.setText("5");
    ASSERT_TRUE(ui::input::click(again.txtGet));
    EXPECT_EQ(again.cmbRept.text(), "");
    EXPECT_EQ(again.txtTotal.text(), "0.00");
    EXPECT_EQ(again.txtEnding.text(), "0.00");
    EXPECT_EQ(again.txtGet.text(), "");
    EXPECT_EQ(again.cmbRept.tag(), "OldNum");
    ASSERT_TRUE(ui::input::click(again.cmdSave));
    EXPECT_EQ(prompts().size(), 2u);
    EXPECT_EQ(prompts().back(), "This folio was not found in the order book; nothing was saved.");
    EXPECT_EQ(count("Ordr.mdb", "tblDetail"), 3);
    EXPECT_EQ(count("Ordr.mdb", "tblDetail", "Invoice = ''"), 0);
}

TEST_F(FolioSave, AFolioEmptiedOfItsLinesOwesNothing) {
    run("Ordr.mdb",
        "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Tax, Total) VALUES ('7', 'Zu', '10', '50', '5', '55')");
    run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '1', 'Soup', '50')");
    run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('10', '7')");
    frmRooms& rooms = opened();
    rooms.txtRoom.setText("10");
    rooms.cmbRept.setText("7");
    rooms.cmbRept.setTag("OldNum");
    rooms.Show();
    ASSERT_EQ(rooms.grdOrderItems.rows(), 3);
    rooms.grdOrderItems.RemoveItem(2);
    rooms.txtTotal.setText("0");
    ASSERT_TRUE(ui::input::click(rooms.cmdSave));
    EXPECT_TRUE(prompts().empty());
    for (const char* f : {"SubTotal", "Tax", "Total"})
        EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '7'", f), "0") << f;
    EXPECT_EQ(count("Ordr.mdb", "tblDetail"), 0);
}

// Room charges whose taxes round: the tax and total the screen shows before the save are those
// the order book stores, one cent off being the fault.
TEST_F(FolioSave, TheTaxesTheScreenShowsAreThoseTheBookStores) {
    struct Case {
        const char* tax;
        const char* rate;
        const char* nights;
    };
    for (const Case& c : {Case{"0.0825", "99.99", "7"}, Case{"0.1", "33.35", "3"}, Case{"0.07", "0.05", "1"},
                          Case{"0.065", "1234.57", "13"}, Case{"0.125", "10.10", "2"}}) {
        std::string name = std::string(c.rate) + " x " + c.nights + " at " + c.tax;
        run("DOZA98.mdb", std::string("UPDATE tbSet SET Tax = '") + c.tax + "'");
        for (const char* table : {"tblZu_Order", "tblDetail"}) run("Ordr.mdb", std::string("DELETE FROM ") + table);
        run("ZuTb.mdb", "DELETE FROM tbTable");
        reopen();
        frmRooms& rooms = opened();
        rooms.txtRoom.setText("10");
        rooms.Show();
        rooms.txtRate.setText(c.rate);
        rooms.txtDate.setText(c.nights);
        ASSERT_TRUE(ui::input::click(rooms.cmdAddto)) << name;
        std::string tax = rooms.txtDITax1.text(), total = rooms.txtEnding.text();
        ASSERT_TRUE(ui::input::click(rooms.cmdSave)) << name;
        EXPECT_TRUE(prompts().empty()) << name;
        // A new header keeps no amount that is nothing.
        auto stored = [](const char* f) {
            std::string v = field("Ordr.mdb", "tblZu_Order", "Room = '10'", f);
            return core::Money::parse(v == "(null)" ? "0" : v);
        };
        EXPECT_EQ(stored("Tax"), core::Money::parse(tax)) << name;
        EXPECT_EQ(stored("Total"), core::Money::parse(total)) << name;
    }
}

// The second line's charge cannot be stored: the header, the open-folio row, the first line and
// the guest's stay are not stored either, and the screen stays with its lines.
TEST_F(FolioSave, ASaveTheStoresRefuseStoresNothing) {
    run("ZuReserv.mdb", "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1) VALUES ('Ann', '555-1000', '101')");
    frmRooms& rooms = opened();
    ownStay(rooms, "Ann");
    rooms.txtRoom.setText("101");
    rooms.txtIDnu.setText("N9");
    rooms.Show();
    rooms.grdOrderItems.AddItem("1\tRoom Charge 101\t100.00\t");
    rooms.grdOrderItems.AddItem("1\tMinibar\tfree\t");
    rooms.txtTotal.setText("100");
    ASSERT_TRUE(ui::input::click(rooms.cmdSave));
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0].rfind("The folio was not saved: ", 0), 0u) << prompts()[0];
    EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 0);
    EXPECT_EQ(count("Ordr.mdb", "tblDetail"), 0);
    EXPECT_EQ(count("ZuTb.mdb", "tbTable"), 0);
    EXPECT_EQ(field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Ann'", "szID_nu"), "(null)");
    EXPECT_TRUE(ui::forms().isLoaded("frmRooms"));
    EXPECT_TRUE(ui::forms().get<reservations::frmMap>().visible());
    EXPECT_EQ(rooms.grdOrderItems.rows(), 4);
    EXPECT_EQ(rooms.cmbRept.text(), "");
    EXPECT_EQ(rooms.cmbRept.tag(), "");

    // Put right, the same visit saves one header, under a number of its own.
    rooms.grdOrderItems.setTextMatrix(3, 2, "0.00");
    ASSERT_TRUE(ui::input::click(rooms.cmdSave));
    EXPECT_EQ(prompts().size(), 1u);
    EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 1);
    EXPECT_EQ(count("Ordr.mdb", "tblDetail"), 2);
    EXPECT_EQ(count("ZuTb.mdb", "tbTable", "sz_Table = '101'"), 1);
    EXPECT_EQ(field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Ann'", "szID_nu"), "N9");
    EXPECT_FALSE(ui::forms().isLoaded("frmRooms"));
}

// A guest write the store refuses (a street longer than its field) is told after the rollback and
// let go of: the next save writes no stale row inside its unit of work, so it shows no box while it
// holds the stores' write locks, and it stores the stay as the boxes then stand.
TEST_F(FolioSave, ARefusedGuestWriteLeavesNothingForTheNextSave) {
    const std::string tooLong(256, 'x');
    struct Case {
        const char* name;
        std::string street;  // in the box at the second save
        bool stored;
    };
    for (const Case& c :
         {Case{"the street put right", "12 Main St", true}, Case{"the street left as it was", tooLong, false}}) {
        SCOPED_TRACE(c.name);
        run("ZuReserv.mdb", "DELETE FROM tblReserv");
        run("ZuTb.mdb", "DELETE FROM tbTable");
        run("ZuReserv.mdb", "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1) VALUES ('Ann', '555-1000', '101')");
        reopen();
        frmRooms& rooms = opened();
        ownStay(rooms, "Ann");
        rooms.txtRoom.setText("101");
        rooms.txtIDnu.setText("N9");
        rooms.txtAdds.setText(tooLong);
        rooms.Show();
        const std::size_t before = prompts().size();
        ASSERT_TRUE(ui::input::click(rooms.cmdSave));
        ASSERT_EQ(prompts().size(), before + 1);
        EXPECT_EQ(prompts().back().rfind("The folio was not saved: ", 0), 0u) << prompts().back();
        EXPECT_EQ(field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Ann'", "szID_nu"), "(null)");

        rooms.txtAdds.setText(c.street);
        ASSERT_TRUE(ui::input::click(rooms.cmdSave));
        EXPECT_EQ(prompts().size(), before + (c.stored ? 1 : 2));
        if (!c.stored) {
            EXPECT_EQ(prompts().back().rfind("The folio was not saved: ", 0), 0u) << prompts().back();
        }
        EXPECT_EQ(field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Ann'", "szID_nu"), c.stored ? "N9" : "(null)");
        EXPECT_EQ(field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Ann'", "szStreet_ad"),
                  c.stored ? "12 Main St" : "(null)");
        EXPECT_EQ(count("ZuTb.mdb", "tbTable", "sz_Table = '101'"), c.stored ? 1 : 0);
    }
}

// A room screen that shows no room (its guest gone before it filled) stores no folio: the order
// book refuses one, and the clerk is told; the charges stay on the screen.
TEST_F(FolioSave, AScreenWithoutItsRoomStoresNoFolio) {
    const std::string told =
        "This folio has no room, so nothing was stored. Please open the room again on the room map.";
    for (bool viaSave : {true, false}) {
        SCOPED_TRACE(viaSave ? "Chk In/ Update" : "Print to Front");
        reopen();
        frmRooms& rooms = opened();
        rooms.Show();
        rooms.txtRate.setText("100.00");
        rooms.txtDate.setText("1");
        ASSERT_TRUE(ui::input::click(rooms.cmdAddto));
        rooms.txtGet.setText("50.00");
        std::size_t before = prompts().size();
        ASSERT_TRUE(ui::input::click(viaSave ? rooms.cmdSave : rooms.cmdPrintRce));
        ASSERT_EQ(prompts().size(), before + 1);
        EXPECT_EQ(prompts().back(), told);
        EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 0);
        EXPECT_EQ(count("Ordr.mdb", "tblDetail"), 0);
        EXPECT_EQ(count("ZuTb.mdb", "tbTable"), 0);
        EXPECT_TRUE(ui::forms().isLoaded("frmRooms"));
        EXPECT_EQ(rooms.grdOrderItems.rows(), 3);
    }
}

// A stay moved to another room on the room screen goes there only while no other stay holds that
// room for its nights, as a booking would; otherwise nothing of the save is stored.
TEST_F(FolioSave, AChangeOfRoomOntoAnotherStaysNightsStoresNothing) {
    const std::string told = "This room has been booked at another station for these nights. Nothing was stored.";
    run("ZuReserv.mdb",
        "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1, szDate_in, szDate_Out) VALUES ('Ann', "
        "'555-1000', '101', #3/5/2026#, #3/8/2026#)");
    run("ZuReserv.mdb",
        "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1, szDate_in, szDate_Out) VALUES ('Cy', "
        "'555-3000', '103', #3/7/2026#, #3/9/2026#)");
    run("ZuReserv.mdb",
        "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1, szDate_in, szDate_Out) VALUES ('Di', "
        "'555-4000', '104', #3/1/2026#, #3/5/2026#)");
    frmRooms& rooms = opened();
    ownStay(rooms, "Ann");
    rooms.txtRoom.setText("103");
    rooms.txtIDnu.setText("N9");
    rooms.Show();
    rooms.txtRate.setText("100.00");
    rooms.txtDate.setText("1");
    ASSERT_TRUE(ui::input::click(rooms.cmdAddto));
    ASSERT_TRUE(ui::input::click(rooms.cmdSave));
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], told);
    EXPECT_EQ(field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Ann'", "szRoom1"), "101");
    EXPECT_EQ(field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Ann'", "szID_nu"), "(null)");
    EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 0);
    EXPECT_EQ(count("ZuTb.mdb", "tbTable"), 0);
    EXPECT_TRUE(ui::forms().isLoaded("frmRooms"));
    EXPECT_EQ(rooms.txtRoom.text(), "103");

    // Room 104's guest leaves on the day this one arrives: the room is free for these nights.
    rooms.txtRoom.setText("104");
    ASSERT_TRUE(ui::input::click(rooms.cmdSave));
    EXPECT_EQ(prompts().size(), 1u);
    EXPECT_EQ(field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Ann'", "szRoom1"), "104");
    EXPECT_EQ(count("ZuTb.mdb", "tbTable", "sz_Table = '104'"), 1);
    EXPECT_FALSE(ui::forms().isLoaded("frmRooms"));
}

// "Print to Front" stores the folio before it prints, and a room typed on the screen takes the
// stay along with the folio's open row, as the save does: the room the folio went to is the
// stay's, so no one else is booked into it. Refused as the save is where another stay holds the
// room for the stay's nights: told, nothing moved, nothing printed.
TEST_F(FolioSave, PrintToFrontMovesTheStayWithTheFolioOrNeither) {
    for (const char* stay :
         {"('Ann', '555-1000', '101', #3/5/2026#, #3/8/2026#)", "('Cy', '555-3000', '103', #3/7/2026#, #3/9/2026#)",
          "('Di', '555-4000', '104', #3/1/2026#, #3/5/2026#)"})
        run("ZuReserv.mdb",
            std::string("INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1, szDate_in, szDate_Out) VALUES ") + stay);
    auto annsRoom = [] { return field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Ann'", "szRoom1"); };
    auto openIn = [](const char* room) {
        return count("ZuTb.mdb", "tbTable", std::string("sz_Table = '") + room + "'");
    };
    frmRooms& rooms = opened();
    ownStay(rooms, "Ann");
    rooms.txtRoom.setText("101");
    rooms.Show();
    rooms.txtRate.setText("100.00");
    rooms.txtDate.setText("1");
    ASSERT_TRUE(ui::input::click(rooms.cmdAddto));
    ASSERT_TRUE(ui::input::click(rooms.cmdPrintRce));
    ASSERT_EQ(print::journal().documents.size(), 1u);
    ASSERT_EQ(openIn("101"), 1);

    rooms.txtRoom.setText("103");
    ASSERT_TRUE(ui::input::click(rooms.cmdPrintRce));
    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0], reservations::kRoomBookedElsewhere);
    EXPECT_EQ(print::journal().documents.size(), 1u);
    EXPECT_EQ(annsRoom(), "101");
    EXPECT_EQ(openIn("101"), 1);
    EXPECT_EQ(openIn("103"), 0);

    // Room 104's guest leaves on the day this one arrives.
    rooms.txtRoom.setText("104");
    ASSERT_TRUE(ui::input::click(rooms.cmdPrintRce));
    EXPECT_EQ(prompts().size(), 1u);
    EXPECT_EQ(print::journal().documents.size(), 2u);
    EXPECT_EQ(annsRoom(), "104");
    EXPECT_EQ(openIn("101"), 0);
    EXPECT_EQ(openIn("104"), 1);
    // Room 104 is no longer free for Ann's nights; room 101 is.
    const std::string stays = rooms.datVRoom.databaseName();
    auto taken = [&](const char* room) {
        auto t = reservations::roomTakenByAnotherStay(stays, room, {2026, 3, 6}, {2026, 3, 7});
        return t.ok() && *t;
    };
    EXPECT_TRUE(taken("104"));
    EXPECT_FALSE(taken("101"));
}

}  // namespace
}  // namespace pelk::folio
