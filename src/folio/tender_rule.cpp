/*
 * Works out one payment on a folio: checked sums give what the change box shows, and the change is
 * held between zero and the cash keyed.
 */
#include "folio/tender_rule.h"

#include <algorithm>
#include <compare>

namespace pelk::folio {

std::optional<TenderTaken> takeTender(core::Money owed, core::Money cash, core::Money coupon) {
    const core::Money none;
    TenderTaken t;
    t.owed = owed;
    t.couponRefused = coupon > none && coupon > std::max(owed, none);
    auto paid = core::checkedAdd(cash, t.couponRefused ? none : coupon);
    auto shown = paid ? core::checkedSub(*paid, owed) : std::nullopt;
    if (!shown) return std::nullopt;
    t.shown = *shown;
    // Owed 50, cash 40, coupon 20: the coupon is taken, shown is 10, change is 10 and the cash
    // kept is 30.
    t.change = owed > none ? std::clamp(*shown, none, std::max(cash, none)) : none;
    t.cashKept = cash - t.change;
    return t;
}

}  // namespace pelk::folio
