#include "reports/common.h"

#include "platform/core/text.h"
#include "platform/db/quoting.h"
#include "settings/amounts.h"

namespace pelk::reports {

std::optional<std::pair<std::string, std::string>> dateRange(const ui::TextBox& from, const ui::TextBox& to) {
    std::optional<std::string> first = db::dateLiteral(from.text());
    if (!first) {
        ui::MsgBox("Please enter a valid From date.", ui::kCritical);
        return std::nullopt;
    }
    std::optional<std::string> last = db::dateLiteral(to.text());
    if (!last) {
        ui::MsgBox("Please enter a valid To date.", ui::kCritical);
        return std::nullopt;
    }
    return std::pair{*first, *last};
}

void guardExpenseAmounts(ui::Data& expenses, ui::DBGrid& grid) {
    expenses.onValidate([&grid](int& action, int& save) {
        for (const auto& [field, text] : grid.pendingEdits()) {
            if (!core::text::equalsNoCase(field, "Total") || core::text::trim(text).empty()) continue;
            // A credit is an expense below zero.
            if (settings::readAmountBox(text, "The amount", {.negativeAllowed = true, .wholeCents = true})) continue;
            if (action == ui::kDataActionUnload)
                save = 0;
            else
                action = ui::kDataActionCancel;
            return;
        }
    });
}

}  // namespace pelk::reports
