/*
 * Builds column rules for record grids and installs a check on a grid's data control. Before a row
 * is written, that check runs each edited cell in a ruled column through its rule. amountColumn
 * and wholeColumn make rules whose `read` turns typed text into the text to store, or refuses it
 * with a reason. guardGridCells then either writes the tidy text back into the grid or cancels the
 * write.
 */
#include "settings/grid_cells.h"

#include <type_traits>
#include <utility>

#include "platform/core/text.h"
#include "platform/ui/data.h"
#include "platform/ui/dbgrid.h"
#include "settings/amount_boxes.h"
#include "settings/amounts.h"

namespace pelk::settings {

GridCellRule amountColumn(std::string field, std::string what, AmountRule rule) {
    auto read = [rule](std::string_view typed, std::string& why) -> std::optional<std::string> {
        // Blank or all-space text is returned exactly as typed, spaces included, and is never
        // refused.
        if (core::text::trim(typed).empty()) return std::string(typed);
        AmountRead amount = readAmountText(typed, rule);
        if (!amount.amount) {
            why = amount.why;
            return std::nullopt;
        }
        // The stored text is the typed text trimmed, not the parsed amount, so the clerk's own way
        // of writing the amount is kept.
        return core::text::trim(typed);
    };
    return {std::move(field), std::move(what), std::move(read)};
}

GridCellRule wholeColumn(std::string field, std::string what, long long least, long long most) {
    auto read = [least, most](std::string_view typed, std::string& why) -> std::optional<std::string> {
        if (core::text::trim(typed).empty()) return std::string(typed);
        WholeRead whole = readWholeText(typed, least, most);
        if (!whole.number) {
            why = whole.why;
            return std::nullopt;
        }
        // The stored text is the number as read. For example, if readWholeText takes " 12 " as 12,
        // then "12" is stored.
        return std::to_string(*whole.number);
    };
    return {std::move(field), std::move(what), std::move(read)};
}

void guardGridCells(ui::Data& data, ui::DBGrid& grid, std::vector<GridCellRule> rules, std::string nothingDone) {
    // The handler holds `grid` by reference, so the grid must outlive the data control's Validate
    // handler.
    data.onValidate([&grid, rules = std::move(rules), nothingDone = std::move(nothingDone)](int& action, int& save) {
        for (const auto& [field, text] : grid.pendingEdits()) {
            for (const GridCellRule& rule : rules) {
                // Field names match regardless of case. Only the first rule naming a field is
                // used, because an accepted cell breaks out of the loop and a refused one returns.
                if (!core::text::equalsNoCase(field, rule.field)) continue;
                std::string why;
                std::optional<std::string> stored = rule.read(text, why);
                if (stored) {
                    // The tidy form goes to the store: the row being left is still the grid's own.
                    if (*stored != text)
                        for (int c = 0; c < grid.cols(); ++c)
                            if (core::text::equalsNoCase(grid.columnField(c), field)) grid.setColumnText(c, *stored);
                    break;
                }
                tellRefused(rule.what, text, why, nothingDone);
                // When the form is unloading, setting save to 0 drops the row's edits and lets the
                // close go on. Otherwise the action is cancelled, so the row stays on screen as
                // typed.
                if (action == ui::kDataActionUnload)
                    save = 0;
                else
                    action = ui::kDataActionCancel;
                // Checking stops at the first refused cell, so only one refusal is shown per
                // write.
                return;
            }
        }
    });
}

}  // namespace pelk::settings
