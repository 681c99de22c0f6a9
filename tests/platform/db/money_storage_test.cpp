// Every amount the program takes reads back from the stores exactly as it was written, through
// every kind of field that holds money; the next amount up is refused.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "db_support.h"
#include "platform/core/money.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "support/temp_root.h"

using namespace pelk;

namespace {

core::Money units(std::int64_t u) { return core::Money::fromUnits(u); }

class MoneyStorage : public ::testing::Test {
protected:
    test::TempRoot root;
    const std::string path = os::programPath("Amounts.mdb");
    db::Database store() {
        db::StoreDecl decl{"Amounts.mdb",
                           {{"tblAmounts",
                             {{"ID", db::Kind::Counter},
                              {"cAmt", db::Kind::Currency},
                              {"dAmt", db::Kind::Double},
                              {"szAmt", db::Kind::Text}},
                             {}}}};
        EXPECT_TRUE(db::ensureStore(path, decl).ok());
        return *db::Database::open(path);
    }
    // What another program reading the file sees of a double field: SQLite's own text of it.
    std::string rawText(const std::string& field, std::size_t row) {
        sqlite3* raw = nullptr;
        sqlite3_open(os::mapPath(path).string().c_str(), &raw);
        sqlite3_stmt* s = nullptr;
        std::string sql =
            "SELECT CAST(\"" + field + "\" AS TEXT) FROM tblAmounts ORDER BY ID LIMIT 1 OFFSET " + std::to_string(row);
        std::string text;
        if (sqlite3_prepare_v2(raw, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        sqlite3_close(raw);
        return text;
    }
};

TEST_F(MoneyStorage, TheLargestAmountAndItsNeighboursReadBackEqualInEveryMoneyField) {
    db::Database d = store();
    const core::Money most = core::kMostAmount;
    const std::vector<core::Money> amounts = {most,
                                              units(most.units() - 1),
                                              -most,
                                              units(-most.units() + 1),
                                              units(1),
                                              units(-1),
                                              units(0),
                                              units(123456789012345),
                                              core::readAmount("89.00").value(),
                                              core::readAmount("1,234.50").value()};
    // The limit is what a clerk can type, to the last unit, and not one unit more.
    EXPECT_EQ(core::readAmount("99,999,999,999.9999"), most);
    EXPECT_EQ(core::readAmount("-99,999,999,999.9999"), -most);
    EXPECT_EQ(core::readAmount("100,000,000,000.0000"), std::nullopt);
    EXPECT_EQ(core::readAmount("-100,000,000,000"), std::nullopt);

    db::Recordset rs = test::open(d, "tblAmounts");
    for (core::Money m : amounts) {
        ASSERT_TRUE(rs.AddNew().ok());
        ASSERT_TRUE(rs.setField("cAmt", core::Value(m)).ok()) << m.toPlainText();
        ASSERT_TRUE(rs.setField("dAmt", m.toDouble()).ok()) << m.toPlainText();
        ASSERT_TRUE(rs.setField("szAmt", m.toPlainText()).ok()) << m.toPlainText();
        ASSERT_TRUE(rs.Update().ok()) << m.toPlainText();
    }
    db::Recordset back = test::open(d, "SELECT * FROM tblAmounts ORDER BY ID");
    for (std::size_t k = 0; k < amounts.size(); ++k, (void)back.MoveNext()) {
        ASSERT_FALSE(back.eof());
        const core::Money m = amounts[k];
        EXPECT_EQ(back.field("cAmt")->toMoney(), m) << m.toPlainText();
        EXPECT_EQ(core::Money::fromDouble(back.field("dAmt")->toDouble()), m) << m.toPlainText();
        EXPECT_EQ(core::Money::parse(back.field("szAmt")->toText()), m) << m.toPlainText();
        // Another program reads the double as SQLite writes it out, and gets the amount.
        EXPECT_EQ(core::Money::parse(rawText("cAmt", k)), m) << rawText("cAmt", k);
        EXPECT_EQ(core::Money::parse(rawText("dAmt", k)), m) << rawText("dAmt", k);
    }

    // One unit beyond, either sign, is refused by the money field, whichever way it arrives.
    ASSERT_TRUE(rs.AddNew().ok());
    for (core::Value beyond :
         {core::Value(units(most.units() + 1)), core::Value(-units(most.units() + 1)), core::Value("100000000000"),
          core::Value("$100,000,000,000.00"), core::Value(1e11), core::Value(1e300),
          core::Value(std::int64_t{100000000000}), core::Value(units(INT64_MAX))}) {
        EXPECT_EQ(rs.setField("cAmt", beyond).error().code, db::code::kConversion) << beyond.toText();
    }
    ASSERT_TRUE(rs.CancelUpdate().ok());
}

// The exactness the limit rests on, over far more amounts than a store would be written with:
// the double of every four-place amount up to the limit gives that amount back.
TEST_F(MoneyStorage, EveryAmountUpToTheLimitSurvivesItsDouble) {
    std::mt19937_64 random(20261212);
    const std::int64_t most = core::kMostAmount.units();
    int wrong = 0;
    for (int k = 0; k < 200000; ++k) {
        std::int64_t u = most - static_cast<std::int64_t>(random() % 100000000000000ULL);
        for (std::int64_t v : {u, -u}) {
            if (core::Money::fromDouble(units(v).toDouble()) != units(v) && ++wrong <= 3) ADD_FAILURE() << v;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Another program (or a damaged page) may leave an amount beyond the books in a money field: it is
// refused on reading as on writing, through every way a screen reads a field, never handed on as a
// figure (a whole number above 922,337,203,685,477 once wrapped around into a negative amount).
TEST_F(MoneyStorage, AnAmountBeyondTheBooksStoredByAnotherProgramIsRefusedOnReading) {
    (void)store();
    struct Stored {
        const char* raw;  // as SQLite keeps it: an integer or a real
        std::optional<core::Money> read;
    };
    const std::vector<Stored> cases = {
        {"1000000000000000", std::nullopt},
        {"922337203685478", std::nullopt},
        {"-1000000000000000", std::nullopt},
        {"100000000000", std::nullopt},
        {"-100000000000", std::nullopt},
        {"99999999999", core::Money::fromInt(99999999999)},
        {"-99999999999", core::Money::fromInt(-99999999999)},
        {"99999999999.9999", core::kMostAmount},
        {"100000000000.0001", std::nullopt},
        {"1e300", std::nullopt},
        {"-1e20", std::nullopt},
        {"20", core::Money::fromInt(20)},
    };
    {
        test::Station other(path);
        for (const Stored& c : cases)
            ASSERT_EQ(other.exec("INSERT INTO tblAmounts (cAmt) VALUES (" + std::string(c.raw) + ")"), SQLITE_OK);
    }
    auto d = db::Database::open(path);
    ASSERT_TRUE(d.ok());
    for (const char* source : {"SELECT * FROM tblAmounts ORDER BY ID", "SELECT cAmt FROM tblAmounts ORDER BY ID"}) {
        db::Recordset rs = test::open(*d, source);
        for (const Stored& c : cases) {
            SCOPED_TRACE(std::string(source) + ": " + c.raw);
            ASSERT_FALSE(rs.eof());
            auto value = rs.field("cAmt");
            auto lent = rs.fieldLent("cAmt");
            if (c.read) {
                ASSERT_TRUE(value.ok()) << value.error().message();
                EXPECT_EQ(value->toMoney(), *c.read);
                ASSERT_TRUE(lent.ok());
                EXPECT_EQ((*lent)->toMoney(), *c.read);
            } else {
                ASSERT_FALSE(value.ok()) << value->toText();
                EXPECT_EQ(value.error().code, db::code::kConversion);
                EXPECT_EQ(value.error().message(), path + ": Overflow (field 'cAmt').");
                ASSERT_FALSE(lent.ok()) << (*lent)->toText();
                EXPECT_EQ(lent.error().code, db::code::kConversion);
                EXPECT_EQ(rs.fieldText("cAmt"), "");
            }
            ASSERT_TRUE(rs.MoveNext().ok());
        }
    }
}

// A report's sum in SQL is exact, and one beyond the books is the engine's overflow, not a figure.
TEST_F(MoneyStorage, ASumBeyondTheBooksIsRefused) {
    db::Database d = store();
    ASSERT_TRUE(d.execute("INSERT INTO tblAmounts (cAmt) VALUES (99999999999.9999)").ok());
    db::Recordset one = test::open(d, "SELECT Sum(cAmt) AS S FROM tblAmounts");
    EXPECT_EQ(one.field("S")->toMoney(), core::kMostAmount);
    ASSERT_TRUE(d.execute("INSERT INTO tblAmounts (cAmt) VALUES (0.0001)").ok());
    auto two = d.openRecordset("SELECT Sum(cAmt) AS S FROM tblAmounts");
    bool refused = !two.ok() || !two->field("S").ok();
    EXPECT_TRUE(refused);
}

}  // namespace
