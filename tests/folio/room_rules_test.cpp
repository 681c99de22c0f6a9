// Whose folio a room holds: Ng leaves room 105 and is not checked out yet, Lee is the next guest
// booked into 105, Kim is in 104. The order book judges from the open-folio rows as
// stored when it writes, so a folio another station stores after the screen read still counts.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "folio/frmRooms.h"
#include "folio/order_book.h"
#include "folio/stores.h"
#include "payment/frmTender.h"
#include "platform/db/db.h"
#include "platform/db/unit_of_work.h"
#include "platform/os/paths.h"
#include "platform/ui/registry.h"
#include "recalled_from_map.h"
#include "reservations/frmMap.h"
#include "support/screens.h"

namespace pelk::folio {
namespace {

const char* const kNgHolds105 =
    "Room 105 still holds folio 9 of Su Ng, who has not been checked out. Please check Su Ng out first. Nothing was "
    "stored.";

class RoomRules : public test::ScreenTest {
protected:
    RoomRules() {
        run("DOZA98.mdb", "UPDATE tbSet SET Tax = '0'");
        run("ZuReserv.mdb",
            "INSERT INTO tblReserv (sLast_na, sFirst_nm, sPhone_no, szRoom1, szDate_in, szDate_Out, szRate_curr, "
            "szID_type, szID_nu) VALUES ('Ng', 'Su', '555-3000', '105', #3/5/2026#, #3/9/2026#, '55', 'Passport', "
            "'N1')");
        run("ZuReserv.mdb",
            "INSERT INTO tblReserv (sLast_na, sFirst_nm, sPhone_no, szRoom1, szDate_in, szDate_Out, szRate_curr) "
            "VALUES ('Lee', 'Bo', '555-2000', '105', #3/11/2026#, #3/13/2026#, '120')");
        run("ZuReserv.mdb",
            "INSERT INTO tblReserv (sLast_na, sFirst_nm, sPhone_no, szRoom1, szDate_in, szDate_Out, szRate_curr, "
            "szID_type, szID_nu) VALUES ('Kim', 'Jo', '555-4000', '104', #3/9/2026#, #3/11/2026#, '90', 'Passport', "
            "'K1')");
        run("Ordr.mdb",
            "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Total) VALUES ('9', 'Zu', '105', '220', '220')");
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('9', '4', 'Room Charge', '220')");
        run("Ordr.mdb",
            "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Total) VALUES ('7', 'Zu', '104', '180', '180')");
        run("Ordr.mdb", "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('7', '2', 'Room Charge', '180')");
    }
    static std::string path(std::string_view file) { return os::programPath(file); }
    static OrderBook book() { return OrderBook(path("Ordr.mdb"), path("ZuTb.mdb"), path("ZuReserv.mdb")); }
    static db::Bookmark stayOf(const std::string& lastName) {
        auto stays = db::Database::open(os::programPath("ZuReserv.mdb"))
                         ->openRecordset("SELECT * FROM tblReserv WHERE sLast_na = '" + lastName + "'");
        EXPECT_TRUE(stays && !stays->eof()) << lastName;
        return stays && !stays->eof() ? *stays->bookmark() : 0;
    }
    // An open-folio row; `stay` empty for a row that names none, as an earlier build stored it.
    static void openRow(const std::string& room, const std::string& number, const std::string& stay) {
        std::string named = stay.empty() ? "Null" : std::to_string(stayOf(stay));
        run("ZuTb.mdb",
            "INSERT INTO tbTable (sz_Table, sz_Chk, sz_Stay) VALUES ('" + room + "', '" + number + "', " + named + ")");
    }
    // The room screen of that guest's stay and room, as the map opens it.
    static frmRooms& screenOf(const std::string& lastName, const std::string& room, const std::string& folio) {
        frmRooms& rooms = folio.empty() ? ui::forms().get<frmRooms>() : recalledFromMap(room, folio);
        if (folio.empty()) {
            ui::forms().get<reservations::frmMap>().Show();
            rooms.txtRoom.setText(room);
            rooms.Show();
        }
        rooms.keepOwnStay(stayOf(lastName));
        rooms.txtWaiter.setText("3333");
        rooms.txtRate.setText("120.00");
        rooms.txtDate.setText("2");
        return rooms;
    }
    static std::vector<std::string> openRows() {
        std::vector<std::string> rows;
        auto rs = db::Database::open(os::programPath("ZuTb.mdb"))
                      ->openRecordset("SELECT * FROM tbTable ORDER BY sz_Table ASC");
        for (; rs && !rs->eof(); (void)rs->MoveNext())
            rows.push_back(rs->field("sz_Table")->toText() + "/" + rs->field("sz_Chk")->toText());
        return rows;
    }
};

TEST_F(RoomRules, ARoomsOpenFolioIsAnotherGuestsByItsStayOrElseByWhoWasInTheRoomFirst) {
    struct Case {
        const char* name;
        const char* rowRoom;
        const char* rowStay;  // the stay the row names; "" for none
        const char* room;     // asked about
        const char* number;   // the folio asking; "" for a folio without a header
        const char* asking;   // the stay asking; "" for a screen handed none
        bool ngCheckedIn;
        // The guest named as holding it; nullptr when the room is free for the asking folio.
        const char* holder;
    };
    for (const Case& c : {
             Case{"the arriving guest, the row naming the departing one", "105", "Ng", "105", "", "Lee", true, "Su Ng"},
             Case{"the departing guest's own screen", "105", "Ng", "105", "", "Ng", true, nullptr},
             Case{"the folio the row leads to", "105", "Ng", "105", "9", "Lee", true, nullptr},
             Case{"another folio moved onto the room", "105", "Ng", "105", "7", "Kim", true, "Su Ng"},
             Case{"the arriving guest, a row of an earlier build", "105", "", "105", "", "Lee", true, "Su Ng"},
             Case{"the departing guest, a row of an earlier build", "105", "", "105", "", "Ng", true, nullptr},
             Case{"another folio moved onto a row of an earlier build", "105", "", "105", "7", "Kim", true, "Su Ng"},
             Case{"a row of another room whose name begins alike", "1050", "Ng", "105", "", "Lee", true, nullptr},
             Case{"a screen handed no stay joins the room's folio", "105", "Ng", "105", "", "", true, nullptr},
             Case{"a row of an earlier build, the departing guest never checked in", "105", "", "105", "", "Lee", false,
                  nullptr},
         }) {
        SCOPED_TRACE(c.name);
        run("ZuTb.mdb", "DELETE FROM tbTable");
        run("ZuReserv.mdb", std::string("UPDATE tblReserv SET szID_nu = ") + (c.ngCheckedIn ? "'N1'" : "Null") +
                                ", szID_type = " + (c.ngCheckedIn ? "'Passport'" : "Null") + " WHERE sLast_na = 'Ng'");
        openRow(c.rowRoom, "9", c.rowStay);
        std::optional<db::Bookmark> asking;
        if (*c.asking) asking = stayOf(c.asking);
        auto held = book().heldByAnother(c.room, c.number, asking);
        ASSERT_TRUE(held.ok()) << held.error().message();
        if (!c.holder) {
            EXPECT_FALSE(held->has_value());
            continue;
        }
        ASSERT_TRUE(held->has_value());
        EXPECT_EQ((*held)->room, c.room);
        EXPECT_EQ((*held)->number, "9");
        EXPECT_EQ((*held)->guest, c.holder);
    }
}

TEST_F(RoomRules, ACheckOutClosesItsOwnFolioWhateverRoomIsTyped) {
    struct Case {
        const char* name;
        const char* number;
        const char* room;
        const char* stay;
        std::vector<std::string> left;
    };
    for (const Case& c : {
             Case{"the room typed holds another guest's folio", "7", "105", "Kim", {"105/9"}},
             Case{"the folio's own room", "7", "104", "Kim", {"105/9"}},
             Case{"a folio without a header, the room another guest's", "", "105", "Lee", {"104/7", "105/9"}},
             Case{"a folio without a header, the room its stay's own", "", "105", "Ng", {"104/7"}},
         }) {
        SCOPED_TRACE(c.name);
        run("ZuTb.mdb", "DELETE FROM tbTable");
        openRow("104", "7", "Kim");
        openRow("105", "9", "Ng");
        db::UnitOfWork work;
        ASSERT_TRUE(work.begin({path("ZuTb.mdb")}));
        ASSERT_TRUE(book().closeOwnOpenFolio(c.number, c.room, stayOf(c.stay)));
        ASSERT_TRUE(work.commit());
        EXPECT_EQ(openRows(), c.left);
    }
}

// A card taken on the arriving guest's new folio after another station opened the departing
// guest's folio in the room: no header is made for it, nothing is written down, and the card is
// not sent.
TEST_F(RoomRules, ACardOnANewFolioInAnotherGuestsRoomIsNotSent) {
    run("ZuTb.mdb", "DELETE FROM tbTable");
    frmRooms& rooms = screenOf("Lee", "105", "");
    rooms.cmdAddto_Click();
    rooms.cmdTenerRec.userClick();
    payment::frmTender& tender = ui::forms().get<payment::frmTender>();
    openRow("105", "9", "Ng");
    std::size_t before = prompts().size();
    tender.cmdPurchase.userClick();
    tender.txtCardType.setText("VISA");
    tender.txtCardNu.setText("4242424242424242");
    tender.txtExp.setText("1230");
    tender.txtEnding.setText("240.00");
    tender.txtGet.setText("240.00");
    tender.cmdNext.userClick();
    std::vector<std::string> told = prompts();
    ASSERT_EQ(told.size(), before + 1);
    EXPECT_EQ(told.back(),
              "Room 105 still holds folio 9 of Su Ng, who has not been checked out. Please check Su Ng out first. The "
              "card was not charged.");
    EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 2);
    EXPECT_EQ(count("Ordr.mdb", std::string(kPendingCardTable)), 0);
    EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '9'", "szCard_amt"), "(null)");
    EXPECT_EQ(openRows(), std::vector<std::string>{"105/9"});
}

// Check Out after the room box was changed to Ng's room: the guest leaves through no other guest's
// folio, and nothing moves or closes.
TEST_F(RoomRules, ACheckOutOntoAnotherGuestsRoomIsRefused) {
    struct Case {
        const char* name;
        const char* folio;  // the folio the screen recalls; "" for one never saved
    };
    for (const Case& c : {Case{"a saved folio with something due", "7"}, Case{"a folio never saved", ""}}) {
        SCOPED_TRACE(c.name);
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        run("ZuTb.mdb", "DELETE FROM tbTable");
        if (*c.folio) openRow("104", "7", "Kim");
        openRow("105", "9", "Ng");
        std::size_t before = prompts().size();
        frmRooms& rooms = screenOf("Kim", "104", c.folio);
        rooms.txtRoom.setText("105");
        rooms.cmdPost_Click();
        std::vector<std::string> told = prompts();
        ASSERT_EQ(told.size(), before + 1);
        EXPECT_EQ(told.back(),
                  "Room 105 still holds folio 9 of Su Ng, who has not been checked out. Please check Su Ng out first. "
                  "The guest was not checked out.");
        EXPECT_TRUE(ui::forms().isLoaded("frmRooms"));
        EXPECT_FALSE(ui::forms().isLoaded("frmFrontDeskMsg"));
        EXPECT_EQ(count("ZuChkO.mdb", "tblReserv"), 0);
        EXPECT_EQ(field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Kim'", "szRoom1"), "104");
        std::vector<std::string> left{"105/9"};
        if (*c.folio) left.insert(left.begin(), "104/7");
        EXPECT_EQ(openRows(), left);
        EXPECT_EQ(count("Ordr.mdb", "tblDetail", "Invoice = '9'"), 1);
    }
}

// A folio's open-folio row names the stay it is the folio of: a new folio's row, and a row of an
// earlier build that its folio takes along to another room.
TEST_F(RoomRules, AFoliosOpenRowNamesItsStay) {
    struct Case {
        const char* name;
        const char* folio;  // "" for a new folio
        const char* room;   // the room the screen opens on
    };
    for (const Case& c :
         {Case{"a new folio", "", "106"}, Case{"a folio moved from a row naming no stay", "7", "104"}}) {
        SCOPED_TRACE(c.name);
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        run("ZuTb.mdb", "DELETE FROM tbTable");
        openRow("104", "7", "");
        frmRooms& rooms = screenOf("Kim", c.room, c.folio);
        rooms.cmdAddto_Click();
        rooms.txtRoom.setText("106");
        rooms.cmdSave_Click();
        EXPECT_TRUE(prompts().empty());
        EXPECT_EQ(field("ZuTb.mdb", "tbTable", "sz_Table = '106'", "sz_Stay"), std::to_string(stayOf("Kim")));
    }
}

// Another station stores the departing guest's folio after this screen read the room: the
// arriving guest's new folio does not join it, and a move onto the room is refused.
TEST_F(RoomRules, AFolioStoredElsewhereAfterTheScreenReadHoldsTheRoom) {
    struct Case {
        const char* name;
        const char* guest;
        const char* room;
        const char* folio;  // the folio the screen recalls; "" for a new one
        const char* typed;  // the room typed before the save; "" for none
    };
    for (const Case& c : {
             Case{"the arriving guest's new folio", "Lee", "105", "", ""},
             Case{"a folio moved onto the room", "Kim", "104", "7", "105"},
         }) {
        SCOPED_TRACE(c.name);
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        run("ZuTb.mdb", "DELETE FROM tbTable");
        openRow("104", "7", "Kim");
        std::size_t before = prompts().size();
        frmRooms& rooms = screenOf(c.guest, c.room, c.folio);
        rooms.cmdAddto_Click();
        if (*c.typed) rooms.txtRoom.setText(c.typed);

        // The other station: Ng's folio 9 opened in 105, for Ng's stay.
        openRow("105", "9", "Ng");

        rooms.cmdSave_Click();
        std::vector<std::string> told = prompts();
        ASSERT_EQ(told.size(), before + 1);
        EXPECT_EQ(told.back(), kNgHolds105);
        EXPECT_TRUE(ui::forms().isLoaded("frmRooms"));
        EXPECT_EQ(count("Ordr.mdb", "tblDetail", "Invoice = '9'"), 1);
        EXPECT_EQ(field("Ordr.mdb", "tblZu_Order", "Inv = '9'", "Total"), "220");
        EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 2);
        EXPECT_EQ(count("Ordr.mdb", "tblDetail", "Invoice = '7'"), 1);
        EXPECT_EQ(openRows(), (std::vector<std::string>{"104/7", "105/9"}));
        EXPECT_EQ(field("ZuReserv.mdb", "tblReserv", "sLast_na = 'Kim'", "szRoom1"), "104");
    }
}

}  // namespace
}  // namespace pelk::folio
