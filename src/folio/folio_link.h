#pragma once

#include <functional>
#include <optional>
#include <string>

#include "folio/folio_printout.h"
#include "folio/receipt.h"
#include "platform/core/money.h"

namespace pelk::folio {

// What a screen working on a room screen's folio (the tender) reports back, as a value the room
// screen acts on.
struct FolioNews {
    enum class Kind {
        HeaderGiven,          // a payment gave the folio its header, numbered `number`
        CardPosted,           // a card payment of `amount` stands on folio `number`
        CheckedOutElsewhere,  // the guest was checked out at another station
        LinesShown,           // a screen shows the folio's lines as the book holds them
        // Not yet stored: the room screen adds them to what it shows received and keeps for its
        // next save. Cash kept is `amount`, handed back to the guest `change`, with `coupon`.
        CashTaken,
        CouponTaken,  // a coupon of `coupon` taken beside a card
    };
    Kind kind;
    std::string number{};
    core::Money amount{};
    core::Money change{}, coupon{};
};

// Whom an invoice of the folio is made out to: the stay (its number as the folio's printouts
// carry it) and the guest with the clerk.
struct InvoiceParty {
    PrintedStay stay;
    InvoiceGuest guest;
};

// The room screen's side of its folio while it is open: which folio it shows now, what it does
// with news of it, and whom a printout of it is made out to (asking marks the folio's number as
// printed, as a printout on the room screen does). A screen handed the link holds it weakly, so
// news for a room screen closed since reaches nobody.
struct FolioLink {
    std::function<std::string()> shownNumber;
    // False (the clerk told why) when money taken cannot be added to what the screen shows; then
    // nothing of it is.
    std::function<bool(const FolioNews&)> hear;
    std::function<InvoiceParty()> printedFor;
    // What the guest still owes as the room screen shows it; nullopt when a box is no amount.
    std::function<std::optional<core::Money>()> owed;
    // Whether money taken could be heard now (the clerk told why not), asked before a card moves
    // money for it, so a charge never leaves its coupon behind.
    std::function<bool(const FolioNews&)> couldHear;
    // True while the room screen fills a payment screen from its folio: the amount it writes there
    // as owed is then `owed`, which the payment screen takes as money; any other text written there
    // is an amount of its own.
    bool handingOver = false;
};

}  // namespace pelk::folio
