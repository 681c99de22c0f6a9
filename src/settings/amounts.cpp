#include "settings/amounts.h"

#include "platform/core/text.h"

namespace pelk::settings {

AmountRead readAmountText(std::string_view text, AmountRule rule) {
    if (rule.emptyIsZero && core::text::trim(text).empty()) return {core::Money{}, {}};
    AmountRead read;
    read.amount = core::readAmount(text, &read.why);
    if (read.amount && *read.amount < core::Money{} && !rule.negativeAllowed) {
        read.amount.reset();
        read.why = "is below zero";
    }
    if (read.amount && rule.wholeCents && read.amount->rounded(2) != *read.amount) {
        read.amount.reset();
        read.why = "has fractions of a cent";
    }
    if (read.amount && rule.most && *read.amount > *rule.most) {
        read.amount.reset();
        read.why = "is more than " + rule.most->toPlainText();
    }
    return read;
}

}  // namespace pelk::settings
