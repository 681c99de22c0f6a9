#include "reports/common.h"

#include "platform/core/text.h"
#include "platform/db/quoting.h"
#include "settings/amount_boxes.h"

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

void guardGridAmounts(ui::Data& data, ui::DBGrid& grid, std::vector<std::pair<std::string, std::string>> fields) {
    data.onValidate([&grid, fields = std::move(fields)](int& action, int& save) {
        for (const auto& [field, text] : grid.pendingEdits()) {
            if (core::text::trim(text).empty()) continue;
            for (const auto& [money, what] : fields) {
                if (!core::text::equalsNoCase(field, money)) continue;
                if (settings::readAmountBox(text, what, {.negativeAllowed = true, .wholeCents = true})) continue;
                if (action == ui::kDataActionUnload)
                    save = 0;
                else
                    action = ui::kDataActionCancel;
                return;
            }
        }
    });
}

}  // namespace pelk::reports
