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

// A count the clerk typed (nights, an item's number): digits only, blanks around them, from
// `least` to `most`; or why it is refused, completing a sentence about the text.
struct WholeRead {
    std::optional<long long> number;
    std::string why;
};
WholeRead readWholeText(std::string_view text, long long least, long long most);

}  // namespace pelk::settings
