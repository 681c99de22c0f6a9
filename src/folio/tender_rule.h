#pragma once

#include <optional>

#include "platform/core/money.h"

namespace pelk::folio {

// What a payment keyed on a folio comes to, by one rule wherever it is keyed (the room screen's
// boxes, the tender): a coupon pays only what is owed, and change comes out of the cash alone.
struct TenderTaken {
    // The coupon is more than what is owed (or nothing is owed): nothing of it may be posted.
    bool couponRefused = false;
    // The cash that stays with the hotel, and the change handed back out of the cash.
    core::Money cashKept, change;
    // What the change box shows: cash and the coupon taken less what is owed; below zero, what is
    // still owed.
    core::Money shown;
    // What was owed before this payment, as given.
    core::Money owed;
};

// `owed` is what the folio owes before this payment, `cash` and `coupon` what is keyed now.
// Where nothing is owed, cash is a deposit, kept whole. Nullopt when beyond the books.
std::optional<TenderTaken> takeTender(core::Money owed, core::Money cash, core::Money coupon);

}  // namespace pelk::folio
