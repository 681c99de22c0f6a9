/*
 * Shared helpers for report screens: dateRange reads both date boxes as query literals and stops
 * at the first bad box with a message; guardGridAmounts turns field and name pairs into amount
 * rules for a grid.
 */
#include "reports/common.h"

#include <utility>

#include "platform/db/quoting.h"
#include "platform/ui/ui.h"
#include "settings/grid_cells.h"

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
    std::vector<settings::GridCellRule> rules;
    // Every listed column gets the same rule, credits allowed and whole cents only; the strings
    // are moved out, so `fields` is spent.
    for (auto& [field, what] : fields)
        rules.push_back(
            settings::amountColumn(std::move(field), std::move(what), {.negativeAllowed = true, .wholeCents = true}));
    settings::guardGridCells(data, grid, std::move(rules), "nothing was posted");
}

}  // namespace pelk::reports
