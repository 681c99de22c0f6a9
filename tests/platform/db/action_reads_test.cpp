// The reads of one clerk action share one read lock per store: counted on the file, let go of at
// a write, at the action's end and whenever this station would wait for another one.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "db_support.h"
#include "platform/db/probe.h"

using namespace pelk;
using test::ok;
using test::shown;

namespace {

const char* const kRooms = "C:\\Program Files\\Pelk POS 4\\Rooms.mdb";
const char* const kStays = "C:\\Program Files\\Pelk POS 4\\Stays.mdb";

class ActionReads : public ::testing::Test {
protected:
    void SetUp() override {
        rooms_ = test::emptyStore(kRooms);
        stays_ = test::emptyStore(kStays);
        ASSERT_TRUE(rooms_->execute("CREATE TABLE tblRooms (ID1 TEXT(10), R1 TEXT(10))").ok());
        ASSERT_TRUE(stays_->execute("CREATE TABLE tblStay (szRoom1 TEXT(10), sLast_na TEXT(30))").ok());
        // In one transaction each: a write of its own waits for the disk.
        db::UnitOfWork laying;
        ASSERT_TRUE(laying.begin({kRooms, kStays}).ok());
        for (int k = 1; k <= 45; ++k)
            ASSERT_TRUE(rooms_
                            ->execute("INSERT INTO tblRooms (ID1, R1) VALUES ('" + std::to_string(k) + "', '" +
                                      std::to_string(100 + k) + "')")
                            .ok());
        for (int k = 0; k < 700; ++k)
            ASSERT_TRUE(stays_
                            ->execute("INSERT INTO tblStay (szRoom1, sLast_na) VALUES ('" +
                                      std::to_string(101 + k % 45) + "', 'Guest" + std::to_string(k) + "')")
                            .ok());
        ASSERT_TRUE(laying.commit().ok());
        db::probe::countLocks();
    }
    void TearDown() override { db::setBusyTimeout(db::kDefaultBusyTimeoutMs); }

    // What a screen does when it draws a floor: every room position found on its own, a walk
    // through the stays, a count, a list read again and the fields of a table asked for.
    void drawAFloor() {
        db::Recordset rooms = test::open(*rooms_, "tblRooms");
        for (int k = 1; k <= 45; ++k) {
            ok(rooms.FindFirst("ID1 = '" + std::to_string(k) + "'"));
            EXPECT_EQ(shown(rooms.field("R1")), std::to_string(100 + k));
        }
        db::Recordset stays = test::open(*stays_, "SELECT * FROM tblStay WHERE szRoom1 >= '120' ORDER BY sLast_na");
        long walked = 0;
        for (ok(stays.MoveFirst()); !stays.eof(); ok(stays.MoveNext())) {
            EXPECT_FALSE(shown(stays.field("sLast_na")).empty());
            ++walked;
        }
        EXPECT_GT(walked, 300);
        EXPECT_EQ(stays.recordCount(), walked);
        ok(stays.Requery());
        EXPECT_TRUE(stays_->fields("tblStay").ok());
    }

