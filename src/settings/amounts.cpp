/*
 * Turns typed amounts and counts into values by a rule. readAmountText parses with the station's
 * reader, then checkAmount applies the sign, cents and most limits in that order, and the first
 * one that fails is reported. AmountBox keeps the text typed, its amount and the reason for any
 * refusal, so under() can hold the same box to another rule later. readWholeText takes plain
 * digits only and checks their range without overflowing.
 */
#include "settings/amounts.h"

#include <algorithm>
#include <compare>
#include <utility>

#include "platform/core/format.h"
#include "platform/core/text.h"

namespace pelk::settings {

AmountRead readAmountText(std::string_view text, AmountRule rule) {
    // Only a rule that takes empty as zero skips parsing here. Other blank text goes to
    // readAmount, which gives its own reason.
    if (rule.emptyIsZero && core::text::trim(text).empty()) return {core::Money{}, {}};
    AmountRead read;
    read.amount = core::readAmount(text, &read.why);
    return read.amount ? checkAmount(*read.amount, rule) : read;
}

AmountRead checkAmount(core::Money amount, AmountRule rule) {
    if (amount < core::Money{} && !rule.negativeAllowed) return {std::nullopt, "is below zero"};
    // For example, 12.345 differs from its two-place rounding, so it is refused rather than
    // silently rounded.
    if (rule.wholeCents && amount.rounded(2) != amount) return {std::nullopt, "has fractions of a cent"};
    if (rule.most && amount > *rule.most) return {std::nullopt, "is more than " + rule.most->toPlainText()};
    return {amount, {}};
}

AmountBox AmountBox::typed(std::string_view text, AmountRule rule) {
    AmountBox box;
    // Only a truly empty text gives an empty box; text made only of blanks is still read by the
    // rule.
    if (text.empty()) return box;
    AmountRead read = readAmountText(text, rule);
    box.amount_ = read.amount;
    box.text_ = std::string(text);
    box.why_ = std::move(read.why);
    return box;
}

AmountBox AmountBox::written(std::string_view text) {
    AmountBox box;
    if (text.empty()) return box;
    box.amount_ = core::Money::parse(text);
    box.text_ = std::string(text);
    if (!box.amount_) box.why_ = "is not an amount";
    return box;
}

std::optional<core::Money> AmountBox::orZero() const {
    if (empty()) return core::Money{};
    return amount_;
}

AmountRead AmountBox::under(AmountRule rule) const {
    if (core::text::trim(text_).empty() && !amount_)
        return rule.emptyIsZero ? AmountRead{core::Money{}, {}} : AmountRead{std::nullopt, "is blank"};
    // Blanks that the box's own rule read as 0 are refused by a use whose rule does not take an
    // empty box.
    if (core::text::trim(text_).empty() && !text_.empty() && !rule.emptyIsZero) return {std::nullopt, "is blank"};
    if (!amount_) return {std::nullopt, why_};
    return checkAmount(*amount_, rule);
}

std::string AmountBox::shown() const {
    if (!text_.empty()) return text_;
    return amount_ ? core::format(*amount_, core::kAmountFormat) : std::string();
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
    // A long long holds every 18-digit number, so stoll cannot overflow here. Anything longer is
    // refused as out of range.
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
