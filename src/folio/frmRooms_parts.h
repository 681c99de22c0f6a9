#pragma once
// What the room screen's files share: reading and writing its amount boxes, and the order book's
// save inside the unit of work the screen began.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "folio/order_book.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/error.h"
#include "settings/amount_boxes.h"

namespace pelk::folio::rooms {

inline std::optional<core::Money> amountOf(std::string_view text) { return core::Money::parse(text); }

inline std::string formatted(core::Money m) { return core::format(m, core::kAmountFormat); }

// The box's amount where it is used (an empty box counts as 0); nullopt when the clerk typed no
// amount, and the clerk is told, naming the box by `what` ("The amount received").
inline std::optional<core::Money> usePaid(const settings::AmountBox& paid, std::string_view what) {
    auto amount = paid.orZero();
    if (!amount) settings::tellRefused(what, paid.shown(), paid.why(), "nothing was posted");
    return amount;
}

// The folio's change saved in the unit of work whose beginning is `status`: the book's outcome,
// or none with the failure left in `status`.
inline std::optional<SaveOutcome> saveIn(OrderBook& book, const FolioChange& change, db::Status& status) {
    if (!status) return std::nullopt;
    auto saved = book.save(change);
    if (!saved) {
        status = saved.error();
        return std::nullopt;
    }
    return std::move(*saved);
}

}  // namespace pelk::folio::rooms
