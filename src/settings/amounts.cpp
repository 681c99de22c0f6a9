#include "settings/amounts.h"

#include <string>

#include "platform/core/text.h"
#include "platform/ui/ui.h"

namespace pelk::settings {

std::optional<core::Money> readAmountBox(std::string_view text, std::string_view what, AmountRule rule) {
    if (rule.emptyIsZero && core::text::trim(text).empty()) return core::Money{};
    std::string why;
    auto amount = core::readAmount(text, &why);
    if (amount && *amount < core::Money{} && !rule.negativeAllowed) {
        amount.reset();
        why = "is below zero";
    }
    if (amount && rule.wholeCents && amount->rounded(2) != *amount) {
        amount.reset();
        why = "has fractions of a cent";
    }
    if (!amount) {
        ui::MsgBox(
            std::string(what) + " \"" + std::string(text) + "\" " + why + ". Please type it again; nothing was posted.",
            ui::kExclamation);
    }
    return amount;
}

void tellTooLarge(std::string_view what) {
    ui::MsgBox(std::string(what) + " is too large to be posted; nothing was posted.", ui::kExclamation);
}

void tellWrongRate(const StoredRate& rate) {
    ui::MsgBox("The " + rate.name + " \"" + rate.text +
                   "\" kept in the store settings is not a rate from 0 to 1, so no tax is worked out from it and "
                   "nothing is posted with it. Please correct it on the store settings screen.",
               ui::kExclamation);
}

}  // namespace pelk::settings
