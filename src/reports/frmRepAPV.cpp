/*
 * Shows an expense table in an editable grid under a title and a back button. A hidden data
 * control is bound to the table named in the design, and the grid, which has no header row, gets
 * label headings placed over its columns. The constructor lays out the design, headings and
 * columns and attaches the amount guard to Total. Form_Load points the data control at the program
 * folder's store. Closing by the title refreshes first.
 */
#include "reports/frmRepAPV.h"

#include <initializer_list>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/os/paths.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "reports/common.h"
#include "reports/expenses.h"
#include "settings/common.h"

namespace pelk::reports {

namespace {

constexpr ui::FontRole kTitleFont{"Comic Sans MS", 15.75, true, false, true};

const ui::FormDesign kDesign{
    {{"Caption", "Expenses Reports "}, {"Width", 9240}, {"Height", 4110}},
    {
        {"Label1",
         {360, 120, 3975, 615},
         {{"Caption", "Expenses Reports "},
          {"Font", kTitleFont},
          {"ForeColor", ui::color::kDarkBlue},
          {"BackStyle", 0}}},
        {"datExpenses", {}, {{"Connect", "Access 2000;"}, {"RecordSource", "tbAuto_Ex"}, {"Visible", false}}},
        {"DBGrid1", {0, 1080, 9255, 3015}, {{"BackColor", ui::color::kWindowBackground}, {"ColumnHeaders", false}}},
        {"DBGrid1", {}, kRecordGrid},
        {"cmdClose",
         {7620, 0, 1635, 800},
         {{"Style", 1}, {"Picture", ui::picture("Back")}, {"BackColor", ui::color::kLightGrey}}},
    }};

}  // namespace

frmRepAPV::frmRepAPV() {
    ui::applyDesign(*this, kDesign);
    // The headings over the grid's columns.
    for (auto [heading, caption, left] : {
             // Every heading shares top 840, size 1215 by 255, font and colour; only caption and
             // left edge differ.
             std::tuple{&Label2, "Invoice:", 120.0},
             std::tuple{&Label3, "Date:", 960.0},
             std::tuple{&Label4, "Company:", 1920.0},
             std::tuple{&Label5, "Descriptions:", 4200.0},
             std::tuple{&Label6, "Method:", 7320.0},
             std::tuple{&Label7, "Total:", 8280.0},
         })
        ui::applyDesign(*this, {{heading->name(),
                                 {left, 840, 1215, 255},
                                 {{"Caption", caption},
                                  {"Font", ui::font::kSans10Bold},
                                  {"ForeColor", ui::color::kDarkBlue},
                                  {"BackStyle", 0}}}});

    // Widths total 9030 in the 9255-wide grid, leaving 225 beside the columns, where kRecordGrid's
    // vertical scroll bar sits.
    DBGrid1.setColumns({{"Invoice", "Invoice", 840, "General Number"},
                        {"Date", "Date", 990, "Short Date"},
                        {"Company", "Company", 2100, ""},
                        {"Description", "Description", 3150, ""},
                        {"Method", "Method", 975, ""},
                        {"Total", "Total", 975, "Currency"}});
    DBGrid1.setDataSource(datExpenses);
    // Only Total gets the amount rule.
    guardGridAmounts(datExpenses, DBGrid1, {{"Total", "The amount"}});

    cmdClose.onClick([this] { cmdClose_Click(); });
    Label1.onClick([this] { Label1_Click(); });
}

// The list edits the program folder's store: the copy the statement sums and the expense screen
// keeps, so what it shows is what was counted.
void frmRepAPV::Form_Load() {
    settings::CentreForm(*this, 2);
    // The store's path is set on each load; the record source stays the table named in the design.
    datExpenses.setDatabaseName(os::programPath(kExpenseStore));
}

void frmRepAPV::cmdClose_Click() { Unload(); }

// Refreshing writes a row still being edited before the list goes.
void frmRepAPV::Label1_Click() {
    (void)datExpenses.Refresh();
    Unload();
}

}  // namespace pelk::reports
