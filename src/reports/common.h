#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/design.h"

namespace pelk::ui {
class DBGrid;
class Data;
class TextBox;
}  // namespace pelk::ui

namespace pelk::reports {

// A record grid's rows drawn without dividers, until the clerk asks for them.
inline constexpr int kNoDividers = 0;

// The record grid of a report whose rows the clerk edits, adds and deletes in place: no record
// selectors, a vertical scroll bar, no row dividers. Applied after the grid's own place and look.
inline const std::initializer_list<ui::DesignProperty> kRecordGrid = {
    {"RecordSelectors", false}, {"ScrollBars", 2},     {"AllowUpdate", true},
    {"AllowAddNew", true},      {"AllowDelete", true}, {"RowDividerStyle", kNoDividers}};

// The range of two date boxes as date literals for a query, read from what the boxes hold (never
// their raw text); nullopt when a box holds no date, the clerk told which one.
std::optional<std::pair<std::string, std::string>> dateRange(const ui::TextBox& from, const ui::TextBox& to);

// A record grid's money columns (`fields`: each field with the words that name it to the clerk,
// "The amount") are read as strictly as any amount box before their row is written: one that is
// not wholly an amount, or has fractions of a cent, is told and not stored (the row stays being
// edited; on closing, its edits are dropped). Below zero is a credit, and taken.
void guardGridAmounts(ui::Data& data, ui::DBGrid& grid, std::vector<std::pair<std::string, std::string>> fields);

}  // namespace pelk::reports
