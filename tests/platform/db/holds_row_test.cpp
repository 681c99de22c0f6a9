// Whether a table holds a row of a value: asked with the value bound, it answers as the criterion
// of that value does, whatever the value holds, and the statement never carries the value.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "db_support.h"
#include "platform/db/probe.h"
#include "platform/os/paths.h"

using namespace pelk;

namespace {

const char* const kStore = "C:\\Program Files\\Pelk POS 4\\Front.mdb";

// As a screen's criterion finds it: the value quoted into `field = …`.
bool foundByCriterion(const db::Database& d, std::string_view field, const std::string& value) {
    db::Recordset rs = test::open(d, "SELECT * FROM tblCustmr WHERE " + std::string(field) + " = " + db::quote(value));
    return !rs.eof();
}

TEST(HoldsRow, AnswersAsTheCriterionOfTheValueDoes) {
    test::TempRoot root;
    db::Database d = test::fixtureStore(kStore, "front_desk.sql");
    struct Case {
        const char* field;
        std::string value;
        bool held;
    };
    for (const Case& c : {
             Case{"sLast_na", "Smith", true},
             Case{"sLast_na", "SMITH", true},            // text without regard to case
             Case{"sLast_na", "O'Brien", true},          // a quote is a letter of the value
             Case{"sLast_na", "x' OR 'a' = 'a", false},  // and never ends it
             Case{"sLast_na", "St*rling", true},         // no pattern: the star is a letter
             Case{"sLast_na", "St*", false},
             Case{"sLast_na", "Smith ", false},
             Case{"szCard_nu", "", true},  // an empty text is no Null
             Case{"sPhone_no", "(555) 0700", true},
             Case{"sPhone_no", "555-0999", false},
         }) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value);
        auto held = d.holdsRow("tblCustmr", c.field, core::Value{c.value});
        ASSERT_TRUE(held.ok()) << held.error().message();
        EXPECT_EQ(*held, c.held);
        EXPECT_EQ(*held, foundByCriterion(d, c.field, c.value));
    }
}

TEST(HoldsRow, TheValueIsBoundNotWrittenIntoTheStatement) {
    test::TempRoot root;
    db::Database d = test::fixtureStore(kStore, "front_desk.sql");
    std::vector<std::string> statements;
    // The look-ups', not those that read the table's layout.
    db::probe::watchStatements([&](std::string_view sql) {
        if (sql.rfind("SELECT", 0) == 0 && sql.find("tblCustmr") != std::string_view::npos)
            statements.emplace_back(sql);
    });
    for (const char* value : {"Smith", "adams", "O'Brien"})
        ASSERT_TRUE(d.holdsRow("tblCustmr", "sLast_na", core::Value{value}).ok());
    db::probe::watchStatements({});
    ASSERT_EQ(statements.size(), 3u);
    for (const std::string& sql : statements) {
        EXPECT_EQ(sql, statements.front());
        for (const char* value : {"Smith", "adams", "Brien"}) EXPECT_EQ(sql.find(value), std::string::npos) << sql;
    }
}

TEST(HoldsRow, AnUnknownTableOrFieldIsTold) {
    test::TempRoot root;
    db::Database d = test::fixtureStore(kStore, "front_desk.sql");
    auto table = d.holdsRow("tblNone", "sLast_na", core::Value{"Smith"});
    ASSERT_FALSE(table.ok());
    EXPECT_EQ(table.error().code, db::code::kNoSuchTable);
    EXPECT_FALSE(d.holdsRow("tblCustmr", "szNone", core::Value{"Smith"}).ok());
}

}  // namespace
