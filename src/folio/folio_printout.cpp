// The folio's printout as values: nothing here reads a screen.

#include "folio/folio_printout.h"

#include "folio/frmRooms_parts.h"
#include "platform/core/text.h"
#include "platform/core/value.h"
#include "settings/tax.h"

namespace pelk::folio {

using core::text::spaces;
using rooms::amountOf;
using rooms::formatted;

namespace {

core::Money storedAmount(const core::Value& v) { return v.isNull() ? core::Money{} : v.toMoney(); }

std::string shownAmount(const core::Value& v) { return v.isNull() ? std::string("0.00") : formatted(v.toMoney()); }

// A free item prints no charge; a charge that is no amount prints as it stands.
std::string printedCharge(const core::Value& price) {
    std::string charge = price.toText();
    auto amount = amountOf(charge);
    if (!amount) return charge;
    return *amount == core::Money{} ? std::string() : formatted(*amount);
}

// Each kind of payment on a line of its own, the cash as tendered with the change given back from
// it, and the balance what the folio still owes: the lines add up to the total.
InvoiceBody::Payment paymentOf(const StoredFolio& folio, core::Money changeGiven) {
    core::Money received = receivedOn(folio);
    core::Money card = storedAmount(folio.card);
    core::Money coupon = storedAmount(folio.coupon);
    core::Money total = storedAmount(folio.total);
    core::Money cash = received - card + changeGiven;
    core::Money paid = received + changeGiven + coupon;
    InvoiceBody::Payment payment;
    if (cash != core::Money{} || (card == core::Money{} && coupon == core::Money{})) payment.cash = formatted(cash);
    if (card != core::Money{}) payment.card = formatted(card);
    if (coupon != core::Money{}) payment.coupon = formatted(coupon);
    payment.received = formatted(paid);
    payment.change = formatted(changeGiven);
    payment.balance = formatted(total - paid + changeGiven);
    return payment;
}

}  // namespace

core::Money receivedOn(const StoredFolio& folio) {
    return core::checkedAdd(storedAmount(folio.receive), storedAmount(folio.card))
        .value_or(storedAmount(folio.receive));
}

InvoiceBody folioInvoiceBody(const StoredFolio& folio, const PrintedStay& stay, core::Money change,
                             const std::optional<settings::TaxRule>& rule, const std::vector<UnsettledCard>& pending) {
    InvoiceBody body;
    body.stayHeading = spaces(4) + "Guest#" + spaces(10) + "From:" + spaces(12) + "To:" + spaces(13) +
                       "Room:" + spaces(8) + "Folio#:" + spaces(16) + "\n";
    body.stayLine = spaces(5) + stay.guests + spaces(18) + stay.dateIn + spaces(9) + stay.dateOut + spaces(13) +
                    stay.room + spaces(13) + stay.number;
    body.stayValues = {stay.guests, stay.dateIn, stay.dateOut, stay.room, stay.number};
    body.itemsHeading = spaces(3) + "Day/Qty" + spaces(25) + "Description" + spaces(33) + "Charges" + spaces(11);
    for (const StoredLine& l : folio.lines)
        body.items.push_back({l.qty.toText(), l.text.toText(), printedCharge(l.price)});
    body.tax1 = shownAmount(folio.tax);
    auto taxes = rule ? folioTaxes(storedAmount(folio.subTotal), *rule) : std::nullopt;
    body.tax2 = taxes ? formatted(taxes->tax2) : std::string();
    body.total = shownAmount(folio.total);
    if (receivedOn(folio) != core::Money{} || storedAmount(folio.coupon) != core::Money{})
        body.payment = paymentOf(folio, change);
    for (const UnsettledCard& card : pending) body.pendingCards.push_back(formatted(card.amount));
    body.notesSubtotal = shownAmount(folio.subTotal);
    body.what = "the folio of room " + stay.room;
    return body;
}

}  // namespace pelk::folio