    test::TempRoot root_;
    std::optional<db::Database> rooms_, stays_;
};

TEST_F(ActionReads, AnActionTakesOneReadLockOnEachStoreItReads) {
    db::probe::resetLockCalls();
    drawAFloor();
    const db::probe::LockCalls alone = db::probe::lockCalls();
    // Each statement takes the lock of its own outside an action.
    EXPECT_GT(alone.readLocksOf("Rooms.mdb"), 40);
    EXPECT_GT(alone.readLocksOf("Stays.mdb"), 3);

    db::probe::resetLockCalls();
    {
        db::ActionReads action;
        drawAFloor();
    }
    const db::probe::LockCalls shared = db::probe::lockCalls();
    EXPECT_EQ(shared.readLocksOf("Rooms.mdb"), 1);
    EXPECT_EQ(shared.readLocksOf("Stays.mdb"), 1);
    EXPECT_EQ(shared.allReadLocks(), 2);
    EXPECT_LT(shared.calls * 10, alone.calls);
}

TEST_F(ActionReads, AnotherStationsWriteWaitsForTheActionAndIsSeenAtTheNextOne) {
    test::Station other(kRooms);
    db::Recordset rooms = test::open(*rooms_, "tblRooms");
    {
        db::ActionReads action;
        ok(rooms.MoveFirst());
        EXPECT_EQ(shown(rooms.field("R1")), "101");
        other.exec("PRAGMA busy_timeout = 0");
        EXPECT_EQ(other.exec("UPDATE tblRooms SET R1 = 'A101' WHERE ID1 = '1'"), SQLITE_BUSY);
        // Before the clerk is asked anything, the lock goes.
        db::letGoOfReads();
        EXPECT_EQ(other.exec("UPDATE tblRooms SET R1 = 'B101' WHERE ID1 = '1'"), SQLITE_OK);
    }
    db::noteAction();
    {
        db::ActionReads action;
        ok(rooms.MoveFirst());
        EXPECT_EQ(shown(rooms.field("R1")), "B101");
    }
    EXPECT_EQ(other.exec("UPDATE tblRooms SET R1 = 'C101' WHERE ID1 = '1'"), SQLITE_OK);
}

// While the clerk is waited for, a read (a grid painted behind a message box) keeps no lock past
// itself, so another station's save goes through; the action takes its locks again afterwards.
TEST_F(ActionReads, AReadWhileTheClerkIsWaitedForHoldsNoLock) {
    test::Station other(kRooms);
    other.exec("PRAGMA busy_timeout = 0");
    db::Recordset rooms = test::open(*rooms_, "tblRooms");
    db::ActionReads action;
    ok(rooms.MoveFirst());
    EXPECT_EQ(other.exec("UPDATE tblRooms SET R1 = 'A101' WHERE ID1 = '1'"), SQLITE_BUSY);
    {
        db::WaitingForClerk waiting;
        db::Recordset painted = test::open(*rooms_, "tblRooms");
        ok(painted.MoveLast());
        EXPECT_EQ(shown(painted.field("R1")), "145");
        EXPECT_EQ(other.exec("UPDATE tblRooms SET R1 = 'B101' WHERE ID1 = '1'"), SQLITE_OK);
    }
    db::noteAction();
    ok(rooms.MoveFirst());
    EXPECT_EQ(shown(rooms.field("R1")), "B101");
    EXPECT_EQ(other.exec("UPDATE tblRooms SET R1 = 'C101' WHERE ID1 = '1'"), SQLITE_BUSY) << "held again";
}

TEST_F(ActionReads, AWriteInsideAnActionLetsGoOfItsReadsAndIsCommittedAtOnce) {
    db::setBusyTimeout(1500);
    test::Station other(kRooms);
    other.exec("PRAGMA busy_timeout = 0");
    db::ActionReads action;
    db::Recordset rooms = test::open(*rooms_, "tblRooms");
    ok(rooms.MoveFirst());
    // A statement of its own: written, and the other station reads it while the action goes on.
    ASSERT_TRUE(rooms_->execute("UPDATE tblRooms SET R1 = 'X' WHERE ID1 = '2'").ok());
    EXPECT_EQ(other.count("SELECT count(*) FROM tblRooms WHERE R1 = 'X'"), 1);
    // A recordset's own write.
    db::noteAction();
    ok(rooms.MoveFirst());
    ok(rooms.Edit());
    ok(rooms.setField("R1", "Y"));
    ok(rooms.Update());
    EXPECT_EQ(other.count("SELECT count(*) FROM tblRooms WHERE R1 = 'Y'"), 1);
    // A unit of work over both stores, after reads of each: its own connection never waits for
    // this station's read locks.
    db::Recordset stays = test::open(*stays_, "tblStay");
    ok(stays.MoveFirst());
    ok(rooms.MoveLast());
    auto started = std::chrono::steady_clock::now();
    db::UnitOfWork work;
    ok(work.begin({kRooms, kStays}));
    ASSERT_TRUE(rooms_->execute("UPDATE tblRooms SET R1 = 'Z' WHERE ID1 = '3'").ok());
    ASSERT_TRUE(stays_->execute("DELETE FROM tblStay WHERE sLast_na = 'Guest0'").ok());
    ok(work.commit());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1000));
    EXPECT_EQ(other.count("SELECT count(*) FROM tblRooms WHERE R1 = 'Z'"), 1);
    // And reads after it take their lock again, and let it go at the end.
    ok(stays.Requery());
    EXPECT_EQ(shown(stays.field("sLast_na")), "Guest1");
}

