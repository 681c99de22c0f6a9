/*
 * Checks readAmount against what a clerk types, including the reason it gives for each refusal. It
 * also checks the checked add, subtract and multiply, which return nullopt for any result beyond
 * the books' limit kMostAmount, and the plain operators. Amounts are counted in units of one
 * ten-thousandth, so "50" is 500000 units. The plain operators must equal the checked result
 * wherever one exists, and they wrap in two's complement past the int64 range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/core/money.h"

using namespace pelk::core;

namespace {

// Money can hold these raw int64 extremes as units, but they lie far outside what the books take.
constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
// The most the books take, either sign.
constexpr std::int64_t kBooks = kMostAmount.units();

// Builds Money from raw units without readAmount's checks, so the tests can reach kMost and
// kLeast.
Money units(std::int64_t u) { return Money::fromUnits(u); }

}  // namespace

// Each row gives the text and its expected units: "1234.5" is 12345000 and "0.0725" is 725. A sign
// may come before the dollar sign, the decimal point may lead or trail, and commas must sit in
// groups of three.
TEST(MoneyReading, ReadsWhatAClerkTypesInTheStationsFormat) {
    struct {
        const char* text;
        std::int64_t units;
    } accepted[] = {
        // One amount, typed four ways.
        {"$50.00", 500000},
        {"50", 500000},
        {"50.00", 500000},
        {" 50 ", 500000},
        {"\t50\t", 500000},
        {"1,234.50", 12345000},
        {"1234.5", 12345000},
        {"$1,234.50", 12345000},
        {"12,345,678", 123456780000},
        {"999", 9990000},
        {"0", 0},
        {"-0", 0},
        {"007", 70000},
        {".5", 5000},
        {"$.75", 7500},
        {"50.", 500000},
        {"0.075", 750},
        {"0.0725", 725},
        {"0.0001", 1},
        {"-12.00", -120000},
        {"-$5.00", -50000},
        {"-$5", -50000},
        {"-1,000.13", -10001300},
        // The most the books take, either sign.
        {"99999999999.9999", kBooks},
        {"99,999,999,999.9999", kBooks},
        {"-$99,999,999,999.9999", -kBooks},
        {"99,999,999,999.9998", kBooks - 1},
    };
    for (const auto& c : accepted) {
        // why starts out non-empty, so the check at the end of the loop proves that a successful
        // read clears it.
        std::string why = "left over";
        std::optional<Money> got = readAmount(c.text, &why);
        ASSERT_TRUE(got) << '"' << c.text << "\" " << why;
        EXPECT_EQ(got->units(), c.units) << c.text;
        EXPECT_EQ(why, "") << c.text;
        EXPECT_EQ(readAmount(c.text), got) << c.text;  // `why` may be left out
    }

    // Surrounding spaces and tabs are trimmed, but a newline is not. A leading zero group
    // ("0,500") counts as a misplaced comma, and "1e308" is "not an amount" rather than too large.
    // 10^11 is the first amount beyond the books, so even int64's own limits, 922337203685477.5807
    // and below, are refused as too large.
    struct {
        const char* text;
        const char* why;
    } refused[] = {
        {"", "is blank"},
        {"   ", "is blank"},
        {"\t", "is blank"},
        {"12,34", "has a comma out of place"},
        {"1234,567", "has a comma out of place"},
        {"1,2345", "has a comma out of place"},
        {"1,234,56", "has a comma out of place"},
        {"1,,234", "has a comma out of place"},
        {",123", "has a comma out of place"},
        {"1,", "has a comma out of place"},
        {"0,500", "has a comma out of place"},
        {"1.234,50", "is not an amount"},
        {"2/30/2026", "is not an amount"},
        {"abc", "is not an amount"},
        {"12ab", "is not an amount"},
        {"0x1A", "is not an amount"},
        {"1e308", "is not an amount"},
        {"1.2.3", "is not an amount"},
        {"--5", "is not an amount"},
        {"$-5.00", "is not an amount"},  // the sign goes first: "-$5.00"
        {"+5", "is not an amount"},
        {"(12.00)", "is not an amount"},
        {"$ 5", "is not an amount"},
        {"5 0", "is not an amount"},
        {"5-", "is not an amount"},
        {"$", "is not an amount"},
        {"-", "is not an amount"},
        {".", "is not an amount"},
        {"-$", "is not an amount"},
        {"5\n", "is not an amount"},
        {"12.34567", "has more than four decimal places"},
        {"0.00005", "has more than four decimal places"},
        {"99999999999999999999", "is too large"},
        {"100000000000", "is too large"},
        {"100,000,000,000.0000", "is too large"},
        {"-100,000,000,000", "is too large"},
        {"922337203685477.5807", "is too large"},
        {"-922337203685477.5808", "is too large"},
        {"922337203685478", "is too large"},
        {"999,999,999,999,999,999,999,999,999.99", "is too large"},
    };
    for (const auto& c : refused) {
        std::string why;
        EXPECT_FALSE(readAmount(c.text, &why)) << '"' << c.text << '"';
        EXPECT_EQ(why, c.why) << '"' << c.text << '"';
        EXPECT_FALSE(readAmount(c.text)) << '"' << c.text << '"';
    }
}

TEST(MoneyReading, CheckedArithmeticSaysWhenAResultIsBeyondTheBooks) {
    // At the limits: exact up to the last unit, nothing past it, either sign.
    EXPECT_EQ(checkedAdd(units(kBooks - 1), units(1)), units(kBooks));
    EXPECT_EQ(checkedAdd(units(kBooks), units(1)), std::nullopt);
    EXPECT_EQ(checkedAdd(units(-kBooks), units(-1)), std::nullopt);
    EXPECT_EQ(checkedAdd(units(kBooks), units(-kBooks)), units(0));
    EXPECT_EQ(checkedSub(units(-kBooks + 1), units(1)), units(-kBooks));
    EXPECT_EQ(checkedSub(units(-kBooks), units(1)), std::nullopt);
    EXPECT_EQ(checkedSub(units(0), units(-kBooks)), units(kBooks));
    EXPECT_EQ(checkedSub(units(-1), units(kBooks)), std::nullopt);
    EXPECT_EQ(checkedAdd(Money::fromInt(50), Money::fromInt(25)), Money::fromInt(75));
    EXPECT_EQ(checkedSub(Money::fromInt(50), Money::fromInt(75)), Money::fromInt(-25));
    // Amounts Money holds but the books do not never come out of the checked arithmetic, and no
    // sum of them wraps; a result within the books is exact whatever the terms.
    EXPECT_EQ(checkedAdd(units(kMost), units(1)), std::nullopt);
    // Both terms lie beyond the books, yet their sum of -1 is exact and is returned.
    EXPECT_EQ(checkedAdd(units(kMost), units(kLeast)), units(-1));
    EXPECT_EQ(checkedSub(units(kLeast), units(1)), std::nullopt);
    // 0 - kLeast would not fit in an int64 at all, and it is refused rather than wrapped.
    EXPECT_EQ(checkedSub(units(0), units(kLeast)), std::nullopt);

    // A twelve-digit nightly rate for thirty nights is beyond the books; the rate alone is not.
    EXPECT_EQ(readAmount("999,999,999,999"), std::nullopt);
    // The rate is 10^10 dollars, 10^14 units. Thirty nights make 3×10^11 dollars, past the 10^11
    // limit, whether the 30 is passed as Money or as an integer.
    Money rate = readAmount("10,000,000,000").value();
    Money nights = Money::fromInt(30);
    EXPECT_EQ(checkedMul(rate, nights), std::nullopt);
    EXPECT_EQ(checkedMul(rate, std::int64_t{30}), std::nullopt);
    EXPECT_EQ(checkedMul(-rate, nights), std::nullopt);
    EXPECT_EQ(checkedMul(rate, Money::fromInt(1)), rate);
    EXPECT_EQ(checkedMul(rate, Money::fromInt(9)), readAmount("90,000,000,000"));
    // The largest rate thirty nights of which the books hold, to the unit.
    EXPECT_EQ(checkedMul(units(kBooks / 30), nights), units(kBooks / 30 * 30));
    EXPECT_EQ(checkedMul(units(kBooks / 30 + 1), nights), std::nullopt);
    EXPECT_EQ(checkedMul(units(kBooks / 30), std::int64_t{30}), units(kBooks / 30 * 30));
    EXPECT_EQ(checkedMul(units(kBooks / 30 + 1), std::int64_t{30}), std::nullopt);
    // The intermediate product overflows 64 bits while the result does not.
    EXPECT_EQ(checkedMul(units(kMost), readAmount("0.0001").value()), units(kMost / 10000 + 1));
    EXPECT_EQ(checkedMul(units(kBooks), Money::fromInt(1)), units(kBooks));
    // Half of 999999999999999 units is 499999999999999.5, which rounds up.
    EXPECT_EQ(checkedMul(units(kBooks), readAmount("0.5").value()), units(kBooks / 2 + 1));  // .5 of a unit rounds up
    EXPECT_EQ(checkedMul(units(kBooks), Money::fromInt(2)), std::nullopt);
    EXPECT_EQ(checkedMul(units(kMost), Money::fromInt(2)), std::nullopt);
    // Negating kLeast needs 2^63, which no int64 holds, so both overloads refuse.
    EXPECT_EQ(checkedMul(units(kLeast), Money::fromInt(-1)), std::nullopt);
    EXPECT_EQ(checkedMul(units(kLeast), std::int64_t{-1}), std::nullopt);
    EXPECT_EQ(checkedMul(units(-kBooks), std::int64_t{1}), units(-kBooks));
    EXPECT_EQ(checkedMul(units(-kBooks), Money::fromInt(1)), units(-kBooks));
    // Rounded back to four places half away from zero, exactly as operator* does.
    const char* factors[] = {"0.0001", "-0.0001", "0.5", "-0.5", "0.075", "0.70", "-0.70", "100.00", "0.0725", "3"};
    // Every pair of mixed signs and scales must match operator*. For example, 0.0001 × -0.5 is
    // -0.00005, which rounds to -1 unit, away from zero.
    for (const char* x : factors) {
        for (const char* y : factors) {
            Money a = readAmount(x).value(), b = readAmount(y).value();
            EXPECT_EQ(checkedMul(a, b), a * b) << x << " × " << y;
        }
    }
    EXPECT_EQ(checkedMul(readAmount("0.0001").value(), readAmount("0.5").value()), units(1));
    EXPECT_EQ(checkedMul(readAmount("-0.0001").value(), readAmount("0.5").value()), units(-1));
}

TEST(MoneyReading, TheOperatorsWrapRatherThanMisbehaveAndAreExactBelowTheLimits) {
    // Identical to the checked results wherever those exist.
    const std::int64_t values[] = {0, 1, -1, 12345, -98765, 500000, kMost / 2, kLeast / 2, kMost, kLeast};
    // kMost / 2, kLeast / 2 and the extremes lie beyond the books, so many pairs have no checked
    // result and are skipped.
    for (std::int64_t x : values) {
        for (std::int64_t y : values) {
            Money a = units(x), b = units(y);
            if (auto sum = checkedAdd(a, b)) {
                EXPECT_EQ(a + b, *sum);
                Money c = a;
                EXPECT_EQ(c += b, *sum);
            }
            if (auto difference = checkedSub(a, b)) {
                EXPECT_EQ(a - b, *difference);
                Money c = a;
                EXPECT_EQ(c -= b, *difference);
            }
            if (auto product = checkedMul(a, b)) {
                EXPECT_EQ(a * b, *product);
            }
            if (auto product = checkedMul(a, y)) {
                EXPECT_EQ(a * y, *product);
            }
        }
    }
    // Past the limits they wrap (no undefined behaviour for the sanitizer to find).
    EXPECT_EQ(units(kMost) + units(1), units(kLeast));
    EXPECT_EQ(units(kLeast) - units(1), units(kMost));
    EXPECT_EQ(-units(kLeast), units(kLeast));
    EXPECT_EQ(units(kMost) * std::int64_t{2}, units(-2));
    Money total = units(kMost);
    total += units(1);
    EXPECT_EQ(total, units(kLeast));
    // Plain text has no dollar sign or commas and always shows four decimals, even for kLeast,
    // whose magnitude fits in no int64.
    EXPECT_EQ(units(kLeast).toPlainText(), "-922337203685477.5808");
    EXPECT_EQ(units(kMost).toPlainText(), "922337203685477.5807");
}
