// The one tax rule of the folio and the split check: rates read exactly, each tax rounded once.

#include "settings/tax.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/money.h"

namespace pelk::settings {
namespace {

core::Money cents(std::int64_t n) { return core::Money::fromUnits(n * 100); }

TaxRate rate(const char* text) { return readTaxRate(text).value(); }

TEST(TaxRule, ATaxIsTheRatesExactShareRoundedOnceToTheCent) {
    struct Case {
        const char* amount;
        const char* rate;
        const char* tax;
    };
    for (const Case& c : {Case{"1.03", "0.0825", "0.08"}, Case{"10.10", "0.0825", "0.83"}, Case{"100", "0.075", "7.5"},
                          Case{"2.50", "0.07", "0.18"}, Case{"-2.50", "0.07", "-0.18"}, Case{"100", "0.08875", "8.88"},
                          Case{"100", " 0.1 ", "10"}, Case{"100", ".05", "5"}, Case{"100", "", "0"},
                          Case{"100", "1", "100"}, Case{"100", "0.0750000000", "7.5"}}) {
        core::Money amount = *core::Money::parse(c.amount);
        EXPECT_EQ(taxOn(amount, rate(c.rate)).toPlainText(), c.tax) << c.amount << " at " << c.rate;
    }
}

// A rate kept in the store was written by this station's settings box (digits and a point), by an
// older station or by another program: only a plain fraction from 0 to 1 is a rate.
TEST(TaxRule, AStoredRateIsReadStrictly) {
    for (const char* text : {"0x1A", "50", "-5", "abc", "1e308", "7.5e-2", "0.1%", "nan", "inf", "1.0000000001", "1.5",
                             "+0.1", "0.07 5", "0..1", ".", "$0.10", "0,075", "0.0825000001"})
        EXPECT_EQ(readTaxRate(text), std::nullopt) << '"' << text << '"';
    EXPECT_EQ(readTaxRate("0.0825"), TaxRate{82500000});
    EXPECT_EQ(readTaxRate("1"), TaxRate{1000000000});
    EXPECT_EQ(readTaxRate("1.000"), TaxRate{1000000000});
    EXPECT_EQ(readTaxRate("0"), TaxRate{0});
    EXPECT_EQ(readTaxRate("  "), TaxRate{0});
    EXPECT_EQ(readTaxRate("0.123456789"), TaxRate{123456789});
}

// The rule takes the settings as values and names the rate that cannot be read; the second rate
// matters only where the second tax is charged.
TEST(TaxRule, TheRuleOfTheSettingsOrTheRateThatIsWrong) {
    TaxSettings canada{"Canada", {"Tax Rate", "0.05"}, {"second Tax Rate", "0.07"}};
    TaxRuleOutcome read = taxRuleOf(canada);
    ASSERT_TRUE(read.rule);
    EXPECT_EQ(read.rule->rate1, rate("0.05"));
    EXPECT_EQ(read.rule->rate2, rate("0.07"));
    EXPECT_TRUE(read.rule->second);

    TaxSettings wrongFirst{"United States", {"Tax Rate", "0x1A"}, {"second Tax Rate", "0.07"}};
    read = taxRuleOf(wrongFirst);
    EXPECT_FALSE(read.rule);
    EXPECT_EQ(read.wrong.name, "Tax Rate");
    EXPECT_EQ(read.wrong.text, "0x1A");

    TaxSettings wrongSecond{"Canada", {"Tax Rate", "0.05"}, {"second Tax Rate", "50"}};
    read = taxRuleOf(wrongSecond);
    EXPECT_FALSE(read.rule);
    EXPECT_EQ(read.wrong.name, "second Tax Rate");

    wrongSecond.country = "United States";
    read = taxRuleOf(wrongSecond);
    ASSERT_TRUE(read.rule);
    EXPECT_FALSE(read.rule->second);
}

// Every amount up to 2,000.00 at a rate of four places, against the cent worked out in whole
// numbers: rounding through a double and then to the cent missed by a cent on hundreds of them.
TEST(TaxRule, NoAmountIsOffByACentAtAFourPlaceRate) {
    TaxRate r = rate("0.0825");
    int wrong = 0;
    for (std::int64_t c = 1; c <= 200000; ++c) {
        std::int64_t expected = (c * 825 + 5000) / 10000;
        if (taxOn(cents(c), r) != cents(expected) && ++wrong <= 3) ADD_FAILURE() << c << " cents";
    }
    EXPECT_EQ(wrong, 0);
}

TEST(TaxRule, TheSecondTaxIsOnTheSubtotalAndTheFirstTax) {
    auto t = taxesOn(cents(10000), TaxRule{rate("0.1"), rate("0.05"), true});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tax1, cents(1000));
    EXPECT_EQ(t->tax2, cents(550));
    EXPECT_EQ(t->total, cents(11550));
    auto one = taxesOn(cents(10000), TaxRule{rate("0.1"), rate("0.05"), false});
    ASSERT_TRUE(one);
    EXPECT_EQ(one->tax2, core::Money{});
    EXPECT_EQ(one->total, cents(11000));
}

// A subtotal the books hold whose taxes take the total past them is no total.
TEST(TaxRule, TaxesThatTakeTheTotalBeyondTheBooksAreNone) {
    core::Money most = core::kMostAmount;
    EXPECT_FALSE(taxesOn(most, TaxRule{rate("0.1"), {}, false}));
    EXPECT_FALSE(taxesOn(core::readAmount("90,000,000,000").value(), TaxRule{rate("0.1"), rate("0.05"), true}));
    EXPECT_FALSE(taxesOn(-most, TaxRule{rate("0.01"), {}, false}));
    auto none = taxesOn(most, TaxRule{});
    ASSERT_TRUE(none);
    EXPECT_EQ(none->total, most);
    auto within = taxesOn(core::readAmount("90,000,000,000").value(), TaxRule{rate("0.1"), {}, false});
    ASSERT_TRUE(within);
    EXPECT_EQ(within->total, core::readAmount("99,000,000,000").value());
}

// The country is the store settings' list entry as it stands: nothing else names Canada.
TEST(TaxRule, OnlyAStoreInCanadaChargesTheSecondTax) {
    struct Case {
        const char* country;
        bool second;
    };
    for (const Case& c : {Case{"Canada", true}, Case{"United States", false}, Case{"United Kingdom", false},
                          Case{"", false}, Case{"canada", false}, Case{"Canada ", false}})
        EXPECT_EQ(chargesSecondTax(c.country), c.second) << '"' << c.country << '"';
}

}  // namespace
}  // namespace pelk::settings
