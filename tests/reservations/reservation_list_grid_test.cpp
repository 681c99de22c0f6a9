// The reservation list's grid books as the reservation form does: a room or dates typed into a row
// are written only where no other stay holds the room for those nights, looked at again with the
// write; the checked-out list holds past stays and books nothing.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "reservations/frmReserv.h"
#include "reservations/records.h"
#include "settings/stores.h"
#include "support/screens.h"

namespace pelk::reservations {
namespace {

const std::string kTold = "This room has been booked at another station for these nights. Nothing was stored.";

// The grid's columns.
constexpr int kDateIn = 1, kDateOut = 2, kLast = 3, kFirst = 4, kRoom = 5;

class ReservationListGrid : public test::ScreenTest {
protected:
    // The map's rooms: 101 to 104, 109 and A12 on the first floor; 603 names a position the 6th
    // floor does not draw.
    ReservationListGrid() {
        int position = 1;
        for (const char* room : {"101", "102", "103", "104", "109", "A12"})
            run(settings::kStationStore, "UPDATE tblRooms SET R1 = '" + std::string(room) + "' WHERE ID1 = '" +
                                             std::to_string(position++) + "'");
        run(settings::kStationStore, "UPDATE tblRooms SET R6 = '603' WHERE ID1 = '3'");
    }
    // Lee in room 101 and Roe in room 102, both for the 10th and 11th of January.
    static void twoStays() {
        run(kReservationStore, "DELETE FROM tblReserv");
        run(kReservationStore,
            "INSERT INTO tblReserv (sLast_na, sFirst_nm, szRoom1, szDate_in, szDate_Out) "
            "VALUES ('Lee', 'Ann', '101', #1/10/2026#, #1/12/2026#)");
        run(kReservationStore,
            "INSERT INTO tblReserv (sLast_na, sFirst_nm, szRoom1, szDate_in, szDate_Out) "
            "VALUES ('Roe', 'Bo', '102', #1/10/2026#, #1/12/2026#)");
    }
    // The list of January's arrivals, in the role given.
    static frmReserv& january(const char* role = "") {
        frmReserv& list = ui::forms().get<frmReserv>();
        list.setTag(role);
        list.Show();
        list.txtFrom.setText("1/1/2026");
        list.txtTo.setText("1/31/2026");
        EXPECT_TRUE(ui::input::click(list.cmdSearch));
        return list;
    }
    // Types each text into its column of the row, cell by cell as a clerk does.
    static void typeInto(ui::DBGrid& g, int row, std::initializer_list<std::pair<int, const char*>> cells) {
        for (auto [col, text] : cells) {
            ASSERT_TRUE(ui::input::select(g, row, col));
            ASSERT_TRUE(ui::input::type(g, text));
        }
    }
    static std::string lee(const char* name) { return field(kReservationStore, "tblReserv", "sLast_na = 'Lee'", name); }
};

// Lee's row is edited and left: a room or nights that meet Roe's stay are refused with the form's
// message, the row staying as typed and nothing stored; Roe then moved away (as another station
// may), leaving the same row stores it. Edits that take no one's room are stored at once, the stay
// never standing in its own way.
TEST_F(ReservationListGrid, ARoomOrNightsTypedOntoAnotherStayAreToldAndNothingIsStored) {
    struct Case {
        const char* what;
        const char* room;
        const char* in;
        const char* out;
        bool refused;
    };
    for (const Case& c : {Case{"into Roe's room for its nights", "102", "1/10/2026", "1/12/2026", true},
                          Case{"into Roe's room for its last night", "102", "1/11/2026", "1/13/2026", true},
                          Case{"into Roe's room after its stay", "102", "1/12/2026", "1/14/2026", false},
                          Case{"a night longer in its own room", "101", "1/10/2026", "1/13/2026", false},
                          Case{"into a free room", "103", "1/10/2026", "1/12/2026", false}}) {
        SCOPED_TRACE(c.what);
        twoStays();
        frmReserv& list = january();
        ui::DBGrid& g = list.DBGrid1;
        ASSERT_EQ(g.textMatrix(0, kLast), "Lee");
        typeInto(g, 0, {{kRoom, c.room}, {kDateIn, c.in}, {kDateOut, c.out}, {kFirst, c.what}});
        std::size_t before = prompts().size();
        ASSERT_TRUE(ui::input::select(g, 1, kLast));
        if (c.refused) {
            ASSERT_EQ(prompts().size(), before + 1);
            EXPECT_EQ(prompts().back(), kTold);
            EXPECT_EQ(host().messageBoxes().back().icon(), ui::MsgBoxIcon::Exclamation);
            EXPECT_EQ(lee("szRoom1"), "101");
            EXPECT_EQ(lee("sFirst_nm"), "Ann") << "nothing of the row is stored";
            EXPECT_EQ(g.row(), 0) << "the row stays for correction";
            EXPECT_EQ(g.textMatrix(0, kRoom), c.room);
            EXPECT_EQ(g.textMatrix(0, kFirst), c.what);
            // Another station moves Roe to another room: the same row then stores.
            run(kReservationStore, "UPDATE tblReserv SET szRoom1 = '109' WHERE sLast_na = 'Roe'");
            ASSERT_TRUE(ui::input::select(g, 1, kLast));
            EXPECT_EQ(prompts().size(), before + 1);
        } else {
            EXPECT_EQ(prompts().size(), before) << (prompts().empty() ? "" : prompts().back());
        }
        EXPECT_EQ(g.row(), 1);
        EXPECT_EQ(lee("szRoom1"), c.room);
        EXPECT_EQ(lee("sFirst_nm"), c.what);
        EXPECT_EQ(count(kReservationStore, "tblReserv"), 2);
        ui::Unload<frmReserv>();
    }
}

// A new row typed at the foot of the grid books its room: one meeting a stay another station
// stored after the list was read is refused as the form's Save is, and stays as typed; in a free
// room it is stored. A row without both dates takes no room, as on the map. Two stays an earlier
// version stored in one room are no booking when a name is corrected.
TEST_F(ReservationListGrid, ANewRowIsStoredOnlyWhereItsRoomIsFree) {
    twoStays();
    frmReserv& list = january();
    ui::DBGrid& g = list.DBGrid1;
    ASSERT_EQ(g.rows(), 3);
    // Read; then another station books room 103 for the 11th.
    run(kReservationStore,
        "INSERT INTO tblReserv (sLast_na, szRoom1, szDate_in, szDate_Out) VALUES ('Kim', '103', #1/9/2026#, "
        "#1/12/2026#)");
    typeInto(g, 2, {{kDateIn, "1/11/2026"}, {kDateOut, "1/13/2026"}, {kLast, "Park"}, {kRoom, "103"}});
    std::size_t before = prompts().size();
    EXPECT_FALSE(g.userNewRow());
    ASSERT_EQ(prompts().size(), before + 1);
    EXPECT_EQ(prompts().back(), kTold);
    EXPECT_EQ(count(kReservationStore, "tblReserv", "sLast_na = 'Park'"), 0);
    EXPECT_EQ(g.textMatrix(2, kLast), "Park");
    // Corrected to a free room, Enter stores it.
    typeInto(g, 2, {{kRoom, "104"}});
    ASSERT_TRUE(ui::input::type(g, "\r"));
    EXPECT_EQ(prompts().size(), before + 1);
    EXPECT_EQ(field(kReservationStore, "tblReserv", "sLast_na = 'Park'", "szRoom1"), "104");

    // No departure: on no one's way.
    typeInto(g, g.rows() - 1, {{kDateIn, "1/10/2026"}, {kLast, "Day"}, {kRoom, "101"}});
    EXPECT_TRUE(g.userNewRow());
    EXPECT_EQ(count(kReservationStore, "tblReserv", "sLast_na = 'Day'"), 1);

    run(kReservationStore, "UPDATE tblReserv SET szRoom1 = '101' WHERE sLast_na = 'Roe'");
    ASSERT_TRUE(ui::input::click(list.cmdSearch));
    typeInto(g, 1, {{kFirst, "Bob"}});
    ASSERT_TRUE(ui::input::select(g, 0, kLast));
    EXPECT_EQ(prompts().size(), before + 1) << prompts().back();
    EXPECT_EQ(field(kReservationStore, "tblReserv", "sLast_na = 'Roe'", "sFirst_nm"), "Bob");
}

// A refused row is not written as the list is searched again or closed: the search keeps the list
// as it was, the row as typed, with no second message; closing the screen drops the row's edits.
TEST_F(ReservationListGrid, ARefusedRowIsNotWrittenBySearchOrClose) {
    twoStays();
    frmReserv& list = january();
    ui::DBGrid& g = list.DBGrid1;
    typeInto(g, 0, {{kRoom, "102"}});
    std::size_t before = prompts().size();
    ASSERT_TRUE(ui::input::click(list.cmdSearch));
    ASSERT_EQ(prompts().size(), before + 1);
    EXPECT_EQ(prompts().back(), kTold);
    EXPECT_EQ(g.textMatrix(0, kRoom), "102");
    // The Close unloads the list, so its reference dies with it: the registry is asked.
    ASSERT_TRUE(ui::input::click(list.cmdClose));
    EXPECT_EQ(prompts().back(), kTold);
    EXPECT_FALSE(ui::forms().isLoaded<frmReserv>());
    EXPECT_EQ(lee("szRoom1"), "101");
}

// Another station holds the reservations (on its own connection, as another program has it) and
// books room 103 while the clerk leaves a row moving Lee there: the grid's write waits for that
// station's lock instead of going around it, and is told when it cannot have it; once that station
// has stored its booking, the same row is refused by what it stored.
TEST_F(ReservationListGrid, TheRowsWriteWaitsForAnotherStationsLockAndSeesItsBooking) {
    twoStays();
    frmReserv& list = january();
    ui::DBGrid& g = list.DBGrid1;
    typeInto(g, 0, {{kRoom, "103"}});
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(os::mapPath(os::programPath(kReservationStore)).string().c_str(), &other), SQLITE_OK);
    struct Restore {
        sqlite3* other;
        ~Restore() {
            sqlite3_close(other);
            db::setBusyTimeout(db::kDefaultBusyTimeoutMs);
        }
    } restore{other};
    auto exec = [&](const char* sql) { return sqlite3_exec(other, sql, nullptr, nullptr, nullptr); };
    ASSERT_EQ(exec("BEGIN IMMEDIATE"), SQLITE_OK);
    ASSERT_EQ(exec("INSERT INTO tblReserv (sLast_na, szRoom1, szDate_in, szDate_Out) "
                   "SELECT 'Kim', '103', szDate_in, szDate_Out FROM tblReserv WHERE sLast_na = 'Lee'"),
              SQLITE_OK);
    db::setBusyTimeout(200);
    std::size_t before = prompts().size();
    ASSERT_TRUE(ui::input::select(g, 1, kLast));
    ASSERT_EQ(prompts().size(), before + 1);
    EXPECT_EQ(prompts().back().rfind("Error #: ", 0), 0u) << prompts().back();
    EXPECT_EQ(g.row(), 0);
    EXPECT_EQ(g.textMatrix(0, kRoom), "103");
    EXPECT_EQ(lee("szRoom1"), "101");

