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
#include "platform/ui/controls.h"
#include "settings/amount_boxes.h"
#include "settings/amounts.h"

namespace pelk::folio::rooms {

inline std::optional<core::Money> amountOf(std::string_view text) { return core::Money::parse(text); }

inline std::string formatted(core::Money m) { return core::format(m, core::kAmountFormat); }

// A payment box written from its money; the box's change, which reads what the clerk types, finds
// the text the money shows and leaves the money as it is.
inline void showPaid(ui::TextBox& box, settings::AmountBox& held, settings::AmountBox now) {
    held = std::move(now);
    box.setText(held.shown());
}

// The box's change: a text the clerk typed (or anyone wrote) is read into the box's money.
inline void readTyped(const ui::TextBox& box, settings::AmountBox& held) {
    if (box.text() != held.shown()) held = settings::AmountBox::typed(box.text());
}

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
