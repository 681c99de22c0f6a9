// A store with damaged pages joined to a unit of work beside others: the failures it causes name
// its own file, whichever store the unit of work opened first and attached the others to, so the
// clerk is told which file to restore.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db_support.h"
#include "platform/os/paths.h"
#include "support/damaged_store.h"

using namespace pelk;
using test::ok;

namespace {

db::TableDecl folios() { return {"tbFolio", {{"szRoom", db::Kind::Text, 10}, {"szChk", db::Kind::Text, 10}}, {}}; }

class DamagedStore : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        for (const std::string& path : {first, second}) {
            ok(db::ensureStore(path, {"", {folios()}}));
            db::Database d = *db::Database::open(path);
            for (int k = 1; k <= 3; ++k)
                ASSERT_TRUE(
                    d.execute("INSERT INTO tbFolio VALUES ('10" + std::to_string(k) + "', '" + std::to_string(k) + "')")
                        .ok());
        }
    }
    test::TempRoot root;
    // A unit of work opens the first of these (in its lock order) and attaches the second.
    const std::string first = os::programPath("Aa.mdb");
    const std::string second = os::programPath("Bb.mdb");
};

// Ways a unit of work reads or writes a store.
struct Reach {
    const char* name;
    db::Status (*run)(const db::Database& d);
};

db::Status walk(const db::Database& d) {
    auto rows = d.openRecordset("SELECT * FROM tbFolio");
    if (!rows) return rows.error();
    db::Status st = rows->MoveFirst();
    for (; st && !rows->eof(); st = rows->MoveNext())
        if (auto v = rows->field("szRoom"); !v) return v.error();
    return st;
}

db::Status update(const db::Database& d) { return d.execute("UPDATE tbFolio SET szChk = '9'").status(); }

db::Status add(const db::Database& d) {
    auto rows = d.openRecordset("tbFolio");
    if (!rows) return rows.error();
    if (db::Status st = rows->AddNew(); !st) return st;
    if (db::Status st = rows->setField("szRoom", "201"); !st) return st;
    return rows->Update();
}

// SQLite refuses every write of a unit of work once one met a damaged page, in whichever store it
// goes to: the refusal of the whole store's write is told as the damaged store's, which is the
// file to restore.
TEST_P(DamagedStore, AWriteRefusedAfterADamagedStoresFailureNamesTheDamagedStore) {
    const std::string& damaged = GetParam() == 0 ? first : second;
    const std::string& whole = GetParam() == 0 ? second : first;
    ASSERT_GT(test::damageTable(damaged, "tbFolio"), 0);
    for (Reach reach : {Reach{"update", update}, Reach{"add", add}}) {
        SCOPED_TRACE(reach.name);
        db::UnitOfWork work;
        ok(work.begin({second, first}));
        db::Status failed = update(*work.store(damaged));
        ASSERT_FALSE(failed.ok());
        db::Status after = reach.run(*work.store(whole));
        ASSERT_FALSE(after.ok());
        EXPECT_EQ(after.error().store, damaged) << after.error().message();
        EXPECT_EQ(after.error().message(), failed.error().message());
        // The whole store still reads.
        ok(walk(*work.store(whole)));
        db::Status committed = work.commit();
        ASSERT_FALSE(committed.ok());
        EXPECT_EQ(committed.error().store, damaged);
    }
}

// A store an earlier build made (its rows numbered by SQLite's plain rowid) is made over as the
// unit of work attaches it: a damaged page met there names the attached store, in the failure and
// in its words, not the store the unit of work opened first.
TEST(DamagedEarlierStore, AttachedAndMadeOverNamesItsOwnFile) {
    test::TempRoot root;
    const std::string opened = os::programPath("Aa.mdb"), attached = os::programPath("Bb.mdb");
    ok(db::ensureStore(opened, {"", {folios()}}));
    {
        test::Station earlier(attached);
        ASSERT_EQ(earlier.exec("CREATE TABLE tbFolio (szRoom TEXT(10), szChk TEXT(10))"), 0);
        ASSERT_EQ(earlier.exec("BEGIN"), 0);
        for (int k = 0; k < 200; ++k)
            ASSERT_EQ(earlier.exec("INSERT INTO tbFolio VALUES ('" + std::to_string(100 + k) + "', '" +
                                   std::string(100, 'x') + "')"),
                      0);
        ASSERT_EQ(earlier.exec("COMMIT"), 0);
    }
    ASSERT_GT(test::damageTable(attached, "tbFolio", 1), 0);
    db::UnitOfWork work;
    db::Status begun = work.begin({opened, attached});
    ASSERT_FALSE(begun.ok());
    EXPECT_EQ(begun.error().store, attached);
    EXPECT_EQ(begun.error().message().find(opened), std::string::npos) << begun.error().message();
}

// The unit of work opens the first store and attaches the second: the damaged one is either.
INSTANTIATE_TEST_SUITE_P(OpenedOrAttached, DamagedStore, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == 0 ? "Opened" : "Attached");
                         });

}  // namespace
