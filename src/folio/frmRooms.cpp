#include "folio/frmRooms.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "folio/folio.h"
#include "folio/frmRooms_parts.h"
#include "folio/handoffs.h"
#include "folio/stores.h"
#include "folio/tender_rule.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/database.h"
#include "platform/db/quoting.h"
#include "platform/db/recordset.h"
#include "platform/db/unit_of_work.h"
#include "platform/os/paths.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "reservations/records.h"
#include "reservations/rooms.h"
#include "settings/amount_boxes.h"
#include "settings/common.h"
#include "settings/data_path.h"
#include "settings/station.h"
#include "settings/store_settings.h"
#include "settings/stores.h"
#include "settings/tax.h"
#include "shell/stores.h"

namespace pelk::folio {

using rooms::amountOf;
using rooms::formatted;

namespace {

constexpr std::string_view kRateFormat = "#,##0.00";

// A vertical scroll bar and the grid's edges, which the folio grid's columns leave room for.
constexpr double kScrollBarRoom = 330;

// A box written as its whole amount formatted; a text that is no amount stays as it is.
void formatBox(ui::TextBox& box) {
    if (auto m = amountOf(box.text())) box.setText(formatted(*m));
}

}  // namespace

namespace {

const std::initializer_list<ui::DesignProperty> kBox = {{"Font", ui::font::kSans10}};
// The amounts stand right-aligned in one column.
const std::initializer_list<ui::DesignProperty> kAmount = {
    {"Font", ui::font::kSans10}, {"Alignment", ui::kRightJustify}, {"Text", "0.00"}};
const std::initializer_list<ui::DesignProperty> kStore = {{"Connect", "Access 2000;"}, {"Visible", false}};

const ui::FormDesign kDesign{
    {{"MDIChild", true},
     {"Caption", "Rooms"},
     {"Width", 13200},
     {"Height", 8700},
     {"BackColor", ui::color::kLightGreen}},
    {
        // The stay: two rows across the top.
        {"lblRoom", {120, 165, 555, 255}, {{"Caption", "Room"}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"txtRoom", {720, 120, 855, 345}, kBox},
        {"lblDateIn",
         {1680, 165, 735, 255},
         {{"Caption", "Date In"}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"txtDateIn", {2430, 120, 1335, 345}, kBox},
        {"lblDateOut", {3870, 165, 435, 255}, {{"Caption", "Out"}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"txtDateOut", {4320, 120, 1335, 345}, kBox},
        {"cmdChngRm", {5760, 90, 855, 405}, {{"Caption", "Chg Rm"}}},
        {"lblDate", {120, 645, 555, 255}, {{"Caption", "Date:"}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"txtDate", {720, 600, 855, 345}, kBox},
        {"lblGuest", {1680, 645, 735, 255}, {{"Caption", "Guest:"}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"txtGuest", {2430, 600, 615, 345}, kBox},
        {"lblRate", {3150, 645, 555, 255}, {{"Caption", "Rate:"}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"txtRate", {3720, 600, 1335, 345}, {{"Font", ui::font::kSans10}, {"Alignment", ui::kRightJustify}}},
        // The guest's and the identification's fields are laid out in their frames by the
        // constructor.
        {"fraGuest",
         {120, 1080, 6495, 2295},
         {{"Caption", "Guest Information"}, {"BackColor", ui::color::kLightGreen}, {"Font", ui::font::kDialogBold}}},
        {"fraID",
         {120, 3420, 6495, 2955},
         {{"Caption", "Identification Information"},
          {"BackColor", ui::color::kLightGreen},
          {"Font", ui::font::kDialogBold}}},
        {"fraRemark",
         {120, 6420, 6495, 1095},
         {{"Caption", "Remark"}, {"BackColor", ui::color::kLightGreen}, {"Font", ui::font::kDialogBold}}},
        {"txtRemark", {120, 240, 6255, 735}, {{"Container", "fraRemark"}}},
        // The clerk: the code is masked once the look-up has run.
        {"lblWaiter",
         {120, 7665, 855, 255},
         {{"Caption", "Clerk ID"}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"txtWaiter", {1020, 7620, 1095, 345}, kBox},
        {"ImgID", {2160, 7590, 405, 405}, {{"BorderStyle", 1}, {"ToolTipText", "Clear"}}},
        {"lblID", {2640, 7665, 1935, 285}, {{"BackStyle", 0}, {"Font", ui::font::kSans10Bold}}},
        {"lblAskfor", {4680, 7680, 975, 255}, {{"BackStyle", 0}, {"Font", ui::font::kSans7}}},
        // The folio: its number, the grid, the totals.
        {"lblChk", {6840, 165, 255, 285}, {{"Caption", "#"}, {"BackStyle", 0}, {"Font", ui::font::kSans12Bold}}},
        {"cmbRept", {7140, 120, 1575, 345}, kBox},
        {"cmdT", {8760, 90, 405, 405}},
        {"grdOrderItems", {6840, 600, 6240, 3615}, {{"Cols", 4}, {"FixedCols", 0}, {"FixedRows", 1}, {"Rows", 2}}},
        // The amounts in one column on the right, their labels before them.
        {"txtTotal", {10920, 4320, 2160, 345}, kAmount},
        {"lblTax", {9240, 4785, 555, 255}, {{"Caption", "Tax:"}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"txtDITax2", {9840, 4740, 1035, 345}, kAmount},
        {"txtDITax1", {10920, 4740, 2160, 345}, kAmount},
        {"lblEnding",
         {9840, 5205, 1035, 255},
         {{"Caption", "Total:"}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"txtEnding",
         {10920, 5160, 2160, 345},
         {{"Font", ui::font::kSans10}, {"Alignment", ui::kRightJustify}, {"Text", "000.00"}}},
        {"txtGet",
         {10920, 5580, 2160, 345},
         {{"Font", ui::font::kSans10}, {"ToolTipText", "Tender"}, {"Alignment", ui::kRightJustify}}},
        {"lblReturn",
         {9840, 6045, 1035, 255},
         {{"Caption", "Change:"}, {"BackStyle", 0}, {"Font", ui::font::kDialogBold}}},
        {"txtReturn", {10920, 6000, 2160, 345}, kAmount},
        {"txtCoupon",
         {10920, 6420, 2160, 345},
         {{"Font", ui::font::kSans10}, {"ToolTipText", "Coupon"}, {"Alignment", ui::kRightJustify}}},
        {"lblScrn", {6840, 4320, 615, 285}, {{"BackStyle", 0}}},
        {"lblList", {6840, 4680, 2295, 285}, {{"BackStyle", 0}}},
        {"txtQty", {6840, 5040, 555, 345}, {{"Font", ui::font::kSans10}, {"Visible", false}}},
        {"txtPercent", {8040, 5040, 555, 345}, {{"Font", ui::font::kSans10}, {"Visible", false}}},
        {"cmdQty", {7440, 5040, 555, 375}, {{"Caption", "Qty"}}},
        {"cmdPercent", {8640, 5040, 435, 375}, {{"Caption", "%"}}},
        {"cmdAsk", {6840, 5460, 555, 375}, {{"Caption", "Ask"}}},
        {"cmdMainM", {7440, 5460, 555, 375}, {{"Caption", "Main"}}},
        {"cmdSp", {8040, 5460, 555, 375}, {{"Caption", "Notes"}}},
        {"cmdLast", {6840, 5880, 435, 375}, {{"Caption", "<"}}},
        {"cmdNext", {7320, 5880, 435, 375}, {{"Caption", ">"}}},
        {"datPW", {}, kStore},
        {"datList", {}, kStore},
        {"datMain", {}, kStore},
        {"datOrders", {}, kStore},
        {"datDetail", {}, kStore},
        {"datEmployees", {}, kStore},
        {"datTable", {}, kStore},
        {"datVRoom", {}, kStore},
        {"datZuChkO", {}, kStore},
    }};

}  // namespace

frmRooms::frmRooms() {
    ui::applyDesign(*this, kDesign);

    // The guest and the identification: label over box, three to a row.
    struct Field {
        ui::Label& label;
        const char* caption;
        ui::Control& box;
        double left, top, width;
    };
    auto place = [](ui::Frame& frame, std::initializer_list<Field> fields) {
        for (const Field& f : fields) {
            f.label.setContainer(frame);
            f.label.setCaption(f.caption);
            f.label.Move(f.left, f.top + 45, f.width, 255);
            f.label.setBackStyle(0);
            f.label.setFont(ui::font::kDialogBold.font());
            f.box.setContainer(frame);
            f.box.Move(f.left, f.top + 300, f.width, 345);
            f.box.setFont(ui::font::kSans10.font());
        }
    };
    place(fraGuest, {{lblLastN, "Last Name", txtLastN, 120, 240, 2055},
                     {lblFirstN, "First Name", txtFirstN, 2280, 240, 2055},
                     {lblPhone, "Phone", txtPhone, 4440, 240, 1935},
                     {lblAdds, "Address", txtAdds, 120, 900, 4215},
                     {lblBD, "BD", txtBD, 4440, 900, 1935},
                     {lblCity, "City", txtCity, 120, 1560, 2055},
                     {lblState, "State", txtState, 2280, 1560, 615},
                     {lblZip, "Zip", txtZip, 3000, 1560, 1335},
                     {lblCountry, "Country", txtCountry, 4440, 1560, 1935}});
    place(fraID, {{lblIDtype, "ID Type", cmbIDtype, 120, 240, 2055},
                  {lblIDnu, "ID Number", txtIDnu, 2280, 240, 2055},
                  {lblIDExp, "Expire Date", txtIDExp, 4440, 240, 1935},
                  {lblIDstate, "ID State", txtIDstate, 120, 900, 2055},
                  {lblIDcountry, "ID Country", txtIDcountry, 2280, 900, 2055},
                  {lblLicensePlate, "License Plate", txtLicensePlate, 4440, 900, 1935},
                  {lblLstate, "State", txtLstate, 120, 1560, 2055},
                  {lblColor, "Color", txtColor, 2280, 1560, 2055},
                  {lblMake, "Make", cmbMake, 4440, 1560, 1935},
                  {lblModel, "Model", txtModel, 120, 2220, 2055},
                  {lblYrs, "Year", cmbYrs, 2280, 2220, 2055}});

    // The folio's buttons, two rows of four under the amounts.
    int at = 0;
    for (auto [button, caption] : {std::pair{&cmdAddto, "Add to Invoice"}, std::pair{&cmdSave, "Chk In/ Update"},
                                   std::pair{&cmdPrintRce, "Print to Front"}, std::pair{&cmdPost, "Check Out"},
                                   std::pair{&cmdTenerRec, "Tender"}, std::pair{&cmdSplit, "Split"},
                                   std::pair{&cmdPrint, "Print"}, std::pair{&cmdClose, "Close"}}) {
        button->setCaption(caption);
        button->Move(6840 + (at % 4) * 1560, 6900 + (at / 4) * 780, 1500, 705);
        button->setFont(ui::font::kSans10Bold.font());
        ++at;
    }

    txtWaiter.onChange([this] { txtWaiter_Change(); });
    txtWaiter.onClick([this] { txtWaiter_Click(); });
    ImgID.onClick([this] { ImgID_Click(); });
    cmdChngRm.onClick([this] { cmdChngRm_Click(); });
    cmdClose.onClick([this] { cmdClose_Click(); });
    cmdAddto.onClick([this] { cmdAddto_Click(); });
    txtTotal.onChange([this] { txtTotal_Change(); });
    txtDITax1.onChange([this] { txtDITax1_Change(); });
    txtEnding.onChange([this] { txtEnding_Change(); });
    txtReturn.onChange([this] { txtReturn_Change(); });
    txtGet.onChange([this] { txtGet_Change(); });
    txtCoupon.onChange([this] { txtCoupon_Change(); });
    txtGet.onClick([this] { txtGet_Click(); });
    cmdSave.onClick([this] { cmdSave_Click(); });
    cmdPrint.onClick([this] { cmdPrint_Click(); });
    cmdPrintRce.onClick([this] { (void)cmdPrintRce_Click(); });
    cmdPost.onClick([this] { cmdPost_Click(); });
    setUpRoomService();
}

std::string frmRooms::orderBookFile() const {
    return std::string(cmdT.caption().empty() ? kOrderBook : kTrainingOrderBook);
}

std::vector<ui::DataSource<frmRooms>> frmRooms::sources(const std::string& orderBook) {
    return {
        {&frmRooms::datPW, os::programPath(settings::kStationStore), "tabPword"},
        {&frmRooms::datList, os::programPath(settings::kMenuStore), "tbAppetizer"},
        {&frmRooms::datMain, os::programPath(settings::kMenuStore), "tbSetMain"},
        {&frmRooms::datOrders, settings::ResolveDataPath(orderBook), std::string(kHeaderTable)},
        {&frmRooms::datDetail, settings::ResolveDataPath(orderBook), std::string(kLineTable)},
        {&frmRooms::datEmployees, settings::ResolveDataPath(shell::kEmployeeStore), std::string(shell::kEmployeeTable)},
        {&frmRooms::datTable, settings::ResolveDataPath(shell::kOpenFolioStore), "SELECT * FROM tbTable "},
        {&frmRooms::datVRoom, settings::ResolveDataPath(reservations::kReservationStore),
         std::string(reservations::kReservationTable)},
        {&frmRooms::datZuChkO, settings::ResolveDataPath(reservations::kCheckedOutStore),
         std::string(reservations::kReservationTable)},
    };
}

// What the first opening and the first save or check-out would pay for while the clerk waits: the
// settings holders loaded (they stay loaded for the run, as after any first reader), the screen laid
// out once, its statements prepared and the stores of its units of work joined, on the order book
// the training mark chooses. The screen itself is left unloaded, so its load still reads the stores
// as they are when the clerk opens it, and no lock is held after.
void frmRooms::readyToOpen() {
    (void)settings::storeSettings();
    const bool training = !settings::businessBookInUse();
    { frmRooms laidOut; }
    const std::vector<ui::DataSource<frmRooms>> where =
        sources(std::string(training ? kTrainingOrderBook : kOrderBook));
    ui::readyToRead(where);
    auto store = [&where](ui::Data frmRooms::*data) {
        for (const ui::DataSource<frmRooms>& s : where)
            if (s.control == data) return s.databaseName;
        return std::string();
    };
    const std::string book = store(&frmRooms::datOrders), openFolios = store(&frmRooms::datTable),
                      stays = store(&frmRooms::datVRoom), checkedOut = store(&frmRooms::datZuChkO);
    // A store that cannot be joined now, or is being written by another station, is left: the
    // clerk's own save waits for it, or tells what it met.
    const int waits = db::busyTimeout();
    db::setBusyTimeout(0);
    for (const std::vector<std::string>& joined :
         {std::vector<std::string>{book, openFolios}, std::vector<std::string>{book, openFolios, stays},
          std::vector<std::string>{checkedOut, stays, openFolios, book}})
        (void)db::UnitOfWork::ready(joined);
    db::setBusyTimeout(waits);
}

void frmRooms::Form_Load() {
    settings::CentreForm(*this, 5, false);
    cmdLast.setVisible(false);
    cmdNext.setVisible(false);
    txtDITax2.setVisible(settings::secondTaxApplies());

    // The training mark shows only when it marks something: a blank button beside the folio
    // number would be a target that does nothing.
    if (settings::businessBookInUse()) {
        cmdT.setCaption("");
        lblChk.setCaption("#");
    } else {
        cmdT.setCaption("T");
        lblChk.setCaption("T");
    }
    cmdT.setVisible(!cmdT.caption().empty());

    ui::setSources(*this, sources(orderBookFile()));
    // The check-out moves the stay into the checked-out store, and only a removal of a recalled
    // line asks the permissions: neither is read until then.
    datZuChkO.openWhenFirstRead();
    datPW.openWhenFirstRead();
    if (db::Status read = datMain.Refresh(); !read) datMain.report(read.error());

    // A card approved while a station was stopping reaches its folio before anyone works on it.
    settleCardPaymentsLeftPending(orderBookFile());

    cmdMainM.setTag("Main");
    DrawSectionButtons();
    ResetFolioGrid();
    FillIdAndCarLists();
}

// Each step on its own: a box that holds no number or no date leaves what it feeds as it was.
void frmRooms::Form_Activate() {
    if (auto rate = amountOf(txtRate.text())) txtRate.setText(core::format(*rate, kRateFormat));
    auto in = core::parseDate(txtDateIn.text());
    auto out = core::parseDate(txtDateOut.text());
    if (in && out) txtDate.setText(std::to_string(core::daysBetween(*in, *out)));
    recallReopenedFolio();
}

void frmRooms::FillIdAndCarLists() {
    for (const char* type : {"Driver License", "Student ID", "Passport", "Green Card", "Foreign ID"})
        cmbIDtype.AddItem(type);
    for (int year = core::clock::today().year; year >= 1985; --year) cmbYrs.AddItem(std::to_string(year));
}

// Codes have four characters or more and start with a number of at least 1; the name of the last
// clerk found stays until another is found.
void frmRooms::txtWaiter_Change() {
    txtWaiter.setPasswordChar("*");
    const std::string code = txtWaiter.text();
    if (code.size() < 4) return;
    if (core::val(code) < 1) return;
    ui::DataRecordset& clerks = datEmployees.Recordset();
    if (!clerks.isOpen()) {
        if (db::Status opened = datEmployees.Refresh(); !opened) return;
    }
    if (db::Status found = clerks.FindFirst("szID_no =" + db::quote(code)); !found || clerks.noMatch()) return;
    auto name = clerks.field("sFirst_nm");
    if (name) lblID.setCaption(name->toText());
}

void frmRooms::txtWaiter_Click() { txtWaiter.setText(""); }

void frmRooms::ImgID_Click() { txtWaiter.setText(""); }

void frmRooms::AskForClerkId() {
    txtWaiter.SetFocus();
    ui::MsgBox("Please Enter Your ID", ui::kCritical);
    txtWaiter_Click();
}

// The clerk types the new room into the box; the guest's reservation takes it at the next save.
void frmRooms::cmdChngRm_Click() {
    txtRoom.SetFocus();
    txtRoom.setBackColor(ui::color::kRed);
}

// Charges or payments not stored yet are not thrown away without a word.
void frmRooms::cmdClose_Click() {
    if (hasUnsavedChanges()) {
        ui::MsgBoxResult answer = ui::MsgBox("Save the changes to this folio?", ui::kYesNoCancel | ui::kQuestion);
        if (answer == ui::MsgBoxResult::Cancel) return;
        if (answer == ui::MsgBoxResult::Yes) {
            cmdSave_Click();
            return;
        }
    }
    Unload();
}

void frmRooms::Form_QueryUnload(int& cancel, ui::UnloadMode mode) {
    if (mode != ui::UnloadMode::FormControlMenu || !hasUnsavedChanges()) return;
    ui::MsgBoxResult answer = ui::MsgBox("Save the changes to this folio?", ui::kYesNoCancel | ui::kQuestion);
    if (answer == ui::MsgBoxResult::Cancel) {
        cancel = 1;
    } else if (answer == ui::MsgBoxResult::Yes) {
        if (saveFolioAndStay())
            backToMainPanel();
        else if (!guestGone_)
            cancel = 1;
    }
}

// The tender screen is a later part's, reached by name: left open, it would take a payment for a
// folio no screen shows any more.
void frmRooms::Form_Unload(int&) {
    link_.reset();
    if (ui::forms().isLoaded(kTenderScreen)) (void)ui::forms().byName(kTenderScreen).Unload();
}

bool frmRooms::hasUnsavedChanges() const {
    std::vector<db::Bookmark> onGrid;
    for (int r = 2; r < grdOrderItems.rows(); ++r) {
        if (grdOrderItems.rowData(r) == 0) return true;
        onGrid.push_back(grdOrderItems.rowData(r));
    }
    for (const StoredLine& l : storedLines_)
        if (std::find(onGrid.begin(), onGrid.end(), l.id) == onGrid.end()) return true;
    return hasUnsavedPayment();
}

bool frmRooms::hasUnsavedPayment() const {
    for (auto [paid, stored] : {std::pair{&received_, receivedStored_}, std::pair{&coupon_, couponStored_}})
        if (!paid->empty() && paid->amount() != stored) return true;
    return false;
}

// ---- The folio grid and its totals ----

void frmRooms::ResetFolioGrid() {
    // The columns share the room beside the grid's scroll bar, so the last one is never cut.
    double width = grdOrderItems.width() - kScrollBarRoom;
    int column = 0;
    for (double share : {0.07, 0.69, 0.18, 0.06}) grdOrderItems.setColWidth(column++, std::round(width * share));
    // The header row's blank cell is current, so the grid's text is empty until a line is clicked.
    grdOrderItems.setColSel(0);
    grdOrderItems.setRow(0);
    for (int c : {0, 1, 2}) grdOrderItems.setCol(c);
    // The boxes' money follows their texts from here on: a text written that they already show
    // changes nothing.
    subtotal_ = tax1_ = total_ = settings::AmountBox(core::Money{});
    txtTotal.setText("0.00");
    txtDITax1.setText("0.00");
    if (txtDITax2.visible()) txtDITax2.setText("0.00");
    txtEnding.setText("0.00");
}

// An empty rate or nights box counts as 0 (the line then charges 0.00); one that is not wholly an
// amount, or a charge too large for the books, posts nothing.
void frmRooms::cmdAddto_Click() {
    auto rate = settings::readAmountBox(txtRate.text(), "The rate");
    if (!rate) return;
    auto nights = settings::readAmountBox(txtDate.text(), "The number of nights");
    if (!nights) return;
    auto charge = core::checkedMul(*rate, *nights);
    auto subtotal =
        charge ? core::checkedAdd(subtotal_.amount().value_or(core::Money{}), charge->rounded(2)) : std::nullopt;
    if (!subtotal) {
        settings::tellTooLarge("The room charge");
        return;
    }
    // A charge whose taxes cannot be worked out is not posted: the grid never holds a line the
    // totals leave out.
    settings::TaxRuleOutcome rule = folioTaxRule();
    if (!rule.rule) {
        settings::tellWrongRate(rule.wrong);
        return;
    }
    if (!folioTaxes(*subtotal, *rule.rule)) {
        settings::tellTooLarge("The folio's total");
        return;
    }
    grdOrderItems.AddItem(txtDate.text() + "\t" + "Room Charge " + txtRoom.text() + "\t" +
                          core::format(charge->rounded(2), kRateFormat) + "\t" + lblScrn.caption());
    txtTotal.setText(subtotal->toPlainText());
}

// The rates are read anew each time, so a change on the store settings screen counts at once.
// A rate that cannot be read, or taxes beyond the books, leave the taxes and total blank: no
// figure is shown that the folio could be charged by.
void frmRooms::txtTotal_Change() {
    settings::TaxRuleOutcome rule = settings::taxRuleOf(settings::storeSettings().folioTax);
    txtTotal.setAlignment(ui::kRightJustify);
    // Formatting the subtotal changes it, and that change works the taxes out (and tells the clerk
    // what is wrong) once.
    if (settings::readTotalInto(txtTotal, subtotal_) || !subtotal_.amount()) return;
    const core::Money subtotal = *subtotal_.amount();
    // The second tax shows only where its box was shown when the screen opened.
    if (rule.rule) rule.rule->second = rule.rule->second && txtDITax2.visible();
    auto taxes = rule.rule ? folioTaxes(subtotal, *rule.rule) : std::nullopt;
    if (!taxes) {
        for (ui::TextBox* box : {&txtDITax1, &txtDITax2, &txtEnding}) box->setText("");
        if (!rule.rule)
            settings::tellWrongRate(rule.wrong);
        else
            settings::tellTooLarge("The folio's total");
        return;
    }
    txtDITax1.setText(formatted(taxes->tax1));
    txtEnding.setText((subtotal + taxes->tax1).toPlainText());
    if (txtDITax2.visible()) {
        txtDITax2.setText(formatted(taxes->tax2));
        txtEnding.setText(taxes->total.toPlainText());
    }
    txtEnding.setText(formatted(taxes->total));
}

void frmRooms::txtDITax1_Change() { (void)settings::readTotalInto(txtDITax1, tax1_); }

// A payment already taken is set against the new total at once.
void frmRooms::txtEnding_Change() {
    if (settings::readTotalInto(txtEnding, total_)) return;
    if (!received_.empty()) computeChange();
}

void frmRooms::txtReturn_Change() { formatBox(txtReturn); }

void frmRooms::txtGet_Change() {
    settings::readAmountInto(txtGet, received_);
    computeChange();
}

void frmRooms::txtCoupon_Change() {
    settings::readAmountInto(txtCoupon, coupon_);
    if (!received_.empty()) computeChange();
}

// A received amount or total that is no amount leaves the change as it was; an emptied received
// box is the amount 0, as the tender reads it, so the change shows what is owed below zero. A
// coupon beyond what is owed is never shown as change: the box shows what the cash gives back.
void frmRooms::computeChange() {
    std::optional<core::Money> received = received_.orZero();
    if (!received) return;
    core::Money coupon = coupon_.amount().value_or(couponStored_);
    auto cash = core::checkedSub(*received, receivedStored_);
    auto keyed = core::checkedSub(coupon, couponStored_);
    auto taken = cash && keyed ? keyedTender(*cash, *keyed) : std::nullopt;
    if (taken) txtReturn.setText(formatted(taken->shown));
}

// ---- The own stay ----

std::vector<frmRooms::StayBox> frmRooms::stayBoxes() {
    constexpr bool kStayOnly = false;
    return {
        {"szRoom1", &txtRoom, kStayOnly},
        {"szDate_in", &txtDateIn, kStayOnly},
        {"szDate_Out", &txtDateOut, kStayOnly},
        {"sLast_na", &txtLastN},
        {"sFirst_nm", &txtFirstN},
        {"szStreet_ad", &txtAdds},
        {"szCity_nm", &txtCity},
        {"sState_cd", &txtState},
        {"sZip_cd", &txtZip},
        {"szCountry", &txtCountry},
        {"sPhone_no", &txtPhone},
        {"szbd_date", &txtBD},
        {"szRemark", &txtRemark, kStayOnly},
        {"szID_type", &cmbIDtype},
        {"szID_nu", &txtIDnu},
        {"szID_state", &txtIDstate},
        {"szID_country", &txtIDcountry},
        {"szID_Exp", &txtIDExp},
        {"szLicense_Plate", &txtLicensePlate},
        {"szLicense_State", &txtLstate},
        {"szCar_Color", &txtColor},
        {"szCar_Make", &cmbMake},
        {"szCar_Model", &txtModel},
        {"szCar_yrs", &cmbYrs},
        {"szParty_nu", &txtGuest, kStayOnly},
        {"szRate_curr", &txtRate, kStayOnly},
    };
}

// The folio first, so that the clerk's look-up has run before the guest's boxes are filled. A
// field the reservation leaves Null leaves its box as it was.
void frmRooms::takeStay(const reservations::OccupiedRoom& room) {
    if (room.folio) reopenFolio(*room.folio);
    for (const StayBox& b : stayBoxes()) {
        if (const std::string* text = room.reservation.field(b.field)) b.box->setProperty("Text", *text);
    }
    if (room.row) keepOwnStay(*room.row);
}

// Read afresh, so that a stay deleted meanwhile at another station is seen gone.
bool frmRooms::findOwnStay() {
    if (db::Status opened = datVRoom.Refresh(); !opened) return false;
    ui::DataRecordset& stays = datVRoom.Recordset();
    if (ownStay_) return static_cast<bool>(stays.setBookmark(*ownStay_));
    if (txtPhone.text().empty()) return false;
    std::string criterion = db::prefixCriterion("sPhone_no", txtPhone.text()) + " AND " +
                            reservations::roomCriterion("szRoom1", txtRoom.text());
    db::Status found = stays.FindFirst(criterion);
    return found && !stays.noMatch();
}

}  // namespace pelk::folio
