// The room map's colours: each room by its stays for the map's mode and dates, over small
// fixtures; and the rule by which a stay collides with the one being booked.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "folio/folio.h"
#include "platform/core/datetime.h"
#include "platform/db/db.h"
#include "platform/db/probe.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "platform/ui/runtime.h"
#include "reservations/frmMap.h"
#include "reservations/handoffs.h"
#include "reservations/reservations.h"
#include "reservations/rooms.h"
#include "settings/stores.h"
#include "support/damaged_store.h"
#include "support/screens.h"

namespace pelk::reservations {
namespace {

core::Date day(int year, int month, int d) { return core::Date{year, month, d}; }

TEST(StaysCollide, TheMapsTestsAndAnyOverlap) {
    struct Case {
        core::Date in, out, chosenIn, chosenOut;
        bool collides;
    };
    for (const Case& c : {
             // The chosen departure falls into the stay; the stay lies within the chosen one.
             Case{day(2026, 3, 5), day(2026, 3, 9), day(2026, 3, 3), day(2026, 3, 7), true},
             Case{day(2026, 3, 5), day(2026, 3, 7), day(2026, 3, 3), day(2026, 3, 10), true},
             Case{day(2026, 3, 1), day(2026, 3, 5), day(2026, 3, 10), day(2026, 3, 12), false},
             // A stay that leaves on the chosen arrival does not collide; one from another month
             // that leaves on it does, as the map's tests count equal days.
             Case{day(2026, 3, 1), day(2026, 3, 3), day(2026, 3, 3), day(2026, 3, 5), false},
             Case{day(2026, 2, 25), day(2026, 3, 3), day(2026, 3, 3), day(2026, 3, 5), true},
             // A stay spanning the chosen one across months.
             Case{day(2026, 1, 20), day(2026, 3, 20), day(2026, 2, 1), day(2026, 2, 5), true},
             Case{day(2026, 1, 2), day(2026, 3, 20), day(2026, 2, 1), day(2026, 2, 5), true},
             // Across the turn of the year.
             Case{day(2026, 12, 28), day(2027, 1, 3), day(2026, 12, 30), day(2026, 12, 31), true},
             Case{day(2026, 12, 28), day(2027, 1, 3), day(2027, 1, 2), day(2027, 1, 4), true},
             Case{day(2026, 12, 28), day(2027, 1, 3), day(2027, 1, 3), day(2027, 1, 6), true},
             // The departure test reads a stay of a later month by its arrival day alone.
             Case{day(2026, 4, 1), day(2026, 4, 3), day(2026, 3, 3), day(2026, 3, 7), true},
             Case{day(2026, 4, 8), day(2026, 4, 10), day(2026, 3, 3), day(2026, 3, 7), false},
             // The chosen arrival inside a stay of one month; a stay wholly before or after.
             Case{day(2026, 4, 10), day(2026, 4, 20), day(2026, 4, 12), day(2026, 5, 2), true},
             Case{day(2026, 4, 10), day(2026, 4, 20), day(2026, 4, 20), day(2026, 4, 22), false},
             Case{day(2026, 4, 10), day(2026, 4, 20), day(2026, 4, 1), day(2026, 4, 10), false},
         }) {
        EXPECT_EQ(staysCollide({c.in, c.out}, c.chosenIn, c.chosenOut), c.collides)
            << core::shortDate(c.in) << "-" << core::shortDate(c.out) << " against " << core::shortDate(c.chosenIn)
            << "-" << core::shortDate(c.chosenOut);
    }
    // A stay without both dates collides with nothing.
    EXPECT_FALSE(staysCollide({std::nullopt, day(2026, 3, 9)}, day(2026, 3, 3), day(2026, 3, 7)));
    EXPECT_FALSE(staysCollide({day(2026, 3, 5), std::nullopt}, day(2026, 3, 3), day(2026, 3, 7)));
}

TEST(Rooms, AreMatchedWholeWithoutRegardToCase) {
    EXPECT_TRUE(sameRoom("12A", "12a"));
    EXPECT_FALSE(sameRoom("10", "105"));
    EXPECT_FALSE(sameRoom("10", "10 "));
    EXPECT_EQ(roomCriterion("szRoom1", "O'Hara"), "[szRoom1] = 'O''Hara'");
}

class RoomMap : public test::ScreenTest {
protected:
    static void room(int position, const char* floorColumn, const std::string& name) {
        run("DOZA98.mdb", std::string("UPDATE tblRooms SET ") + floorColumn + " = " + db::quote(name) +
                              " WHERE ID1 = '" + std::to_string(position) + "'");
    }
    frmMap& open(const char* mode, const char* in, const char* out) {
        frmMap& map = ui::forms().get<frmMap>();
        map.lblMode.setCaption(mode);
        map.txtDateIn.setText(in);
        map.txtDateOut.setText(out);
        map.Show();
        return map;
    }
};

// A stay as the fixture stores it: room, arrival, departure, last name, document number.
struct StayRow {
    const char* room;
    const char* in;
    const char* out;
    const char* last;
    const char* idNumber;
};

TEST_F(RoomMap, EachRoomIsColouredByItsStaysForTheMode) {
    struct Case {
        const char* what;
        const char* mode;
        const char* in;
        const char* out;
        const char* room;
        std::vector<StayRow> stays;
        ui::Color colour;
        const char* name;  // nullptr: the name button hidden
    };
    const ui::Color vacant = frmMap::kVacant, red = frmMap::kReserved, yellow = frmMap::kInHouse,
                    white = frmMap::kDueOut;
    const std::vector<Case> cases = {
        {"no stay", "ChkI", "3/5/2026", "", "101", {}, vacant, nullptr},
        {"no stay", "Reserv", "3/5/2026", "3/7/2026", "101", {}, vacant, nullptr},
        {"arrives today", "ChkI", "3/5/2026", "", "101", {{"101", "3/5/2026", "3/8/2026", "Doe", nullptr}}, red, "Doe"},
        {"arrives today, document recorded",
         "ChkI",
         "3/5/2026",
         "",
         "101",
         {{"101", "3/5/2026", "3/8/2026", "Doe", "D123"}},
         yellow,
         "Doe"},
        {"arrived yesterday",
         "ChkI",
         "3/5/2026",
         "",
         "101",
         {{"101", "3/4/2026", "3/8/2026", "Doe", "D123"}},
         vacant,
         nullptr},
        {"today, then a later stay",
         "ChkI",
         "3/5/2026",
         "",
         "101",
         {{"101", "3/5/2026", "3/8/2026", "Doe", nullptr}, {"101", "3/20/2026", "3/22/2026", "Roe", nullptr}},
         red,
         "Doe"},
        {"a later stay, then today",
         "ChkI",
         "3/5/2026",
         "",
         "101",
         {{"101", "3/20/2026", "3/22/2026", "Roe", nullptr}, {"101", "3/5/2026", "3/8/2026", "Doe", nullptr}},
         red,
         "Doe"},
        {"two arriving today: the second decides",
         "ChkI",
         "3/5/2026",
         "",
         "101",
         {{"101", "3/5/2026", "3/8/2026", "Doe", "D123"}, {"101", "3/5/2026", "3/6/2026", "Roe", nullptr}},
         red,
         "Roe"},
        {"leaves today", "ChkO", "", "3/8/2026", "101", {{"101", "3/5/2026", "3/8/2026", "Doe", "D123"}}, white, "Doe"},
        {"leaves tomorrow",
         "ChkO",
         "",
         "3/7/2026",
         "101",
         {{"101", "3/5/2026", "3/8/2026", "Doe", nullptr}},
         vacant,
         nullptr},
        {"room 105's stay is not room 10's",
         "ChkI",
         "3/5/2026",
         "",
         "10",
         {{"105", "3/5/2026", "3/8/2026", "Doe", nullptr}},
         vacant,
         nullptr},
        {"a room's letters in either case",
         "ChkI",
         "3/5/2026",
         "",
         "12A",
         {{"12a", "3/5/2026", "3/8/2026", "Doe", nullptr}},
         red,
         "Doe"},
        {"a quote in the room's name",
         "ChkI",
         "3/5/2026",
         "",
         "O'Hara",
         {{"O'Hara", "3/5/2026", "3/8/2026", "Doe", nullptr}},
         red,
         "Doe"},
        {"stay within the chosen one",
         "Reserv",
         "3/3/2026",
         "3/10/2026",
         "101",
         {{"101", "3/5/2026", "3/7/2026", "Doe", nullptr}},
         red,
         "Doe"},
        {"stay before the chosen one",
         "Reserv",
         "3/10/2026",
         "3/12/2026",
         "101",
         {{"101", "3/1/2026", "3/5/2026", "Doe", nullptr}},
         vacant,
         nullptr},
        {"stay spanning the chosen one",
         "Reserv",
         "2/1/2026",
         "2/5/2026",
         "101",
         {{"101", "1/20/2026", "3/20/2026", "Doe", "D123"}},
         yellow,
         "Doe"},
        {"stay spanning the chosen one, no document", "Reserv", "2/1/2026", "2/5/2026", "101",
         {{"101", "1/20/2026", "3/20/2026", "Doe", nullptr}}, red, "Doe"},
        {"arriving on the day the other leaves", "Reserv", "3/3/2026", "3/5/2026", "101",
         {{"101", "3/1/2026", "3/3/2026", "Doe", nullptr}}, vacant, nullptr},
        {"a stay from early January spanning the chosen one", "Reserv", "2/1/2026", "2/5/2026", "101",
         {{"101", "1/2/2026", "3/20/2026", "Doe", nullptr}}, red, "Doe"},
        {"a longer stay ending on the arrival day", "Reserv", "3/3/2026", "3/5/2026", "101",
         {{"101", "2/25/2026", "3/3/2026", "Doe", nullptr}}, red, "Doe"},
        {"across the turn of the year", "Reserv", "12/30/2026", "1/2/2027", "101",
         {{"101", "12/31/2026", "1/3/2027", "Doe", nullptr}}, red, "Doe"},
        {"no stay", "ChkO", "", "3/8/2026", "101", {}, vacant, nullptr},
        {"one colliding stay among others",
         "Reserv",
         "3/3/2026",
         "3/7/2026",
         "101",
         {{"101", "3/5/2026", "3/9/2026", "Doe", nullptr}, {"101", "2/1/2026", "2/3/2026", "Roe", "R9"}},
         red,
         "Doe"},
        {"one colliding stay among others, last",
         "Reserv",
         "3/3/2026",
         "3/7/2026",
         "101",
         {{"101", "2/1/2026", "2/3/2026", "Roe", nullptr}, {"101", "3/5/2026", "3/9/2026", "Doe", "D123"}},
         yellow,
         "Doe"},
        {"map dates that are no dates",
         "Reserv",
         "soon",
         "3/7/2026",
         "101",
         {{"101", "3/5/2026", "3/9/2026", "Doe", nullptr}},
         vacant,
         nullptr},
        {"a stay without a last name",
         "ChkI",
         "3/5/2026",
         "",
         "101",
         {{"101", "3/5/2026", "3/8/2026", nullptr, nullptr}},
         red,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + ": " + c.what);
        run("ZuReserv.mdb", "DELETE FROM tblReserv");
        room(1, "R1", c.room);
        auto quoted = [](const char* v) { return v ? "'" + std::string(v) + "'" : std::string("NULL"); };
        auto dated = [](const char* v) { return v ? "#" + std::string(v) + "#" : std::string("NULL"); };
        for (const StayRow& s : c.stays) {
            run("ZuReserv.mdb", "INSERT INTO tblReserv (szRoom1, szDate_in, szDate_Out, sLast_na, szID_nu) VALUES (" +
                                    db::quote(s.room) + ", " + dated(s.in) + ", " + dated(s.out) + ", " +
                                    quoted(s.last) + ", " + quoted(s.idNumber) + ")");
        }
        frmMap& map = open(c.mode, c.in, c.out);
        EXPECT_EQ(map.cmdRoom(1).caption(), c.room);
        EXPECT_TRUE(map.cmdRoom(1).visible());
        EXPECT_EQ(map.cmdRoom(1).backColor(), c.colour);
        EXPECT_EQ(map.cmdName(1).visible(), c.name != nullptr);
        if (c.name) {
            EXPECT_EQ(map.cmdName(1).caption(), c.name);
            EXPECT_EQ(map.cmdName(1).backColor(), c.colour);
        }
        map.Unload();
    }
    EXPECT_TRUE(prompts().empty());
}

// The map reads a floor's stays in one query: each room takes only its own stays, whole name and
// either case, however the names of a floor begin one another; the arrows read the floor again.
TEST_F(RoomMap, EachRoomOfAFloorTakesItsOwnStays) {
    const std::vector<std::string> rooms = {"10", "105", "1", "12A", "O'Hara", "101"};
    for (std::size_t k = 0; k < rooms.size(); ++k) room(static_cast<int>(k) + 1, "R1", rooms[k]);
    for (const char* stay :
         {"'105', #3/5/2026#, #3/8/2026#, 'Doe', NULL", "'10', #3/6/2026#, #3/7/2026#, 'Roe', 'R1'",
          "'12a', #3/5/2026 11:00:00 PM#, #3/6/2026#, 'Poe', NULL", "'O''Hara', #3/5/2026#, #3/6/2026#, 'Hay', 'H1'",
          "'1', #3/4/2026#, #3/5/2026#, 'Moe', NULL", "'2', #3/5/2026#, #3/6/2026#, 'Lee', NULL"})
        run("ZuReserv.mdb",
            std::string("INSERT INTO tblReserv (szRoom1, szDate_in, szDate_Out, sLast_na, szID_nu) VALUES (") + stay +
                ")");
    struct Shown {
        ui::Color colour;
        const char* name;  // nullptr: the name button hidden
    };
    const ui::Color vacant = frmMap::kVacant, red = frmMap::kReserved, yellow = frmMap::kInHouse,
                    white = frmMap::kDueOut;
    frmMap& map = open("ChkI", "3/5/2026", "3/5/2026");
    for (ui::Control* c : std::initializer_list<ui::Control*>{&map.lblDIn, &map.txtDateIn, &map.cmdLess, &map.cmdMore})
        c->setVisible(true);
    auto expectFloor = [&](const std::vector<Shown>& expected) {
        for (std::size_t k = 0; k < expected.size(); ++k) {
            int i = static_cast<int>(k) + 1;
            SCOPED_TRACE(map.cmdRoom(i).caption());
            EXPECT_EQ(map.cmdRoom(i).caption(), rooms[k]);
            EXPECT_EQ(map.cmdRoom(i).backColor(), expected[k].colour);
            ASSERT_EQ(map.cmdName(i).visible(), expected[k].name != nullptr);
            if (expected[k].name) {
                EXPECT_EQ(map.cmdName(i).caption(), expected[k].name);
            }
        }
    };
    {
        SCOPED_TRACE("arriving 3/5/2026");
        expectFloor(
            {{vacant, nullptr}, {red, "Doe"}, {vacant, nullptr}, {red, "Poe"}, {yellow, "Hay"}, {vacant, nullptr}});
    }
    ASSERT_TRUE(ui::input::click(map.cmdMore));
    {
        SCOPED_TRACE("arriving 3/6/2026");
        expectFloor({{yellow, "Roe"},
                     {vacant, nullptr},
                     {vacant, nullptr},
                     {vacant, nullptr},
                     {vacant, nullptr},
                     {vacant, nullptr}});
    }
    map.lblMode.setCaption("ChkO");
    ASSERT_TRUE(ui::input::click(map.cmdFlrA));
    {
        SCOPED_TRACE("leaving 3/5/2026");
        expectFloor({{vacant, nullptr},
                     {vacant, nullptr},
                     {white, "Moe"},
                     {vacant, nullptr},
                     {vacant, nullptr},
                     {vacant, nullptr}});
    }
    EXPECT_TRUE(prompts().empty());
}

// The stays the map reads for a stay being booked hold every one the collision rule takes: over
// stays and chosen stays of three years, either way round, stored with a time of day or without.
TEST_F(RoomMap, TheStaysReadForABookingHoldEveryOneThatCollides) {
    std::vector<core::Date> days;
    for (int year : {2025, 2026, 2027})
        for (int month : {1, 3, 4, 12})
            for (int d : {2, 5, 20}) days.push_back(day(year, month, d));
    const std::string store = os::programPath("ZuReserv.mdb");
    {
        db::UnitOfWork work;
        ASSERT_TRUE(work.begin({store}));
        auto stays = work.store(store);
        ASSERT_TRUE(stays);
        for (std::size_t i = 0; i < days.size(); ++i)
            for (std::size_t j = 0; j < days.size(); ++j) {
                std::string in = core::shortDate(days[i]) + (j % 2 ? " 11:00:00 PM" : "");
                std::string out = core::shortDate(days[j]) + (i % 3 ? "" : " 6:00:00 AM");
                ASSERT_TRUE(stays->execute("INSERT INTO tblReserv (sLast_na, szDate_in, szDate_Out) VALUES ('" +
                                           std::to_string(i * days.size() + j) + "', #" + in + "#, #" + out + "#)"));
            }
        ASSERT_TRUE(work.commit());
    }
    auto stays = db::Database::open(store);
    ASSERT_TRUE(stays);
    auto taken = [&](const core::Date& c1, const core::Date& c2) {
        std::vector<char> read(days.size() * days.size(), 0);
        std::string where;
        for (const std::string& c : collidingStaysCriteria("szDate_in", "szDate_Out", c1, c2))
            where += (where.empty() ? "(" : " OR (") + c + ")";
        auto rows = stays->openRecordset("SELECT sLast_na FROM tblReserv WHERE " + where);
        EXPECT_TRUE(rows) << rows.error().message();
        if (!rows) return read;
        for (db::Status st = rows->MoveFirst(); st && !rows->eof(); st = rows->MoveNext())
            read[std::stoul(rows->field(0)->toText())] = 1;
        return read;
    };
    for (const core::Date& c1 : days)
        for (const core::Date& c2 : days) {
            std::vector<char> read = taken(c1, c2);
            for (std::size_t i = 0; i < days.size(); ++i)
                for (std::size_t j = 0; j < days.size(); ++j)
                    if (staysCollide({days[i], days[j]}, c1, c2)) {
                        EXPECT_TRUE(read[i * days.size() + j])
                            << core::shortDate(days[i]) << "-" << core::shortDate(days[j]) << " against "
                            << core::shortDate(c1) << "-" << core::shortDate(c2);
                    }
        }
    // A stay wholly within another year is left in the store.
    std::vector<char> read = taken(day(2026, 3, 5), day(2026, 3, 20));
    for (std::size_t i = 0; i < days.size(); ++i)
        for (std::size_t j = i; j < days.size(); ++j)
            if (days[i].year == days[j].year && days[i].year != 2026) {
                EXPECT_FALSE(read[i * days.size() + j]) << core::shortDate(days[i]) << "-" << core::shortDate(days[j]);
            }
}

TEST_F(RoomMap, APositionDrawnOnTheNextFloorForgetsTheStateOfTheFloorBefore) {
    room(1, "R1", "101");
    room(1, "R2", "201");
    run("ZuReserv.mdb",
        "INSERT INTO tblReserv (szRoom1, szDate_in, szDate_Out, sLast_na) VALUES ('101', #3/5/2026#, #3/8/2026#, "
        "'Doe')");
    frmMap& map = open("ChkI", "3/5/2026", "");
    ASSERT_EQ(map.cmdRoom(1).backColor(), frmMap::kReserved);
    ASSERT_TRUE(map.cmdName(1).visible());
    ASSERT_TRUE(ui::input::click(map.cmdFlrB));
    EXPECT_EQ(map.lblFlrs.caption(), "2nd Floors");
    EXPECT_EQ(map.cmdRoom(1).caption(), "201");
    EXPECT_EQ(map.cmdRoom(1).backColor(), frmMap::kVacant);
    EXPECT_FALSE(map.cmdName(1).visible());
}

// The map may be minutes old when a room is tapped: the room is read again and a room screen opens
// only on the stay the map showed; a room whose guest has gone is told, opens nothing and the map
// is drawn again. A vacant room booked meanwhile at another station opens no booking.
TEST_F(RoomMap, ATappedRoomOpensOnlyAsTheMapShowedIt) {
    const std::string gone = "The guest of this room has been checked out at another station.";
    const std::string booked = "This room has been booked at another station for these nights.";
    room(1, "R1", "101");
    auto stay = [](const char* last, const char* idNumber) {
        run("ZuReserv.mdb", std::string("INSERT INTO tblReserv (szRoom1, szDate_in, szDate_Out, sLast_na, sPhone_no, "
                                        "szID_nu) VALUES ('101', #3/5/2026#, #3/8/2026#, '") +
                                last + "', '555-0101', " + (idNumber ? db::quote(idNumber) : "NULL") + ")");
    };
    auto reset = [] {
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        run("ZuReserv.mdb", "DELETE FROM tblReserv");
        run("ZuTb.mdb", "DELETE FROM tbTable");
    };
    struct Case {
        const char* what;
        const char* mode;
        std::function<void()> meanwhile;  // what another station does after the map was drawn
        const char* told;                 // nullptr: nothing
        const char* opens;                // the screen that opens; nullptr: none
        ui::Color after;                  // the room's colour once the tap is done
    };
    const std::vector<Case> cases = {
        {"nothing changed", "ChkI", [] {}, nullptr, "frmRooms", frmMap::kReserved},
        {"checked in (document recorded)", "ChkI", [] { run("ZuReserv.mdb", "UPDATE tblReserv SET szID_nu = 'D1'"); },
         nullptr, "frmRooms", frmMap::kInHouse},
        {"checked out", "ChkI",
         [] {
             run("ZuReserv.mdb", "DELETE FROM tblReserv");
             run("ZuTb.mdb", "DELETE FROM tbTable");
         },
         gone.c_str(), nullptr, frmMap::kVacant},
        {"checked out, and another guest booked in", "ChkI",
         [&stay] {
             run("ZuReserv.mdb", "DELETE FROM tblReserv");
             run("ZuTb.mdb", "DELETE FROM tbTable");
             stay("Roe", nullptr);
         },
         gone.c_str(), nullptr, frmMap::kReserved},
        {"booked while the map was open", "Reserv", [&stay] { stay("Roe", nullptr); }, booked.c_str(), nullptr,
         frmMap::kReserved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        if (std::string(c.mode) != "Reserv") {
            stay("Doe", nullptr);
            run("ZuTb.mdb", "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('101', '7')");
        }
        frmMap& map = open(c.mode, "3/5/2026", "3/7/2026");
        c.meanwhile();
        std::size_t before = prompts().size();
        ASSERT_TRUE(ui::input::click(map.cmdRoom(1)));
        if (c.told) {
            ASSERT_EQ(prompts().size(), before + 1);
            EXPECT_EQ(prompts().back(), c.told);
        } else {
            EXPECT_EQ(prompts().size(), before) << prompts().back();
        }
        for (const char* screen : {"frmRooms", "frmReservAdd", "frmChkDate"})
            EXPECT_EQ(ui::forms().isLoaded(screen), c.opens && std::string(c.opens) == screen) << screen;
        ASSERT_TRUE(ui::forms().isLoaded<frmMap>());
        EXPECT_EQ(map.cmdRoom(1).backColor(), c.after);
        if (!c.opens) {
            // Nothing opened, so nothing could take money onto a folio of no room.
            EXPECT_EQ(count("Ordr.mdb", "tblZu_Order"), 0);
            EXPECT_EQ(count("ZuTb.mdb", "tbTable"), 0);
        }
        if (c.opens && std::string(c.opens) == "frmRooms") {
            ui::Form& rooms = ui::forms().byName(kRoomScreen);
            EXPECT_EQ(rooms.control("txtRoom")->property("Text"), "101");
            EXPECT_EQ(rooms.control("txtLastN")->property("Text"), "Doe");
            EXPECT_EQ(rooms.control("cmbRept")->property("Text"), "7");
        }
    }

    // A stay booked after the map first read its stores, drawn when a floor is drawn again, opens
    // with its guest.
    reset();
    frmMap& map = open("ChkI", "3/5/2026", "");
    ASSERT_EQ(map.cmdRoom(1).backColor(), frmMap::kVacant);
    stay("Poe", nullptr);
    ASSERT_TRUE(ui::input::click(map.cmdFlrA));
    ASSERT_EQ(map.cmdRoom(1).backColor(), frmMap::kReserved);
    std::size_t before = prompts().size();
    ASSERT_TRUE(ui::input::click(map.cmdRoom(1)));
    EXPECT_EQ(prompts().size(), before);
    ASSERT_TRUE(ui::forms().isLoaded(kRoomScreen));
    EXPECT_EQ(ui::forms().byName(kRoomScreen).control("txtLastN")->property("Text"), "Poe");
    EXPECT_EQ(ui::forms().byName(kRoomScreen).control("txtRoom")->property("Text"), "101");
}

// On a shared folder every taking of a store's lock is a round trip to the file server: the map's
// opening reads each of its stores under one read lock, however many statements it runs there
// (the forty-five room positions among them, read together).
TEST_F(RoomMap, OpeningTheMapTakesOneReadLockOnEachStoreItReads) {
    for (int k = 1; k <= 45; ++k) room(k, "R1", std::to_string(100 + k));
    run("ZuReserv.mdb",
        "INSERT INTO tblReserv (szRoom1, szDate_in, szDate_Out, sLast_na) VALUES ('101', #3/5/2026#, #3/8/2026#, "
        "'Doe')");
    // The first opening opens the stores too, as a station's first screens do; the second is
    // what every later one costs.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        std::vector<std::string> statements;
        db::probe::watchStatements([&](std::string_view sql) { statements.emplace_back(sql); });
        db::probe::countLocks();
        ASSERT_TRUE(ui::runEvent([&] { open("ChkI", "3/5/2026", ""); }));
        const db::probe::LockCalls calls = db::probe::lockCalls();
        db::probe::watchStatements({});
        frmMap& map = ui::forms().get<frmMap>();
        EXPECT_EQ(map.cmdRoom(1).backColor(), frmMap::kReserved);
        EXPECT_EQ(map.cmdRoom(45).caption(), "145");
        EXPECT_GE(calls.readLocksOf("DOZA98.mdb"), 1);
        EXPECT_GE(calls.readLocksOf("ZuReserv.mdb"), 1);
        if (opening == 2) {
            for (const auto& [store, taken] : calls.readLocks) EXPECT_EQ(taken, 1) << store;
        }
        // The positions are read in one pass over the data control's rows (its open, its row
        // list and a few growing windows), however many of the 45 a floor fills.
        long readingRooms = 0;
        for (const std::string& sql : statements) readingRooms += sql.find("\"tblRooms\"") != std::string::npos;
        EXPECT_LE(readingRooms, 6);
        ASSERT_TRUE(ui::runEvent([&] { map.Unload(); }));
    }
    EXPECT_TRUE(prompts().empty());
}

// What the first opening of the map and the room screen pays once is paid after the first
// screen shows: the map then opens without reading a table's layout, and the readying leaves
// no screen shown and no lock held, so another station writes every store at once.
TEST_F(RoomMap, ReadiedAfterTheFirstPaintTheFirstOpeningReadsNoLayoutAndHoldsNoLock) {
    room(1, "R1", "101");
    reservations::readyMap();
    folio::readyRoomScreen();
    EXPECT_FALSE(ui::forms().isLoaded<frmMap>());
    EXPECT_FALSE(ui::forms().isLoaded(kRoomScreen));
    for (const ui::Form* form : ui::forms().loaded()) EXPECT_FALSE(form->visible()) << form->name();
    for (const char* store :
         {"DOZA98.mdb", "ZuReserv.mdb", "ZuChkO.mdb", "ZuTb.mdb", "ZuBak.mdb", "Ordr.mdb", "Infor.mdb"}) {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(os::mapPath(os::programPath(store)).c_str(), &other, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK)
            << store;
        EXPECT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE; COMMIT", nullptr, nullptr, nullptr), SQLITE_OK) << store;
        sqlite3_close(other);
    }
    std::vector<std::string> layouts;
    db::probe::watchStatements([&](std::string_view sql) {
        if (sql.find("table_info") != std::string_view::npos || sql.find("sqlite_master") != std::string_view::npos)
            layouts.emplace_back(sql);
    });
    ASSERT_TRUE(ui::runEvent([&] { open("ChkI", "3/5/2026", ""); }));
    db::probe::watchStatements({});
    EXPECT_EQ(ui::forms().get<frmMap>().cmdRoom(1).caption(), "101");
    EXPECT_TRUE(layouts.empty()) << layouts.front();
    EXPECT_TRUE(prompts().empty());
}

// A room table with damaged pages: the floor is drawn from the rooms that could be read, and the
// clerk is told once per drawing, naming the file, that the map may lack rooms; a floor short of
// rooms is never shown as if it were whole.
TEST_F(RoomMap, ADamagedRoomTableIsToldNamingItsFileOncePerDrawing) {
    room(1, "R1", "101");
    room(40, "R1", "140");
    // Long names on the other floors spread the rows over many pages: the first stays whole.
    for (int i = 1; i <= settings::kRoomPositions; ++i)
        for (const char* floor : {"R2", "R3", "R4", "R5", "R6", "R7"}) room(i, floor, std::string(200, 'x'));
    ASSERT_GT(test::damageTable(os::programPath("DOZA98.mdb"), "tblRooms", 1), 0);
    frmMap& map = open("ChkI", "3/5/2026", "");
    EXPECT_FALSE(map.cmdRoom(40).visible());
    const std::string told = "The room map could not be read whole. " + os::programPath("DOZA98.mdb") + ": ";
    std::vector<std::string> shown = prompts();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind(told, 0), 0u) << shown[0];
    EXPECT_NE(shown[0].find("Rooms may be missing from the map or shown vacant."), std::string::npos) << shown[0];
    ASSERT_TRUE(ui::input::click(map.cmdFlrB));
    EXPECT_EQ(prompts().size(), 2u);
}

}  // namespace
}  // namespace pelk::reservations
