#pragma once

#include <optional>
#include <string>
#include <utility>

#include "platform/ui/data.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/ui.h"

namespace pelk::reports {

// The range of two date boxes as date literals for a query, read from what the boxes hold (never
// their raw text); nullopt when a box holds no date, the clerk told which one.
std::optional<std::pair<std::string, std::string>> dateRange(const ui::TextBox& from, const ui::TextBox& to);

// An expense grid's amount is read as strictly as any amount box before its row is written: one
// that is not wholly an amount, or has fractions of a cent, is told and not stored (the row stays
// being edited; on closing, its edits are dropped).
void guardExpenseAmounts(ui::Data& expenses, ui::DBGrid& grid);

}  // namespace pelk::reports
