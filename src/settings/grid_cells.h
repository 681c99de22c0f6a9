#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Callers write amountColumn's rule in braces, naming no type, so its header comes with this one;
// iwyu sees no use of it.
#include "settings/amounts.h"  // IWYU pragma: export

namespace pelk::ui {
class DBGrid;
class Data;
}  // namespace pelk::ui

namespace pelk::settings {

// A column of a record grid that is read strictly before its row is written.
struct GridCellRule {
    std::string field;
    // Names the column to the clerk: "The price".
    std::string what;
    // The text to store for what was typed (the text itself, or its tidy form), or nullopt with
    // why it is refused, completing a sentence about the text.
    std::function<std::optional<std::string>(std::string_view typed, std::string& why)> read;
};

// A money column read by the amount rule; an amount taken is stored as typed, without the blanks
// around it, and an empty cell stays empty.
GridCellRule amountColumn(std::string field, std::string what, AmountRule rule);
// A column of counts from `least` to `most` (readWholeText); an empty cell stays empty.
GridCellRule wholeColumn(std::string field, std::string what, long long least, long long most);

// Before a row of `grid` is written, each cell it changed in a ruled column is read: the first one
// refused is told (its column named, then "Please type it again; " and `nothingDone`) and nothing
// is written, the row staying as typed for correction; as the screen closes, the row's edits are
// dropped instead. The grid's data control's Validate is this guard's.
void guardGridCells(ui::Data& data, ui::DBGrid& grid, std::vector<GridCellRule> rules,
                    std::string nothingDone = "the row was not stored");

}  // namespace pelk::settings
