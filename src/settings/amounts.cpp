#include "settings/amounts.h"

#include <algorithm>
#include <compare>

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

WholeRead readWholeText(std::string_view text, long long least, long long most) {
    const std::string t = core::text::trim(text);
    WholeRead read;
    const bool digits = !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    if (!digits) {
        read.why = t.empty() ? "is blank" : "is not a whole number";
        return read;
    }
    // Leading zeros aside, more digits than the most has is more than the most.
    const std::string significant = t.substr(std::min(t.find_first_not_of('0'), t.size() - 1));
    const bool beyond = significant.size() > 18;
    const long long value = beyond ? 0 : std::stoll(significant);
    if (beyond || value < least || value > most) {
        read.why = "is not from " + std::to_string(least) + " to " + std::to_string(most);
        return read;
    }
    read.number = value;
    return read;
}

}  // namespace pelk::settings