    ASSERT_EQ(exec("COMMIT"), SQLITE_OK);
    ASSERT_TRUE(ui::input::select(g, 1, kLast));
    ASSERT_EQ(prompts().size(), before + 2);
    EXPECT_EQ(prompts().back(), kTold);
    EXPECT_EQ(g.row(), 0);
    EXPECT_EQ(lee("szRoom1"), "101");
    EXPECT_EQ(count(kReservationStore, "tblReserv", "szRoom1 = '103'"), 1);
}

// The checked-out list holds stays that are over: a room typed there is stored as it stands.
TEST_F(ReservationListGrid, TheCheckedOutListBooksNothing) {
    run(kCheckedOutStore,
        "INSERT INTO tblReserv (sLast_na, szRoom1, szDate_in, szDate_Out) VALUES ('Lee', '101', #1/10/2026#, "
        "#1/12/2026#)");
    run(kCheckedOutStore,
        "INSERT INTO tblReserv (sLast_na, szRoom1, szDate_in, szDate_Out) VALUES ('Roe', '102', #1/10/2026#, "
        "#1/12/2026#)");
    frmReserv& list = january("Check Out");
    ui::DBGrid& g = list.DBGrid1;
    ASSERT_EQ(g.textMatrix(0, kLast), "Lee");
    typeInto(g, 0, {{kRoom, "102"}});
    ASSERT_TRUE(ui::input::select(g, 1, kLast));
    EXPECT_TRUE(prompts().empty()) << prompts().back();
    EXPECT_EQ(field(kCheckedOutStore, "tblReserv", "sLast_na = 'Lee'", "szRoom1"), "102");
}

// The room cell takes a room of the map only, the blanks around it trimmed and spelt as the map
// spells it; any other text is told naming the cell, nothing of the row stored and the row kept
// as typed for correction. A room so read still books as any other.
TEST_F(ReservationListGrid, TheRoomCellTakesARoomOfTheMapOnly) {
    struct Case {
        const char* typed;
        const char* stored;  // nullptr: refused as no room of the map
        const char* told = nullptr;
    };
    for (const Case& c :
         {Case{"104 ", "104"}, Case{" 104", "104"}, Case{"a12", "A12"}, Case{"0104", nullptr}, Case{"104.0", nullptr},
          Case{"1O4", nullptr}, Case{"603", nullptr}, Case{"102 ", nullptr, kTold.c_str()}}) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        twoStays();
        frmReserv& list = january();
        ui::DBGrid& g = list.DBGrid1;
        typeInto(g, 0, {{kRoom, c.typed}, {kFirst, "Amy"}});
        std::size_t before = prompts().size();
        ASSERT_TRUE(ui::input::select(g, 1, kLast));
        if (c.stored) {
            EXPECT_EQ(prompts().size(), before) << prompts().back();
            EXPECT_EQ(lee("szRoom1"), c.stored);
            EXPECT_EQ(lee("sFirst_nm"), "Amy");
        } else {
            ASSERT_EQ(prompts().size(), before + 1);
            std::string told = c.told ? c.told
                                      : "The Room \"" + std::string(c.typed) +
                                            "\" is no room of the room map. Please type it again; the row was not "
                                            "stored.";
            EXPECT_EQ(prompts().back(), told);
            EXPECT_EQ(lee("szRoom1"), "101");
            EXPECT_EQ(lee("sFirst_nm"), "Ann");
            EXPECT_EQ(g.row(), 0);
            EXPECT_EQ(g.textMatrix(0, kFirst), "Amy");
        }
        ui::Unload<frmReserv>();
    }
}

}  // namespace
}  // namespace pelk::reservations
