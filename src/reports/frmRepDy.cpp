/*
 * Shows the orders of a date range in a grid and sums them into a panel of boxes. The orders shown
 * are either those tagged with the front desk's method or those of one clerk's ID. From there it
 * prints a shift summary from the boxes or exports the listed orders to a spreadsheet. The
 * constructor lays out the screen and wires the events, and Form_Load sets today's range, reads
 * the shift times and fills the clerk list. Every view runs through showView, which reads the five
 * sums and the order list before any panel box changes. The summary and the export read what the
 * boxes and datOrder's recordset hold at that moment, so they follow the last view run.
 */
#include "reports/frmRepDy.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "folio/stores.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/print/printer.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "reports/common.h"
#include "reports/frmBMReport.h"
#include "reports/printouts.h"
#include "reports/stores.h"
#include "settings/amount_boxes.h"
#include "settings/common.h"
#include "settings/data_path.h"
#include "settings/export.h"
#include "shell/stores.h"

namespace pelk::sheet {
class Workbook;
}

namespace pelk::reports {

namespace {

// What every panel box shows when a view lists no order.
constexpr const char* kZero = "0.00";
// Sorted by ID, so the clerk pick list fills in ID order.
constexpr const char* kEmployeeSource = "SELECT * FROM tbEmplo ORDER BY szID_no ASC";
// The whole day: the design text of the hidden shift boxes, and what they are set back to when the
// shift store has no row.
constexpr const char* kShiftStart = "12:00 AM";
constexpr const char* kShiftClose = "11:59 PM";
// Spreadsheet currency format, with negatives in parentheses.
constexpr const char* kMoney = "$#,##0.00_);($#,##0.00)";

// Each entry is a sheet heading, the recordset field it reads and the cell format. The entries'
// order is the sheet's column order, so Received is the seventh.
const std::vector<settings::SheetColumn> kSheet = {
    {"Invoice", "Inv", ""},          {"Employees", "ID", ""},         {"Date", "Date", "m/d/yyyy_);(m/d/yyyy)"},
    {"Time", "Time", "h:mm AM/PM"},  {"Sale Price", "Total", kMoney}, {"Method", "Method", ""},
    {"Received", "Receive", kMoney},
};
// Received's place counted from 1 among kSheet's entries; the export's cell filter compares each
// column against it.
constexpr int kReceivedColumn = 7;
// The divider style imgRDS_Click switches the grid to from kNoDividers, and away from again.
constexpr int kLightGreyDividers = 6;

// The filter tags the front-desk view lists by: the front desk's folios, and the mark Search and
// the clerk list leave, which no order bears.
constexpr const char* kFrontDesk = "Zu";
constexpr const char* kSearched = "Seach";

// A box's text read back as the amount it shows (thousands separators included).
core::Money shown(const ui::TextBox& box) { return core::amountOrZero(box.text()); }

// The title's face, underlined, and the search's.
constexpr ui::FontRole kTitleFont{"Arial", 14.25, true, false, true};
constexpr ui::FontRole kSearchFont{"MS Serif", 8.25, true};

// The summary's amounts, right-aligned in their green boxes.
const std::initializer_list<ui::DesignProperty> kPanelAmount = {
    {"BackColor", ui::color::kLightGreen}, {"Font", ui::font::kDialogBold}, {"Alignment", ui::kRightJustify}};

// Form properties first, then each control's rect and properties, applied in the constructor.
// DBGrid1 has two entries: the second carries kRecordGrid's properties and no rect. The three data
// controls have no rect and stay hidden. txtTax and txtSub share a rect, and both are hidden.
const ui::FormDesign kDesign{
    {{"Caption", "Sales Reports"}, {"MDIChild", true}, {"BorderStyle", 0}, {"Width", 12285}, {"Height", 7740}},
    {
        {"Label1",
         {360, 360, 2295, 495},
         {{"Caption", "Sales Reports"},
          {"Font", kTitleFont},
          {"ForeColor", ui::color::kDarkBlue},
          {"BackStyle", 0},
          {"ToolTipText", "Exit"}}},
        {"Label3",
         {3720, 360, 2055, 255},
         {{"Caption", "Search by Employees ID:"}, {"Font", kSearchFont}, {"BackStyle", 0}}},
        {"txtID", {3840, 645, 855, 360}, {{"BackColor", ui::color::kWhite}, {"Font", ui::font::kSans10Bold}}},
        {"cmbID", {4680, 645, 975, 360}, {{"BackColor", ui::color::kLightGreen}, {"Font", ui::font::kSans10Bold}}},
        {"cmdSearch",
         {5640, 630, 855, 375},
         {{"Caption", "Search"},
          {"Style", 1},
          {"BackColor", ui::color::kLightYellow},
          {"Font", ui::font::kSans10Bold}}},
        {"Label25", {6600, 390, 630, 255}, {{"Caption", "From:"}, {"Font", ui::font::kSans10Bold}, {"BackStyle", 0}}},
        {"Label26", {6840, 720, 375, 255}, {{"Caption", "To:"}, {"Font", ui::font::kSans10Bold}, {"BackStyle", 0}}},
        {"txtFrom", {7320, 420, 1335, 285}, {{"Font", ui::font::kSans10Bold}, {"Alignment", ui::kCenter}}},
        {"txtTo", {7320, 720, 1335, 312}, {{"Font", ui::font::kSans10Bold}, {"Alignment", ui::kCenter}}},
        {"cmdTotal",
         {7800, 1320, 855, 1215},
         {{"Caption", "All"},
          {"Style", 1},
          {"BackColor", ui::color::kWhite},
          {"Font", ui::font::kSans13Bold},
          {"ToolTipText", "Double Click"}}},
        {"imgRDS", {7800, 3240, 705, 1140}, {{"Picture", ui::picture("Lines")}, {"Stretch", true}}},
        {"datOrder", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
        {"datEmploye", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
        {"DatSet", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
        {"DBGrid1", {240, 1200, 7575, 5895}, {{"BackColor", ui::color::kWhite}, {"ColumnHeaders", true}}},
        {"DBGrid1", {}, kRecordGrid},
        // The summary's panel: a white card with its shadow, the figures in green on it.
        {"Label7", {9240, 150, 2085, 3810}, {{"BackColor", ui::color::kDarkGrey}}},
        {"Label4", {9120, 90, 2085, 3810}, {{"BackColor", ui::color::kWhite}}},
        {"txtChk",
         {9360, 1560, 495, 285},
         {{"BackColor", ui::color::kLightGreen}, {"Font", ui::font::kDialogBold}, {"Alignment", ui::kCenter}}},
        {"txtAmount", {9840, 1560, 1095, 285}, kPanelAmount},
        {"txtReceived", {9840, 2120, 1095, 285}, kPanelAmount},
        {"txtCCard", {9840, 2595, 1095, 285}, kPanelAmount},
        {"txtCoupon", {9840, 3075, 1095, 285}, kPanelAmount},
        {"txtTotalReceived", {9360, 3560, 1575, 285}, kPanelAmount},
        // The boxes the summary reads and writes, never shown.
        {"txtTax", {9360, 3960, 1095, 285}, {{"Visible", false}}},
        {"txtSub", {9360, 3960, 1095, 285}, {{"Visible", false}}},
        {"Label5", {}, {{"Caption", "Start Time:"}, {"Visible", false}}},
        {"Label6", {}, {{"Caption", "End Time:"}, {"Visible", false}}},
        {"txtSTime", {}, {{"Text", kShiftStart}, {"Alignment", ui::kCenter}, {"Visible", false}}},
        {"txtETime", {}, {{"Text", kShiftClose}, {"Alignment", ui::kCenter}, {"Visible", false}}},
        {"cmdExcel",
         {8880, 4080, 1320, 855},
         {{"Style", 1}, {"Picture", ui::picture("Exporting to Excel")}, {"ToolTipText", "Print Reports"}}},
        {"cmdPrintPrev",
         {10200, 4080, 1320, 855},
         {{"Style", 1}, {"Picture", ui::picture("Export n Print Preview")}, {"ToolTipText", "Print Reports"}}},
        {"cmdPSummary", {9720, 5160, 1335, 1095}, {{"Style", 1}, {"Picture", ui::picture("Print Summary")}}},
        {"cmdClose",
         {9600, 6600, 1455, 720},
         {{"Style", 1},
          {"Picture", ui::picture("Back")},
          {"BackColor", ui::color::kLightGrey},
          {"MouseIcon", ui::picture("Back")},
          {"MousePointer", 99}}},
    }};

}  // namespace

// The design must be applied before the caption labels, the grid columns and the events below,
// since each of those works on controls the design has placed.
frmRepDy::frmRepDy() {
    ui::applyDesign(*this, kDesign);
    // The summary's captions, each over its box on the panel.
    for (auto [caption, text, at] : {
             // Each tuple holds a caption label, its text and its rect; they are applied one at a
             // time through the label's name.
             std::tuple{&Label2, "Chks", ui::DesignRect{9360, 1320, 495, 255}},
             std::tuple{&lblAmount, "Total Sales:", ui::DesignRect{9840, 1320, 1095, 255}},
             std::tuple{&lblReceived, "Cash Received:", ui::DesignRect{9360, 1920, 1575, 255}},
             std::tuple{&Label8, "Credit Card:", ui::DesignRect{9360, 2400, 1095, 255}},
             std::tuple{&Label9, "Coupont:", ui::DesignRect{9360, 2880, 855, 255}},
             std::tuple{&Label10, "Total Received:", ui::DesignRect{9240, 3360, 1695, 375}},
         })
        ui::applyDesign(*this, {{caption->name(),
                                 at,
                                 {{"Caption", text},
                                  {"BackStyle", 0},
                                  {"ForeColor", ui::color::kDeepGreen},
                                  {"Font", ui::font::kDialogBold}}}});

    // Each column binds a field of datOrder's recordset to a heading, a width and a format. The
    // four currency columns are the ones guarded below.
    DBGrid1.setColumns({{"Inv", "Inv", 615, ""},
                        {"ID", "ID", 570, ""},
                        {"Total", "Total:", 795, "Currency"},
                        {"Date", "Ck Out Date", 990, "Short Date"},
                        {"Time", "Time", 960, "Medium Time"},
                        {"Room", "Room", 570, ""},
                        {"Receive", "Cash:", 705, "Currency"},
                        {"szCard_amt", "Card:", 720, "Currency"},
                        {"szType_Card", "Type", 555, "Standard"},
                        {"szCoupon_amt", "Coupon:", 720, "Currency"},
                        {"1", "", 840, ""}});
    // The grid is bound before the guard, which is handed both the data control and the grid.
    DBGrid1.setDataSource(datOrder);
    // Edits to these four amount columns are checked by guardGridAmounts, each with the wording
    // given beside it.
    guardGridAmounts(datOrder, DBGrid1,
                     {{"Total", "The sale's total"},
                      {"Receive", "The cash received"},
                      {"szCard_amt", "The card amount"},
                      {"szCoupon_amt", "The coupon amount"}});

    // Every handler reads the boxes at the moment of the click or change, so a view always uses
    // the range and ID as they stand.
    cmdTotal.onClick([this] { cmdTotal_Click(); });
    txtID.onChange([this] { txtID_Change(); });
    cmdSearch.onClick([this] { cmdSearch_Click(); });
    cmbID.onClick([this] { cmbID_Click(); });
    cmbID.onChange([this] { cmbID_Change(); });
    imgRDS.onClick([this] { imgRDS_Click(); });
    cmdClose.onClick([this] { cmdClose_Click(); });
    Label1.onClick([this] { Label1_Click(); });
    cmdPSummary.onClick([this] { cmdPSummary_Click(); });
    cmdExcel.onClick([this] { cmdExcel_Click(); });
    cmdPrintPrev.onClick([this] { cmdPrintPrev_Click(); });
}

// Both range boxes start on today, so a first view covers today's orders.
void frmRepDy::Form_Load() {
    settings::CentreForm(*this, 5);
    core::Date today = core::clock::today();
    txtFrom.setText(core::shortDate(today));
    txtTo.setText(core::shortDate(today));

    // The shift times stay in the program folder. A store without a row would empty the two
    // bound boxes, so they are let go and keep the day's bounds, as for a store that cannot be read.
    DatSet.setDatabaseName(os::programPath(kShiftStore));
    // Binding the two hidden boxes to the shift fields lets Refresh fill them from the store's
    // first row.
    DatSet.setRecordSource("tbSetInfor");
    DatSet.bind(txtSTime, "szOshift_time");
    DatSet.bind(txtETime, "szCshift_time");
    // A store that cannot be opened is reported, and loading goes on with the design's shift
    // bounds.
    if (db::Status opened = DatSet.Refresh(); !opened) {
        DatSet.report(opened.error());
    } else if (DatSet.Recordset().eof()) {
        DatSet.unbind(txtSTime);
        DatSet.unbind(txtETime);
        txtSTime.setText(kShiftStart);
        txtETime.setText(kShiftClose);
    }

    // The orders come from the station's order book, and the employees from the data path.
    datOrder.setDatabaseName(folio::stationOrderBook());
    datEmploye.setDatabaseName(settings::ResolveDataPath(shell::kEmployeeStore));
    // Today's orders of every kind; the data control opens them once the screen is loaded.
    std::string day = db::dateLiteral(today);
    // With the same date literal at both ends, Between matches that one date.
    datOrder.setRecordSource("SELECT * FROM tblZu_Order WHERE Date Between " + day + " And " + day + ";");

    datEmploye.setRecordSource(kEmployeeSource);
    // When the employee store cannot be read, it is reported and the pick list stays empty;
    // everything above is already loaded.
    if (db::Status opened = datEmploye.Refresh(); !opened) {
        datEmploye.report(opened.error());
        return;
    }
    ui::DataRecordset& staff = datEmploye.Recordset();
    // The loop ends at the first failed move or at the end of the records. IDs that are missing or
    // Null are skipped.
    for (db::Status st = staff.MoveFirst(); st && !staff.eof(); st = staff.MoveNext()) {
        auto id = staff.field("szID_no");
        if (id && !id->isNull()) cmbID.AddItem(id->toText());
    }
}

// ---- The views ----

void frmRepDy::showView(const std::string& condition, bool clerkView) {
    // An unusable range ends the view before anything is read or changed.
    auto dates = dateRange(txtFrom, txtTo);
    if (!dates) return;
    // The condition goes before this clause. For example, "ID Like 'x'" becomes "... WHERE ID Like
    // 'x' And Date Between A And B; ".
    const std::string period = " And Date Between " + dates->first + " And " + dates->second + "; ";

    // The sums are read through their own connection to the book datOrder uses, leaving the grid's
    // source untouched until the list query.
    auto book = db::Database::open(datOrder.databaseName());
    if (!book) return datOrder.report(book.error());
    // The five sums in one reading of the orders the view lists.
    const std::array<std::pair<const char*, const char*>, 5> fields = {{
        {"tblZu_Order.Total", "SumOfTotal"},
        {"tblZu_Order.Tax", "SumOfTax"},
        {"tblZu_Order.Receive", "SumOfReceive"},
        {"tblZu_Order.szCard_amt", "SumOfszCard_amt"},
        {"tblZu_Order.szCoupon_amt", "SumOfszCoupon_amt"},
    }};
    // With all five fields this builds "Sum(tblZu_Order.Total) AS SumOfTotal, Sum(tblZu_Order.Tax)
    // AS SumOfTax, ..." in the order of fields.
    std::string select;
    for (auto [field, alias] : fields) {
        if (!select.empty()) select += ", ";
        select += "Sum(" + std::string(field) + ") AS " + alias;
    }
    auto sum = book->openRecordset("SELECT " + select + " FROM tblZu_Order WHERE " + condition + period);
    if (!sum) return datOrder.report(sum.error());
    // Every sum starts at zero, so a Null sum (no matching order) or a missing row shows 0.
    std::array<core::Money, 5> sums{};
    // The single result row is read alias by alias. Index i matches fields[i]: 0 Total, 1 Tax, 2
    // Receive, 3 card, 4 coupon.
    for (std::size_t i = 0; i < fields.size() && !sum->eof(); ++i) {
        auto v = sum->field(fields[i].second);
        if (!v) return datOrder.report(v.error());
        if (!v->isNull()) sums[i] = v->toMoney();
    }

    // The list uses the same condition and period as the sums, so the grid and the panel cover the
    // same orders.
    datOrder.setRecordSource("SELECT * FROM tblZu_Order WHERE " + condition + period);
    if (db::Status listed = datOrder.Refresh(); !listed) return datOrder.report(listed.error());
    long count = datOrder.Recordset().recordCount();

    // With no order, every box shows 0.00, the hidden tax box and the total received included.
    if (count <= 0) {
        for (ui::TextBox* box : {&txtChk, &txtAmount, &txtTax, &txtReceived, &txtCCard, &txtCoupon, &txtTotalReceived})
            box->setText(kZero);
        return;
    }
    txtChk.setText(std::to_string(count));
    txtAmount.setText(core::format(sums[0], core::kAmountFormat));
    txtTax.setText(core::format(sums[1], core::kAmountFormat));
    txtReceived.setText(core::format(sums[2], core::kAmountFormat));
    txtCCard.setText(core::format(sums[3], core::kAmountFormat));
    txtCoupon.setText(core::format(sums[4], core::kAmountFormat));
    // A clerk's cash is what was received less what went on a card.
    std::optional<core::Money> cash = shown(txtReceived);
    if (clerkView) cash = core::checkedSub(*cash, shown(txtCCard));
    // An overflow in the clerk's subtraction leaves cash empty, and then the total is empty too.
    auto received = cash ? core::checkedAdd(*cash, shown(txtCCard)) : std::nullopt;
    if (received) received = core::checkedAdd(*received, shown(txtCoupon));
    // On overflow only the two received boxes are emptied; the count and the other sums keep their
    // new values.
    if (!received) {
        for (ui::TextBox* box : {&txtReceived, &txtTotalReceived}) box->setText("");
        ui::MsgBox("The amounts received are beyond what the books hold; their total is not shown.", ui::kCritical);
        return;
    }
    // In the clerk view, txtReceived is rewritten from the sum of Receive to that sum less the
    // card amount.
    txtReceived.setText(core::format(*cash, core::kAmountFormat));
    txtTotalReceived.setText(core::format(*received, core::kAmountFormat));
}

// The Method criterion comes from txtAmount's tag, passed through likePattern; after cmdTotal it
// is the front-desk tag.
void frmRepDy::ShowMethodSales() { showView("Method Like '" + db::likePattern(txtAmount.tag()) + "'", false); }

// The clerk is whatever txtID holds, passed through likePattern into an ID Like criterion.
void frmRepDy::SumClerkSales() { showView("ID Like '" + db::likePattern(txtID.text()) + "'", true); }

// The button turns red and tags the front desk before the method view runs, which reads that tag.
void frmRepDy::cmdTotal_Click() {
    cmdTotal.setBackColor(ui::color::kRed);
    txtAmount.setTag(kFrontDesk);
    ShowMethodSales();
}

// Each change to txtID, typed or set by cmbID_Click, reruns the clerk view.
void frmRepDy::txtID_Change() { SumClerkSales(); }

// Search and a pick list the clerk's invoices and sum those same invoices.
void frmRepDy::cmdSearch_Click() {
    txtAmount.setTag(kSearched);
    SumClerkSales();
}

void frmRepDy::cmbID_Click() {
    // The comparison is taken before the box is set, since after setText both texts match.
    const bool same = txtID.text() == cmbID.text();
    txtID.setText(cmbID.text());
    // A new ID has just run the clerk's view; the same one is set again.
    if (same) SumClerkSales();
}

// What is typed into the list does not stay: the ID box holds the clerk.
void frmRepDy::cmbID_Change() {
    // Puts the list's text back to txtID's, so the list always shows the clerk last run.
    cmbID.setText(txtID.text());
    txtAmount.setTag(kSearched);
}

void frmRepDy::imgRDS_Click() {
    // Each click swaps the row dividers between none and light grey.
    DBGrid1.setRowDividerStyle(DBGrid1.rowDividerStyle() == kNoDividers ? kLightGreyDividers : kNoDividers);
}

// Closes through CloseToHub with frmBMReport as the hub.
void frmRepDy::cmdClose_Click() { settings::CloseToHub<frmBMReport>(*this); }

// Clicking the title unloads the screen without showing the hub.
void frmRepDy::Label1_Click() { Unload(); }

// ---- Shift summary ----

// The boxes as they stand, on the front printer; the sub total is worked out on the way.
void frmRepDy::cmdPSummary_Click() {
    // The boxes may have been typed over: each is read as strictly as any amount before anything
    // is printed. The sub total is worked out, within the books, once both its boxes hold one;
    // before any view the boxes stand empty and print so.
    const settings::AmountRule anySign{.negativeAllowed = true};
    // The message ending both readAmountBox and tellTooLarge are given, so every refusal says
    // nothing was printed.
    constexpr std::string_view kNothingPrinted = "nothing was printed";
    // The order fixes read's indexes: read[0] is total sales and read[1] the tax, which the sub
    // total uses.
    const std::pair<ui::TextBox*, const char*> boxes[] = {
        {&txtAmount, "The total sales"},     {&txtTax, "The tax total"},
        {&txtReceived, "The cash received"}, {&txtCCard, "The credit card total"},
        {&txtCoupon, "The coupon total"},    {&txtTotalReceived, "The total received"}};
    std::vector<core::Money> read;
    for (auto [box, what] : boxes) {
        auto amount = settings::readAmountBox(box->text(), what, anySign, kNothingPrinted);
        // One box that does not read as an amount stops the print before the printer is chosen.
        if (!amount) return;
        read.push_back(*amount);
    }
    std::optional<core::Money> sub;
    // Only when both boxes hold text is the sub total worked out: total 110.00 with tax 8.25 gives
    // 101.75.
    if (!txtAmount.text().empty() && !txtTax.text().empty()) {
        sub = core::checkedSub(read[0], read[1]);
        if (!sub) {
            settings::tellTooLarge("The sub total", kNothingPrinted);
            return;
        }
    }
    settings::SelectFrontPrinter();
    // Without a sub total, txtSub keeps whatever it last held.
    if (sub) txtSub.setText(core::format(*sub, core::kAmountFormat));
    // The summary takes the boxes' texts as shown, not the amounts read from them.
    const ShiftSummary shift{txtSTime.text(), txtETime.text(),  txtSub.text(),
                             txtTax.text(),   txtAmount.text(), txtReceived.text(),
                             txtCCard.text(), txtCoupon.text(), txtTotalReceived.text()};
    // An empty string means printed; anything else is the reason shown to the clerk.
    if (std::string failed = PrintShiftSummary(shift); !failed.empty())
        ui::MsgBox(print::notPrintedMessage("The shift summary", failed), ui::kExclamation);
}

// ---- Export ----

// The received amount goes in only where it is no zero: a 0 or an empty amount leaves the cell empty.
sheet::Workbook* frmRepDy::ExcelLoadSales() {
    // The sheet is built from datOrder's recordset as the last view left it. The filter passes
    // false only for the Received column when its text is "0", so 12.5 is written and 0 is not.
    return settings::ExcelLoadSales(goExcel, datOrder.Recordset(), kSheet, [](int column, const core::Value& v) {
        return column != kReceivedColumn || v.toText() != "0";
    });
}

// Each export rebuilds the workbook from the recordset; Show opens it, while the print preview
// button hands it over with Preview.
void frmRepDy::cmdExcel_Click() { settings::handOver(ExcelLoadSales(), settings::Hand::Show); }

void frmRepDy::cmdPrintPrev_Click() { settings::handOver(ExcelLoadSales(), settings::Hand::Preview); }

}  // namespace pelk::reports