// Station B commits over both stores: it holds the stays' lock and waits for this action's read
// lock on the rooms, while this action goes on to read the stays. The action lets go of what it
// holds while it waits, so both finish; holding on, each would wait for the other until refused.
TEST_F(ActionReads, AReadThatMustWaitLetsGoOfTheActionsOtherLocksFirst) {
    db::setBusyTimeout(3000);
    db::ActionReads action;
    db::Recordset rooms = test::open(*rooms_, "tblRooms");
    ok(rooms.MoveFirst());
    int committed = -1;
    std::thread b([&] {
        sqlite3* raw = nullptr;
        sqlite3_open(os::mapPath(kStays).string().c_str(), &raw);
        sqlite3_busy_timeout(raw, 3000);
        std::string attach = "ATTACH DATABASE '" + os::mapPath(kRooms).string() + "' AS rooms";
        sqlite3_exec(raw, attach.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "UPDATE main.tblStay SET sLast_na = 'Moved' WHERE sLast_na = 'Guest1'", nullptr, nullptr,
                     nullptr);
        sqlite3_exec(raw, "UPDATE rooms.tblRooms SET R1 = 'B' WHERE ID1 = '1'", nullptr, nullptr, nullptr);
        committed = sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        if (committed != SQLITE_OK) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    db::Recordset stays = test::open(*stays_, "SELECT * FROM tblStay WHERE sLast_na = 'Moved'");
    EXPECT_EQ(stays.recordCount(), 1);
    b.join();
    EXPECT_EQ(committed, SQLITE_OK);
}

// A unit of work over the stores of the one before keeps its connection, the stores attached:
// opened and attached again each time, a save costs lock round trips before it writes. A store
// put in another file's place meanwhile is joined afresh, so nothing is written to the file gone.
TEST_F(ActionReads, AUnitOfWorkOverTheSameStoresAgainKeepsThemJoinedUnlessAFileWasReplaced) {
    auto save = [&](const std::string& last) {
        db::UnitOfWork work;
        ok(work.begin({kStays, kRooms}));
        ASSERT_TRUE(rooms_->execute("UPDATE tblRooms SET R1 = '" + last + "' WHERE ID1 = '1'").ok());
        ASSERT_TRUE(stays_->execute("UPDATE tblStay SET sLast_na = '" + last + "' WHERE sLast_na = 'Guest0'").ok());
        ok(work.commit());
    };
    auto staysAlone = [&] {
        db::probe::resetLockCalls();
        db::UnitOfWork work;
        ok(work.begin({kStays}));
        ASSERT_TRUE(stays_->execute("UPDATE tblStay SET sLast_na = 'Guest0' WHERE sLast_na = 'Guest0'").ok());
        ok(work.commit());
    };
    staysAlone();
    const long first = db::probe::lockCalls().allReadLocks();
    staysAlone();
    EXPECT_LT(db::probe::lockCalls().allReadLocks(), first);

    // Another station puts a copy in the stays' place, with a row of its own.
    const std::filesystem::path stays = os::mapPath(kStays), copy = stays.string() + ".copy";
    std::filesystem::copy_file(stays, copy);
    {
        test::Station other(std::string(os::kProgramFolder) + "Stays.mdb.copy");
        ASSERT_EQ(other.exec("INSERT INTO tblStay (szRoom1, sLast_na) VALUES ('101', 'Guest0')"), SQLITE_OK);
    }
    std::filesystem::rename(copy, stays);
    stays_ = *db::Database::open(kStays);
    save("Moved");
    test::Station check(kStays);
    EXPECT_EQ(check.count("SELECT count(*) FROM tblStay WHERE sLast_na = 'Moved'"), 2);
}

// Readied after the first paint, a join spares the clerk's first unit of work over those stores
// what the later ones do not pay, and holds nothing: another station writes at once. It is refused
// while a unit of work is open, and then changes nothing of that one.
TEST_F(ActionReads, AReadiedJoinHoldsNoLockAndSparesTheFirstUnitOfWork) {
    auto staysAlone = [&] {
        db::probe::resetLockCalls();
        db::UnitOfWork work;
        ok(work.begin({kStays}));
        EXPECT_TRUE(stays_->execute("UPDATE tblStay SET sLast_na = 'Guest0' WHERE sLast_na = 'Guest0'").ok());
        ok(work.commit());
        return db::probe::lockCalls().allReadLocks();
    };
    ok(db::UnitOfWork::ready({kStays}));
    {
        test::Station other(kStays);
        other.exec("PRAGMA busy_timeout = 0");
        EXPECT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        EXPECT_EQ(other.exec("INSERT INTO tblStay (szRoom1, sLast_na) VALUES ('101', 'Other')"), SQLITE_OK);
        EXPECT_EQ(other.exec("COMMIT"), SQLITE_OK);
    }
    const long first = staysAlone();
    EXPECT_LE(first, staysAlone());

    db::UnitOfWork open;
    ok(open.begin({kRooms}));
    EXPECT_FALSE(db::UnitOfWork::ready({kStays}).ok());
    EXPECT_TRUE(open.active());
    EXPECT_EQ(db::UnitOfWork::current(), &open);
    ASSERT_TRUE(rooms_->execute("UPDATE tblRooms SET R1 = 'R' WHERE ID1 = '1'").ok());
    ok(open.commit());
    test::Station check(kRooms);
    EXPECT_EQ(check.count("SELECT count(*) FROM tblRooms WHERE R1 = 'R'"), 1);
}

// A unit of work lets go of the action's read locks on its own stores and keeps the others; but
// should it wait for another station, it holds none: station B, committing over both stores,
// holds the rooms and waits for this action's read lock on the stays, while this action's unit
// of work over the rooms waits for B.
TEST_F(ActionReads, AUnitOfWorkKeepsTheReadLocksOfOtherStoresUntilItMustWait) {
    db::setBusyTimeout(3000);
    db::ActionReads action;
    db::Recordset stays = test::open(*stays_, "tblStay");
    ok(stays.MoveFirst());
    db::probe::resetLockCalls();
    {
        db::UnitOfWork work;
        ok(work.begin({kRooms}));
        ASSERT_TRUE(rooms_->execute("UPDATE tblRooms SET R1 = 'W' WHERE ID1 = '2'").ok());
        ok(work.commit());
    }
    ok(stays.Requery());
    EXPECT_EQ(db::probe::lockCalls().readLocksOf("Stays.mdb"), 0);

    int committed = -1;
    std::thread b([&] {
        sqlite3* raw = nullptr;
        sqlite3_open(os::mapPath(kRooms).string().c_str(), &raw);
        sqlite3_busy_timeout(raw, 3000);
        std::string attach = "ATTACH DATABASE '" + os::mapPath(kStays).string() + "' AS stays";
        sqlite3_exec(raw, attach.c_str(), nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "UPDATE main.tblRooms SET R1 = 'B' WHERE ID1 = '1'", nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "UPDATE stays.tblStay SET sLast_na = 'B' WHERE sLast_na = 'Guest2'", nullptr, nullptr,
                     nullptr);
        committed = sqlite3_exec(raw, "COMMIT", nullptr, nullptr, nullptr);
        if (committed != SQLITE_OK) sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    db::UnitOfWork work;
    ok(work.begin({kRooms}));
    ASSERT_TRUE(rooms_->execute("UPDATE tblRooms SET R1 = 'A' WHERE ID1 = '1'").ok());
    ok(work.commit());
    b.join();
    EXPECT_EQ(committed, SQLITE_OK);
    test::Station check(kRooms);
    EXPECT_EQ(check.count("SELECT count(*) FROM tblRooms WHERE R1 = 'A'"), 1);
}

}  // namespace

// On a shared folder every look at a file is a round trip to the file server. A store the action
// already reads is opened again by every recordset a screen opens: it asks the folders nothing
// more, and a file another station puts in its place meanwhile is the one the next action opens.
TEST_F(ActionReads, AStoreTheActionReadsIsOpenedAgainWithoutAskingTheFolders) {
    auto firstRoom = [](const db::Database& d) {
        db::Recordset rooms = test::open(d, "tblRooms");
        return shown(rooms.field("R1"));
    };
    db::probe::resetLockCalls();
    for (int k = 0; k < 3; ++k) EXPECT_EQ(firstRoom(*db::Database::open(kRooms)), "101");
    const long outside = db::probe::lockCalls().fileCalls;

    const std::filesystem::path rooms = os::mapPath(kRooms), copy = rooms.string() + ".copy";
    {
        db::ActionReads action;
        EXPECT_EQ(firstRoom(*db::Database::open(kRooms)), "101");
        db::probe::resetLockCalls();
        for (int k = 0; k < 3; ++k) EXPECT_EQ(firstRoom(*db::Database::open(kRooms)), "101");
        EXPECT_EQ(db::probe::lockCalls().fileCalls, 0) << "opened again " << 3 << " times; outside an action "
                                                      << outside;

        std::filesystem::copy_file(rooms, copy);
        {
            test::Station other(std::string(os::kProgramFolder) + "Rooms.mdb.copy");
            ASSERT_EQ(other.exec("UPDATE tblRooms SET R1 = '901' WHERE ID1 = '1'"), SQLITE_OK);
        }
        std::filesystem::rename(copy, rooms);
        EXPECT_EQ(firstRoom(*db::Database::open(kRooms)), "101");
    }
    db::ActionReads next;
    EXPECT_EQ(firstRoom(*db::Database::open(kRooms)), "901");
}
