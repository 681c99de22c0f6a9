// What an amount box holds: its text read once, and then held to each use's rule as reading the
// text by that rule would.

#include "settings/amounts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/money.h"

namespace pelk::settings {
namespace {

std::string described(const AmountRead& read) {
    return read.amount ? read.amount->toPlainText() : "refused: " + read.why;
}

// A box read as typed and held later to a stricter rule refuses what that rule refuses, in the same
// words, and takes what it takes: blanks, signs, fractions of a cent and the most included.
TEST(AmountBox, HeldToAUsesRuleItReadsAsItsTextReadByThatRule) {
    const std::vector<std::string> texts = {"",    "  ",    "25",  "$1,234.50", "-5",  "1.005",
                                            "0.0", "12,34", "abc", "150",       "100", "99999999999.99999"};
    struct Rule {
        const char* name;
        AmountRule rule;
    };
    const std::vector<Rule> rules = {
        {"the default", {}},
        {"money that changes hands", {.wholeCents = true}},
        {"no empty box", {.emptyIsZero = false}},
        {"a refund", {.negativeAllowed = true, .wholeCents = true}},
        {"a share", {.most = core::Money::fromInt(100)}},
        {"any amount", kAnyAmount},
    };
    for (const std::string& text : texts)
        for (const Rule& r : rules) {
            SCOPED_TRACE("\"" + text + "\" held to " + r.name);
            EXPECT_EQ(described(AmountBox::typed(text, kAnyAmount).under(r.rule)),
                      described(readAmountText(text, r.rule)));
        }
    // A box read by a rule of its own and held to that rule, or to one stricter on blanks or cents.
    struct Held {
        const char* name;
        AmountRule read, used;
    };
    for (const Held& h : {Held{"paid, as paid", {.wholeCents = true}, {.wholeCents = true}},
                          Held{"default, without an empty box", {}, {.emptyIsZero = false}},
                          Held{"default, to the cent", {}, {.wholeCents = true}}})
        for (const std::string& text : texts) {
            SCOPED_TRACE("\"" + text + "\" " + h.name);
            EXPECT_EQ(described(AmountBox::typed(text, h.read).under(h.used)), described(readAmountText(text, h.used)));
        }
}

// What the box shows and holds, typed, written by another screen or written from money.
TEST(AmountBox, ShowsWhatWasTypedOrTheMoneyItWasWrittenFrom) {
    struct Case {
        const char* name;
        AmountBox box;
        const char* shown;
        std::optional<const char*> amount;  // as plain text; nullopt for none
        const char* why;
    };
    for (const Case& c : {
             Case{"empty", AmountBox{}, "", std::nullopt, ""},
             Case{"typed", AmountBox::typed("$1,234.5"), "$1,234.5", "1234.5", ""},
             Case{"typed, refused", AmountBox::typed("12,34"), "12,34", std::nullopt, "has a comma out of place"},
             Case{"written in brackets", AmountBox::written("(12.00)"), "(12.00)", "-12", ""},
             Case{"written, no amount", AmountBox::written("ten"), "ten", std::nullopt, "is not an amount"},
             Case{"from money, to the cent", AmountBox(core::Money::parse("1234.5678").value()), "1,234.57", "1234.57",
                  ""},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.box.shown(), c.shown);
        EXPECT_EQ(c.box.amount() ? std::optional<std::string>(c.box.amount()->toPlainText()) : std::nullopt,
                  c.amount ? std::optional<std::string>(*c.amount) : std::nullopt);
        EXPECT_EQ(c.box.why(), c.why);
        EXPECT_EQ(c.box.empty(), std::string(c.name) == "empty");
    }
}

}  // namespace
}  // namespace pelk::settings
