#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/money.h"

namespace pelk::folio {

// What a payment box of the room screen (the amount received, the coupon) holds between the
// clerk's actions, kept as money: the screen works with the money and writes the box from it. What
// the clerk types is read once, as typed, by the rule money that changes hands is read by; a text
// that rule refuses is kept as typed, with why, so it is refused in the clerk's own words wherever
// the amount is used.
class PaidAmount {
public:
    // An empty box.
    PaidAmount() = default;
    // An amount the screen writes, held as its box shows it, to the cent: what the clerk sees is
    // what a save takes.
    explicit PaidAmount(core::Money amount) : amount_(amount.rounded(2)) {}
    // What the clerk typed; blanks alone read as 0, as an empty box does where an amount is used.
    static PaidAmount typed(std::string_view text);

    bool empty() const { return !amount_ && text_.empty(); }
    // The amount the box holds; nullopt when it is empty or holds no amount.
    const std::optional<core::Money>& amount() const { return amount_; }
    // The amount, an empty box counting as 0; nullopt when the clerk typed no amount.
    std::optional<core::Money> orZero() const;
    // What the box shows: the text as typed, or the amount as the screen writes amounts.
    std::string shown() const;
    // Why the text typed is no amount, completing a sentence about it; empty for an amount.
    const std::string& why() const { return why_; }

private:
    std::optional<core::Money> amount_;
    std::string text_, why_;
};

}  // namespace pelk::folio
