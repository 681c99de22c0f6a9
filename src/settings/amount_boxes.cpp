#include "settings/amount_boxes.h"

#include <string>

#include "platform/ui/ui.h"

namespace pelk::settings {

std::optional<core::Money> readAmountBox(std::string_view text, std::string_view what, AmountRule rule,
                                         std::string_view nothingDone) {
    AmountRead read = readAmountText(text, rule);
    if (!read.amount) {
        ui::MsgBox(std::string(what) + " \"" + std::string(text) + "\" " + read.why + ". Please type it again; " +
                       std::string(nothingDone) + ".",
                   ui::kExclamation);
    }
    return read.amount;
}

void tellTooLarge(std::string_view what, std::string_view nothingDone) {
    ui::MsgBox(std::string(what) + " is too large to be posted; " + std::string(nothingDone) + ".", ui::kExclamation);
}

void tellWrongRate(const StoredRate& rate) {
    ui::MsgBox("The " + rate.name + " \"" + rate.text +
                   "\" kept in the store settings is not a rate from 0 to 1, so no tax is worked out from it and "
                   "nothing is posted with it. Please correct it on the store settings screen.",
               ui::kExclamation);
}

}  // namespace pelk::settings
