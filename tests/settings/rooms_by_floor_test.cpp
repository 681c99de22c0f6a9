// frmSetRooms where a road cannot show it: a column narrower than a typed name, a row gone while
// its floor was shown, and the room table of a station that shares its data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "settings/frmSetRooms.h"
#include "settings/stores.h"
#include "support/screens.h"

namespace pelk::settings {
namespace {

// Each test drives frmSetRooms through the ScreenTest's forms and input, then checks the outcome
// by reading the store files directly rather than through the form.
class RoomsByFloor : public test::ScreenTest {
protected:
    // Opens the store afresh for each statement and fails the test at once if the open or the SQL
    // fails, so a broken setup is not mistaken for screen behaviour.
    static void run(const std::string& store, const std::string& sql) {
        auto db = db::Database::open(store);
        ASSERT_TRUE(db.ok()) << db.error().message();
        auto done = db->execute(sql);
        ASSERT_TRUE(done.ok()) << done.error().message();
    }
    // Reads one column of the tblRooms row whose text ID1 equals the position; a failed query or a
    // missing row gives "(no row)", which lets a test show that no row was added back.
    static std::string name(const std::string& store, int position, const char* column) {
        auto db = db::Database::open(store);
        auto rs = db->openRecordset("SELECT * FROM tblRooms WHERE ID1 = '" + std::to_string(position) + "'");
        if (!rs.ok() || rs->eof()) return "(no row)";
        return rs->field(column)->toText();
    }
    static std::string station() { return os::programPath(kStationStore); }
    frmSetRooms& rooms() { return ui::forms().get<frmSetRooms>(); }
    void click(ui::Control& c) { ASSERT_TRUE(ui::input::click(c)) << c.path(); }
};

TEST_F(RoomsByFloor, ANameTheColumnCannotHoldIsRefusedWithAMessageAndTheOthersAreSaved) {
    // An older store whose room names hold ten characters.
    run(station(), "DROP TABLE tblRooms");
    // With ten-character columns, "Garden Suite 3" (14 characters) and "Lake View 9" (11) do not
    // fit, while "Room 4" (6) does.
    run(station(),
        "CREATE TABLE tblRooms (ID1 TEXT(5), R1 TEXT(10), R2 TEXT(10), R3 TEXT(10), R4 TEXT(10), R5 TEXT(10), "
        "R6 TEXT(10), R7 TEXT(10))");
    // Every position gets a row, so each save below updates an existing row.
    for (int i = 1; i <= kRoomPositions; ++i)
        run(station(),
            "INSERT INTO tblRooms (ID1, R1) VALUES ('" + std::to_string(i) + "', 'Old " + std::to_string(i) + "')");

    rooms().Show();
    click(rooms().cmdRoomA);
    rooms().txtTable(3).setText("Garden Suite 3");
    rooms().txtTable(4).setText("Room 4");
    rooms().txtTable(9).setText("Lake View 9");
    // Moving to floor B saves floor A's boxes first: the names that are too long are skipped and
    // reported together in one message, and the rest are written.
    click(rooms().cmdRoomB);

    EXPECT_EQ(prompts(), std::vector<std::string>{"A room name holds at most 10 characters. These positions keep "
                                                  "their old names: 3, 9."});
    EXPECT_EQ(name(station(), 3, "R1"), "Old 3");
    EXPECT_EQ(name(station(), 9, "R1"), "Old 9");
    EXPECT_EQ(name(station(), 4, "R1"), "Room 4");
    // The refused names do not stop the switch to floor B.
    EXPECT_EQ(rooms().tag(), "RoomB");

    // Back to the floor: the old names show, and a save of unchanged boxes says nothing.
    click(rooms().cmdRoomA);
    EXPECT_EQ(rooms().txtTable(3).text(), "Old 3");
    // A second click on the floor already shown saves its unchanged boxes, and the count staying
    // at one shows that this save raised no message.
    click(rooms().cmdRoomA);
    EXPECT_EQ(prompts().size(), 1u);
}

TEST_F(RoomsByFloor, ARowGoneWhileItsFloorWasShownIsToldAndNoRowIsAdded) {
    // Floor C shows column R3, so position 10's box holds this value once cmdRoomC is clicked.
    run(station(), "UPDATE tblRooms SET R3 = 'C10' WHERE ID1 = '10'");
    rooms().Show();
    click(rooms().cmdRoomC);
    ASSERT_EQ(rooms().txtTable(10).text(), "C10");
    rooms().txtTable(10).setText("C10 renamed");
    rooms().txtTable(11).setText("C11");
    // Another station removes the row meanwhile.
    run(station(), "DELETE FROM tblRooms WHERE ID1 = '10'");
    // Closing saves the shown floor: the update of position 10 finds no row, position 11 is still
    // written, and the form unloads anyway.
    click(rooms().cmdClose);

    ASSERT_EQ(prompts().size(), 1u);
    EXPECT_EQ(prompts()[0],
              "The room names of these positions could not be saved and keep their old names: 10. Position 10 is no "
              "longer in tblRooms.");
    EXPECT_EQ(name(station(), 11, "R3"), "C11");
    // The position that failed is only reported; the save does not insert a row for it.
    EXPECT_EQ(name(station(), 10, "R3"), "(no row)");
    EXPECT_FALSE(ui::forms().isLoaded<frmSetRooms>());
}

TEST_F(RoomsByFloor, ASharingStationNamesTheServersRoomsAndKeepsItsOwnFlags) {
    // Joining SetP '\\SRV\' and SetO 'Data\' with the store's file name gives exactly this path.
    const std::string server = "\\\\SRV\\Data\\DOZA98.mdb";
    ASSERT_TRUE(db::ensureStore(server, stationStore()).ok());
    run(server, "UPDATE tblRooms SET R1 = 'Srv 1' WHERE ID1 = '1'");
    run(os::programPath(kMenuStore), "UPDATE tbSetInfor SET szRA = True");
    // The station shares the server's data, as its Network screen stored it.
    run(station(), "UPDATE tbSet SET SetC = 'File Sharing', SetP = '\\\\SRV\\', SetO = 'Data\\'");

    rooms().Show();
    // With File Sharing set, the room names come from the server store, while datPritOut stays on
    // the local menu store.
    EXPECT_EQ(rooms().datRoom.databaseName(), server);
    EXPECT_EQ(rooms().datPritOut.databaseName(), os::programPath(kMenuStore));
    // szRA set to True in the menu store shows as the caption "Disable".
    EXPECT_EQ(rooms().chkRA.caption(), "Disable");
    click(rooms().cmdRoomA);
    EXPECT_EQ(rooms().txtTable(1).text(), "Srv 1");
    rooms().txtTable(2).setText("Srv 2");
    click(rooms().cmdClose);

    EXPECT_EQ(name(server, 2, "R1"), "Srv 2");
    // The edit goes only to the server, so the station's own row keeps its empty name.
    EXPECT_EQ(name(station(), 2, "R1"), "");
    EXPECT_TRUE(prompts().empty());
}

}  // namespace
}  // namespace pelk::settings
