/*
 * Reads a payment box's typed text once into an amount, keeping the text and any refusal reason,
 * and answers them back to the screen.
 */
#include "folio/paid_amount.h"

#include <utility>

#include "platform/core/format.h"
#include "settings/amounts.h"

namespace pelk::folio {

PaidAmount PaidAmount::typed(std::string_view text) {
    PaidAmount paid;
    // Empty text leaves the box empty, which orZero counts as 0.
    if (text.empty()) return paid;
    settings::AmountRead read = settings::readAmountText(text, {.wholeCents = true});
    paid.amount_ = read.amount;
    paid.text_ = std::string(text);
    paid.why_ = std::move(read.why);
    return paid;
}

std::optional<core::Money> PaidAmount::orZero() const {
    if (empty()) return core::Money{};
    return amount_;
}

std::string PaidAmount::shown() const {
    if (!text_.empty()) return text_;
    return amount_ ? core::format(*amount_, core::kAmountFormat) : std::string();
}

}  // namespace pelk::folio
