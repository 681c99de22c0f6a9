// The statement a find runs: where its criterion has no index of its own and the order has one,
// the order is kept off the index, so the find reads the table once instead of walking the
// order's index and looking up every row it passes.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

#include "db_support.h"
#include "platform/db/probe.h"

using namespace pelk;
using test::ok;
using test::shown;

namespace {

const char* const kStore = "C:\\Program Files\\Pelk POS 4\\Guests.mdb";

// Guests ordered by phone (a key), with the street left without one.
db::StoreDecl guestStore() {
    db::TableDecl t{"tblGuest",
                    {{"sPhone_no", db::Kind::Text, 20, false},
                     {"szStreet_ad", db::Kind::Text, 50, false},
                     {"sLast_na", db::Kind::Text, 50, false}},
                    {}};
    t.indexes = {{"sPhone_no"}, {"sLast_na"}};
    return {"Guests.mdb", {t}, false};
}

// The plan SQLite makes for a statement, each step's words joined.
std::string planOf(const std::string& sql) {
    sqlite3* raw = nullptr;
    sqlite3_open(os::mapPath(kStore).string().c_str(), &raw);
    // The program's LIKE, for the planner: what it answers does not change the plan.
    auto always = [](sqlite3_context* ctx, int, sqlite3_value**) { sqlite3_result_int(ctx, 1); };
    sqlite3_create_function(raw, "jlike", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, always, nullptr, nullptr);
    std::string plan;
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(raw, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &s, nullptr) != SQLITE_OK)
        plan = std::string("refused: ") + sqlite3_errmsg(raw);
    while (s && sqlite3_step(s) == SQLITE_ROW)
        plan += reinterpret_cast<const char*>(sqlite3_column_text(s, 3)) + std::string("; ");
    sqlite3_finalize(s);
    sqlite3_close(raw);
    return plan;
}

bool walksAnIndex(const std::string& plan) {
    for (std::size_t at = 0; (at = plan.find("SCAN ", at)) != std::string::npos; ++at) {
        std::size_t end = plan.find(';', at);
        if (plan.substr(at, end - at).find(" INDEX ") != std::string::npos) return true;
    }
    return false;
}

class FindPlan : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db::ensureStore(kStore, guestStore()).ok());
        auto d = db::Database::open(kStore);
        ASSERT_TRUE(d.ok());
        db_ = *d;
        // Phones descend as the rows go, so the phone order is not the table's; a few guests
        // live on Elm Street, in every letter case, two of them sharing a phone.
        db::UnitOfWork laying;
        ASSERT_TRUE(laying.begin({kStore}).ok());
        for (int k = 0; k < 400; ++k) {
            std::string phone = "555-" + std::to_string(9000 - k);
            std::string street = std::to_string(k) + " Main St";
            if (k == 120) street = "ELM STREET 4";
            if (k == 250 || k == 300) street = "elm street 9";
            if (k == 300) phone = "555-" + std::to_string(9000 - 250);
            ASSERT_TRUE(db_->execute("INSERT INTO tblGuest (sPhone_no, szStreet_ad, sLast_na) VALUES ('" + phone +
                                     "', '" + street + "', 'Guest" + std::to_string(k) + "')")
                            .ok());
        }
        ASSERT_TRUE(laying.commit().ok());
    }
    void TearDown() override { db::probe::watchStatements({}); }

    // The find's statement (the one that takes a single row), and the row it lands on.
    struct Found {
        std::string sql, name;
    };
    Found find(const std::string& criterion, bool last) {
        db::Recordset rs = test::open(*db_, "SELECT * FROM tblGuest ORDER BY sPhone_no");
        Found f;
        db::probe::watchStatements([&](std::string_view sql) {
            if (sql.find("LIMIT 1") != std::string_view::npos && sql.rfind("EXPLAIN", 0) != 0) f.sql = sql;
        });
        ok(last ? rs.FindLast(criterion) : rs.FindFirst(criterion));
        db::probe::watchStatements({});
        f.name = rs.noMatch() ? "(none)" : shown(rs.field("sLast_na"));
        return f;
    }

    test::TempRoot root_;
    std::optional<db::Database> db_;
};

TEST_F(FindPlan, ACriterionWithoutAnIndexReadsTheTableOnceAndStillLandsOnTheFirstInTheOrder) {
    struct Case {
        const char* criterion;
        bool last;
        const char* name;  // the row found
        bool offIndex;     // the order kept off its index
    };
    // Phones run down with the rows: the first Elm guest in the phone order is the last stored,
    // the two sharing a phone come in the order they were stored.
    for (const Case& c : {
             Case{"szStreet_ad LIKE 'Elm*'", false, "Guest250", true},
             Case{"szStreet_ad LIKE 'Elm*'", true, "Guest120", true},
             Case{"szStreet_ad LIKE 'elm street 9*'", true, "Guest300", true},
             Case{"szStreet_ad LIKE 'Oak*'", false, "(none)", true},
             // Criteria with an index of their own are searched through it, the order as written.
             Case{"sPhone_no LIKE '555-875*'", false, "Guest250", false},
             Case{"sLast_na = 'Guest7'", false, "Guest7", false},
         }) {
        SCOPED_TRACE(std::string(c.criterion) + (c.last ? " (last)" : " (first)"));
        Found f = find(c.criterion, c.last);
        EXPECT_EQ(f.name, c.name);
        ASSERT_FALSE(f.sql.empty());
        EXPECT_EQ(f.sql.find("+(") != std::string::npos, c.offIndex) << f.sql;
        std::string plan = planOf(f.sql);
        ASSERT_EQ(plan.find("refused"), std::string::npos) << plan;
        // No step walks an index without searching it.
        EXPECT_FALSE(walksAnIndex(plan)) << plan;
        if (!c.offIndex) {
            EXPECT_NE(plan.find("SEARCH"), std::string::npos) << plan;
        }
    }
}

TEST_F(FindPlan, AFindWithoutACriterionStillTakesTheFirstRowThroughTheOrdersIndex) {
    db::Recordset rs = test::open(*db_, "SELECT * FROM tblGuest ORDER BY sPhone_no");
    std::string taken;
    db::probe::watchStatements([&](std::string_view sql) {
        if (sql.find("LIMIT 1") != std::string_view::npos) taken = sql;
    });
    ok(rs.MoveLast());
    db::probe::watchStatements({});
    EXPECT_EQ(shown(rs.field("sLast_na")), "Guest0");
    EXPECT_EQ(taken.find("+("), std::string::npos) << taken;
    EXPECT_TRUE(walksAnIndex(planOf(taken))) << planOf(taken);
}

}  // namespace
