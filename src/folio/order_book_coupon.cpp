// The coupon rule as the order book applies it: judged where the coupon is stored, against the
// folio as stored then, never against what a screen shows.

#include <compare>
#include <initializer_list>
#include <optional>
#include <vector>

#include "folio/order_book.h"
#include "folio/tender_rule.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/error.h"
#include "settings/tax.h"

namespace pelk::folio {

namespace {

core::Money amountOf(const core::Value& v) { return v.isNull() ? core::Money{} : v.toMoney(); }

}  // namespace

// Another station's cash may have landed since the screen read the folio, and the screen's total
// box may hold anything the clerk left in it: what is owed is worked out here, inside the save's
// unit of work, from the lines stored (this save's included) and the payments stored before it.
db::Result<bool> OrderBook::couponWithinOwed(const FolioChange& change, const StoredFolio& before,
                                             const StoredFolio& after, SaveOutcome& out) {
    if (!change.coupon || *change.coupon <= core::Money{}) return true;
    core::Money subtotal;
    for (const StoredLine& l : after.lines) {
        auto sum = core::checkedAdd(subtotal, amountOf(l.price));
        // Beyond the books: the header's step refuses the save as too large.
        if (!sum) return true;
        subtotal = *sum;
    }
    auto taxes = folioTaxes(subtotal, change.taxes);
    if (!taxes) return true;
    std::optional<core::Money> owed = taxes->total;
    for (const core::Value* paid : {&before.receive, &before.card, &before.coupon})
        if (owed) owed = core::checkedSub(*owed, amountOf(*paid));
    if (!owed) return true;
    auto taken = takeTender(*owed, change.received.value_or(core::Money{}), *change.coupon);
    if (!taken || !taken->couponRefused) return true;
    out.result = SaveResult::CouponBeyondOwed;
    out.coupon = *change.coupon;
    out.owed = *owed;
    out.folio = before;
    return false;
}

}  // namespace pelk::folio
