// A station stopped in the middle of a save over two stores leaves a journal beside each, naming one
// super-journal. Whichever station reads a store next rolls it back; when another station rolls
// the other store back at the same moment, it may take that store's journal from under this one's
// look at it, and SQLite fails this one's statement as a file that cannot be found, though the
// store is whole a moment later. That is met at work as at the start: a recall, a write of a
// row, a save's unit of work.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "db_support.h"
#include "platform/db/unit_of_work.h"
#include "platform/os/paths.h"
#include "support/killed_commit.h"

using namespace pelk;
using test::ok;
using test::Station;

namespace {

db::TableDecl cards() { return {"tblTcd", {{"szID_no", db::Kind::Text, 10}}, {}}; }
db::TableDecl stays() { return {"tblReserv", {{"sLast_na", db::Kind::Text, 30}}, {}}; }

// The other station rolls ZuReserv.mdb back just after this one, rolling back ZuTb.mdb, saw that
// store's journal still there (armed once the save was stopped).
struct RacingRollback {
    RacingRollback() {
        racing = *sqlite3_vfs_find(nullptr);
        access = racing.xAccess;
        armed = raced = false;
        racing.zName = "racing-rollback-at-work";
        racing.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* out) {
            int rc = access(vfs, name, flags, out);
            if (armed && !raced && rc == SQLITE_OK && *out &&
                std::string_view(name).ends_with("ZuReserv.mdb-journal")) {
                raced = true;
                Station other(os::programPath("ZuReserv.mdb"));
                EXPECT_EQ(other.count("SELECT count(*) FROM tblReserv"), 0);
            }
            return rc;
        };
        sqlite3_vfs_register(&racing, 1);
    }
    ~RacingRollback() { sqlite3_vfs_unregister(&racing); }
    static inline sqlite3_vfs racing;
    static inline int (*access)(sqlite3_vfs*, const char*, int, int*) = nullptr;
    static inline bool armed = false, raced = false;
};

// Each way of working on ZuTb.mdb, on the station's store handle opened before the other station
// was stopped, as a station at work holds it: the order book's recall and save, and a data
// control's write, each in its unit of work; a row read and written on the store's own handle.
struct Case {
    const char* what;
    std::function<db::Status(db::Database& tb)> work;
};

db::Status firstRow(db::Database& tb) {
    auto rows = tb.openRecordset("SELECT * FROM tblTcd");
    if (!rows) return rows.error();
    return rows->MoveFirst();
}

db::Status addRow(db::Database& tb) {
    auto rows = tb.openRecordset("tblTcd");
    if (!rows) return rows.error();
    if (db::Status st = rows->AddNew(); !st) return st;
    if (db::Status st = rows->setField("szID_no", "kept"); !st) return st;
    return rows->Update();
}

const Case kCases[] = {
    {"a recall",
     [](db::Database& tb) -> db::Status {
         db::UnitOfWork work;
         if (db::Status st = work.begin({os::programPath("Ordr.mdb"), tb.path()}); !st) return st;
         return firstRow(tb);
     }},
    {"a save",
     [](db::Database& tb) -> db::Status {
         db::UnitOfWork work;
         if (db::Status st = work.begin({tb.path()}); !st) return st;
         if (auto n = tb.execute("INSERT INTO tblTcd (szID_no) VALUES ('kept')"); !n) return n.error();
         return work.commit();
     }},
    {"a data control's write",
     [](db::Database& tb) -> db::Status {
         db::UnitOfWork work;
         if (db::Status st = work.begin({tb.path()}); !st) return st;
         if (db::Status st = addRow(tb); !st) return st;
         return work.commit();
     }},
    {"a row read on the store's handle", firstRow},
    {"a row written on the store's handle", addRow},
};

TEST(RollbackRace, AStoreRolledBackBesideAnotherStationsRollbackIsReadAndWrittenAtWork) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        test::TempRoot root;
        const std::string tbPath = os::programPath("ZuTb.mdb");
        ok(db::ensureStore(tbPath, {"ZuTb.mdb", {cards()}}));
        ok(db::ensureStore(os::programPath("ZuReserv.mdb"), {"ZuReserv.mdb", {stays()}}));
        ok(db::ensureStore(os::programPath("Ordr.mdb"), {"Ordr.mdb", {stays()}}));
        RacingRollback race;
        auto tb = db::Database::open(tbPath);
        ASSERT_TRUE(tb.ok());
        ASSERT_TRUE(tb->execute("INSERT INTO tblTcd (szID_no) VALUES ('first')").ok());
        ok(c.work(*tb));  // the store is at work before the other station stops

        const std::filesystem::path folder = os::mapPath(os::kProgramFolder);
        std::filesystem::path super = test::killedInACommit(
            folder / "ZuTb.mdb", folder / "ZuReserv.mdb",
            "INSERT INTO tblTcd (szID_no) VALUES ('x'); INSERT INTO other.tblReserv (sLast_na) VALUES ('y');");
        ASSERT_FALSE(super.empty());
        RacingRollback::armed = true;
        db::Status worked = c.work(*tb);
        RacingRollback::armed = false;

        EXPECT_TRUE(RacingRollback::raced) << "the other station's rollback never came between";
        EXPECT_TRUE(worked.ok()) << worked.error().message();
        for (const char* left : {"ZuTb.mdb-journal", "ZuReserv.mdb-journal"})
            EXPECT_FALSE(std::filesystem::exists(folder / left)) << left;
        EXPECT_FALSE(std::filesystem::exists(super));
        Station check(tbPath);
        EXPECT_EQ(check.count("SELECT count(*) FROM tblTcd WHERE szID_no = 'x'"), 0) << "the stopped save is undone";
    }
}

}  // namespace
