#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/money.h"

namespace pelk::settings {

// How an amount box on the money path may be read.
struct AmountRule {
    // An empty box reads as 0 (the box was left alone); otherwise it is refused.
    bool emptyIsZero = true;
    // The screen has a road for a refund or a credit here.
    bool negativeAllowed = false;
    // Money that changes hands, or a box shown to the cent: a fraction of a cent is refused, as
    // more than four decimals are, never rounded away unseen.
    bool wholeCents = false;
    // The most the box takes, where a share is asked for (a percent takes at most 100).
    std::optional<core::Money> most = std::nullopt;
};

// An amount as the clerk typed it, by the station's number format ("$50.00", "1,234.50" and "50"
// read alike), or why it is refused: a text that is not wholly an amount, one too large for the
// books, or one the rule does not take. `why` completes a sentence about the text ("is below zero").
struct AmountRead {
    std::optional<core::Money> amount;
    std::string why;
};
AmountRead readAmountText(std::string_view text, AmountRule rule = {});

// The limits of `rule` (the sign, the cents, the most) on an amount already read: the amount, or
// why the rule refuses it.
AmountRead checkAmount(core::Money amount, AmountRule rule);

// Any amount the station's number format reads, either sign, to four places: a box read so keeps
// what was typed, and where it is used its amount is held to that use's rule (AmountBox::under).
inline const AmountRule kAnyAmount{.emptyIsZero = false, .negativeAllowed = true};

// What an amount box holds between the clerk's actions, kept as money: the screen works with the
// money and writes the box from it. What is typed is read once, as typed, by the box's rule; a
// text the rule refuses is kept as typed, with why, so it is refused in the clerk's own words
// wherever the amount is used.
class AmountBox {
public:
    // An empty box.
    AmountBox() = default;
    // An amount the screen writes, held as its box shows it, to the cent: what the clerk sees is
    // what is used.
    explicit AmountBox(core::Money amount) : amount_(amount.rounded(2)) {}
    // What the clerk typed, read by `rule`; blanks alone read as 0 where the rule takes an empty
    // box as 0. The default is the rule of money that changes hands.
    static AmountBox typed(std::string_view text, AmountRule rule = {.wholeCents = true});
    // A text another screen or a stored row wrote, read as the screens show amounts ("$8.50",
    // "(12.00)", more than four places rounded): a total, a subtotal.
    static AmountBox written(std::string_view text);

    bool empty() const { return !amount_ && text_.empty(); }
    // The amount the box holds; nullopt when it is empty or holds no amount.
    const std::optional<core::Money>& amount() const { return amount_; }
    // The amount, an empty box counting as 0; nullopt when the clerk typed no amount.
    std::optional<core::Money> orZero() const;
    // The amount held to a use's rule, as reading the text by that rule would give it; a rule
    // less strict than the box's own takes nothing the box refused.
    AmountRead under(AmountRule rule) const;
    // What the box shows: the text as typed, or the amount as the screen writes amounts.
    std::string shown() const;
    // Why the text typed is no amount, completing a sentence about it; empty for an amount.
    const std::string& why() const { return why_; }

private:
    std::optional<core::Money> amount_;
    std::string text_, why_;
};

// A count the clerk typed (nights, an item's number): digits only, blanks around them, from
// `least` to `most`; or why it is refused, completing a sentence about the text.
struct WholeRead {
    std::optional<long long> number;
    std::string why;
};
WholeRead readWholeText(std::string_view text, long long least, long long most);

}  // namespace pelk::settings
