/*
 * Lists the removed-items log in a grid whose rows can be corrected or deleted but not added. It
 * exports the rows to a spreadsheet and renews the log from its blank template on request. The
 * constructor applies the design, binds the grid's columns to datRemv and guards the price column.
 * Form_Load places the screen, points datRemv at the log in the data path and puts today in the
 * date boxes. Close returns to the report hub, and each export reads whatever datRemv's recordset
 * holds.
 */
#include "reports/frmRepRemv.h"

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "reports/frmBMReport.h"
#include "reports/stores.h"
#include "settings/common.h"
#include "settings/data_path.h"
#include "settings/export.h"
#include "settings/grid_cells.h"

namespace pelk::sheet {
class Workbook;
}

namespace pelk::reports {

namespace {

// Spreadsheet currency format, with negatives in parentheses.
constexpr const char* kMoney = "$#,##0.00_);($#,##0.00)";

// Each entry is a sheet heading, the log field it reads and the cell format, in the sheet's column
// order.
const std::vector<settings::SheetColumn> kSheet = {
    {"Type", "szType_out", ""},
    {"Waiter", "szWaiter_out", ""},
    {"Removed Items", "szItems_out", ""},
    {"Price", "szPrice_out", kMoney},
    {"Reason", "szReason_out", ""},
    {"Manager", "szManager_out", kMoney},
    {"Date", "szDate_out", "m/d/yyyy_);(m/d/yyyy)"},
    {"Time", "szTime_out", "[h]:mm"},
};

// The title's face, underlined.
constexpr ui::FontRole kTitleFont{"Arial", 14.25, true, false, true};

// datRemv's record source is the whole tblRemv table; no date criterion is ever set on it.
const ui::FormDesign kDesign{
    {{"Caption", "Items Been Removed"}, {"MDIChild", true}, {"BorderStyle", 0}, {"Width", 11280}, {"Height", 7560}},
    {
        {"Label1",
         {360, 240, 3495, 420},
         {{"Caption", "Items Been Removed"}, {"Font", kTitleFont}, {"ForeColor", ui::color::kRed}, {"BackStyle", 0}}},
        {"datRemv", {}, {{"Connect", "Access 2000;"}, {"RecordSource", "tblRemv"}, {"Visible", false}}},
        {"DBGrid1",
         {240, 840, 8520, 5880},
         {{"BackColor", ui::color::kWhite},
          {"ForeColor", ui::color::kDarkBlue},
          {"ColumnHeaders", true},
          {"RecordSelectors", true},
          {"ScrollBars", 2},
          {"AllowUpdate", true},
          {"AllowDelete", true},
          {"AllowAddNew", false}}},
        {"Label25", {9120, 840, 1215, 255}, {{"Caption", "From:"}, {"Font", ui::font::kSans10Bold}, {"BackStyle", 0}}},
        {"txtFrom", {9120, 1110, 1815, 315}, {{"Font", ui::font::kSans10Bold}, {"Alignment", ui::kCenter}}},
        {"Label26", {9120, 1560, 1215, 255}, {{"Caption", "To:"}, {"Font", ui::font::kSans10Bold}, {"BackStyle", 0}}},
        {"txtTo", {9120, 1830, 1815, 315}, {{"Font", ui::font::kSans10Bold}, {"Alignment", ui::kCenter}}},
        {"cmdExcel",
         {9120, 2400, 1815, 855},
         {{"Style", 1}, {"Picture", ui::picture("Exporting to Excel")}, {"ToolTipText", "Print Reports"}}},
        {"cmdPrintPrev",
         {9120, 3480, 1815, 855},
         {{"Style", 1}, {"Picture", ui::picture("Export n Print Preview")}, {"ToolTipText", "Print Reports"}}},
        {"imgRenew",
         {9360, 5280, 1335, 1095},
         {{"Picture", ui::picture("Renew")}, {"Stretch", true}, {"ToolTipText", "Renew"}}},
        {"cmdClose",
         {9240, 6600, 1635, 800},
         {{"Style", 1}, {"Picture", ui::picture("Back")}, {"BackColor", ui::color::kLightGrey}}},
    }};

}  // namespace

frmRepRemv::frmRepRemv() {
    ui::applyDesign(*this, kDesign);
    // Each column binds a log field to a heading, a width and a format.
    DBGrid1.setColumns({{"szType_out", "Type:", 675, ""},
                        {"szWaiter_out", "Waiter:", 795, ""},
                        {"szItems_out", "Removed Items:", 1650, ""},
                        {"szPrice_out", "Price:", 855, "Currency"},
                        {"szReason_out", "Reason:", 1335, ""},
                        {"szManager_out", "Managers:", 915, ""},
                        {"szDate_out", "Date:", 975, "Short Date"},
                        {"szTime_out", "Time", 885, "Medium Time"}});
    // The grid is bound before the guard, which is handed both the data control and the grid.
    DBGrid1.setDataSource(datRemv);
    // A price corrected here is read as strictly as any amount; a removed credit line keeps its sign.
    settings::guardGridCells(
        datRemv, DBGrid1,
        {settings::amountColumn("szPrice_out", "The price", {.negativeAllowed = true, .wholeCents = true})});

    cmdClose.onClick([this] { cmdClose_Click(); });
    imgRenew.onClick([this] { imgRenew_Click(); });
    cmdExcel.onClick([this] { cmdExcel_Click(); });
    cmdPrintPrev.onClick([this] { cmdPrintPrev_Click(); });
}

void frmRepRemv::Form_Load() {
    // The boxes only show the day: the grid always lists the whole log.
    std::string today = core::shortDate(core::clock::today());
    txtFrom.setText(today);
    txtTo.setText(today);
    settings::CentreForm(*this, 11);
    // The log is taken from the data path, while the renewal below names the store and its
    // template through kRemovedItemsStore and kRemovedItemsTemplate.
    datRemv.setDatabaseName(settings::ResolveDataPath(kRemovedItemsStore));
}

void frmRepRemv::cmdClose_Click() {
    // The screen is unloaded first, and then the hub is shown.
    Unload();
    ui::forms().get<frmBMReport>().Show();
}

// Only a "Del" given to this very question clears the log. The program folder's log is renewed
// whole from its template or, when that cannot be, left whole and the clerk told.
void frmRepRemv::imgRenew_Click() {
    // The renewal names the template and the live log, and the screen it works for; the question
    // it asks comes from AskChoiceBox beside imgRenew, and its result is not used here.
    settings::Renewal renewal;
    renewal.templateFile = kRemovedItemsTemplate;
    renewal.liveFile = kRemovedItemsStore;
    renewal.screen = this;
    (void)settings::RenewFromTemplate([this] { return settings::AskChoiceBox("3", imgRenew); }, renewal);
}

// ---- Export ----

sheet::Workbook* frmRepRemv::ExcelLoadSales() { return settings::ExcelLoadSales(goExcel, datRemv.Recordset(), kSheet); }

// Each export rebuilds the workbook; Show opens it, while the print preview button hands it over
// with Preview.
void frmRepRemv::cmdExcel_Click() { settings::handOver(ExcelLoadSales(), settings::Hand::Show); }

void frmRepRemv::cmdPrintPrev_Click() { settings::handOver(ExcelLoadSales(), settings::Hand::Preview); }

}  // namespace pelk::reports
