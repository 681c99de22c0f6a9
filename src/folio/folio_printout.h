#pragma once

#include <optional>
#include <string>
#include <vector>

#include "folio/order_book.h"
#include "folio/receipt.h"
#include "platform/core/money.h"

namespace pelk::settings {
struct TaxRule;
}

namespace pelk::folio {

// The stay a folio is printed for: the guests, the dates, the room and the folio's number.
struct PrintedStay {
    std::string guests, dateIn, dateOut, room, number;
};

// What the guest has paid on a folio, cash and card alike: the received box and every printout
// show it, so a folio paid by card shows no balance.
core::Money receivedOn(const StoredFolio& folio);

// The folio's page under the invoice's top, made from the folio as the order book returned it:
// its lines, taxes, total and payments. The book keeps neither the change given back from cash
// tendered (`change`) nor the second tax, which `rule` (the store's, where it could be read) works
// out from the stored subtotal as the screen's box shows it.
// `pending` are the folio's card payments a check-out could not settle: named, not counted.
InvoiceBody folioInvoiceBody(const StoredFolio& folio, const PrintedStay& stay, core::Money change,
                             const std::optional<settings::TaxRule>& rule,
                             const std::vector<UnsettledCard>& pending = {});

}  // namespace pelk::folio
