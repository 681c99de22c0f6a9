#include "payment/frmSplit.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>

#include "folio/folio.h"
#include "folio/folio_link.h"
#include "folio/folio_printout.h"
#include "folio/frmRooms.h"
#include "folio/receipt.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/core/text.h"
#include "platform/core/value.h"
#include "platform/db/error.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "settings/amount_boxes.h"
#include "settings/common.h"
#include "settings/store_settings.h"
#include "settings/tax.h"

namespace pelk::payment {

namespace {

using core::text::spaces;

std::string formatted(core::Money m) { return core::format(m, core::kAmountFormat); }

// An amount cell as the checks read it: whole, "$" and separators included; empty is none.
std::optional<core::Money> cellAmount(const std::string& text) { return core::Money::parse(text); }

std::string formattedCell(const std::string& text) {
    auto m = cellAmount(text);
    return m ? formatted(*m) : text;
}

}  // namespace

namespace {

const std::initializer_list<ui::DesignProperty> kCheckBox = {{"Font", ui::font::kSans10}};
const std::initializer_list<ui::DesignProperty> kCheckGrid = {
    {"Cols", 4}, {"FixedRows", 1}, {"FixedCols", 0}, {"Rows", 2}};

// Each check: its number and letter above its grid; its amounts below, laid out alike for both
// checks by the constructor.
const ui::FormDesign kDesign{
    {{"Caption", "Split Check"},
     {"Width", 12120},
     {"Height", 8520},
     {"BorderStyle", 3},
     {"BackColor", ui::color::kButtonFace}},
    {
        {"Label6",
         {120, 60, 11760, 300},
         {{"Caption", "Splitting items will not make any changes to your original check."},
          {"Alignment", ui::kCenter},
          {"Font", ui::font::kSans10Bold},
          {"BackStyle", 0}}},
        {"txtChk", {120, 420, 1500, 345}, kCheckBox},
        {"txtChkA", {1680, 420, 495, 345}, kCheckBox},
        {"txtChk2", {6120, 420, 1500, 345}, kCheckBox},
        {"txtChkB", {7680, 420, 495, 345}, {{"Font", ui::font::kSans10}, {"Text", "A"}}},
        {"grdOrderItems", {120, 840, 5880, 4620}, kCheckGrid},
        {"grdOrderItems2", {6120, 840, 5880, 4620}, kCheckGrid},
        {"txtWaiter", {120, 7080, 1095, 345}, {{"Font", ui::font::kSans10}, {"PasswordChar", "*"}}},
        {"ImgID", {1320, 7050, 405, 405}, {{"BorderStyle", 1}}},
        {"lblID", {1800, 7125, 1935, 285}, {{"BackStyle", 0}, {"Font", ui::font::kSans10Bold}}},
        {"cmdPrint", {8520, 6960, 1560, 825}, {{"Caption", "Print"}, {"Font", ui::font::kSans12Bold}}},
        {"cmdClose", {10320, 6960, 1560, 825}, {{"Caption", "Close"}, {"Font", ui::font::kSans12Bold}}},
    }};

}  // namespace

frmSplit::frmSplit() {
    ui::applyDesign(*this, kDesign);

    struct Check {
        ui::Label &sub, &tax, &total;
        ui::TextBox &subBox, &taxBox, &tax2Box, &totalBox;
        double left;
    };
    for (const Check& c : {Check{lblSub, lblTax, lblTotal, txtSub, txtTax, txtTax2, txtTotal, 120},
                           Check{lblSub2, lblTax2, lblTotal2, txtSub2, txtATax1, txtATax2, txtTotal2, 6120}}) {
        double labelLeft = c.left + 2760, boxLeft = c.left + 4440;
        for (auto [label, caption, top] : {std::tuple{&c.sub, "Sub:", 5580.0}, std::tuple{&c.tax, "Tax:", 6000.0},
                                           std::tuple{&c.total, "Total:", 6420.0}}) {
            label->setCaption(caption);
            label->Move(labelLeft, top + 45, 735, 255);
            label->setFont(ui::font::kSans10Bold.font());
            label->setBackStyle(0);
        }
        c.subBox.Move(boxLeft, 5580, 1440, 345);
        c.tax2Box.Move(c.left + 3000, 6000, 1380, 345);
        c.taxBox.Move(boxLeft, 6000, 1440, 345);
        c.totalBox.Move(boxLeft, 6420, 1440, 345);
        for (ui::TextBox* b : {&c.subBox, &c.taxBox, &c.tax2Box, &c.totalBox}) {
            b->setFont(ui::font::kSans10.font());
            b->setText("0.00");
            b->setAlignment(ui::kRightJustify);
        }
        c.tax2Box.setVisible(false);
    }

    grdOrderItems.onClick([this] { grdOrderItems_Click(); });
    grdOrderItems2.onClick([this] { grdOrderItems2_Click(); });
    txtSub.onChange([this] { txtSub_Change(); });
    txtSub2.onChange([this] { txtSub2_Change(); });
    cmdPrint.onClick([this] { cmdPrint_Click(); });
    cmdClose.onClick([this] { cmdClose_Click(); });
}

void frmSplit::Form_Load() {
    setBackColor(ui::color::kButtonFace);
    double width = grdOrderItems.width();
    int column = 0;
    for (double share : {0.09, 0.69, 0.18, 0.0}) {
        double w = std::round(width * share);
        grdOrderItems.setColWidth(column, w);
        grdOrderItems2.setColWidth(column, w);
        ++column;
    }
    if (settings::secondTaxApplies()) {
        txtTax2.setVisible(true);
        txtATax2.setVisible(true);
    }
    rule_ = settings::taxRuleOf(settings::storeSettings().dinnerTax);
    if (!rule_.rule) settings::tellWrongRate(rule_.wrong);

    // The folio is the one of the room screen under this one, whose changes it stored before
    // opening this screen; it is read from the order book, whatever the room screen's grid shows.
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    book_.emplace(rooms.orderBook());
    number_ = rooms.folioNumber();
    link_ = rooms.folioLink();
    folio::FolioChange header = rooms.folioHeader();
    txtWaiter.setText(header.clerkId);
    lblID.setCaption(header.clerkName);
    if (!number_.empty()) {
        txtChk.setText(number_);
        txtChk2.setText(number_);
    }
    LoadFolioLines();
}

// A book that cannot be read now is told; the checks then stay empty.
void frmSplit::LoadFolioLines() {
    if (!book_ || number_.empty()) return;
    auto stored = book_->recall(number_);
    if (!stored) {
        ui::MsgBox("The folio could not be read: " + stored.error().message(), ui::kExclamation);
        return;
    }
    showFolio(*stored);
    if (auto link = link_.lock()) link->hear({folio::FolioNews::Kind::LinesShown, number_, {}});
}

// Each row keeps the identity of the stored line it comes from, through every move, so that a
// print can find the lines it bills in the book.
void frmSplit::showFolio(const folio::StoredFolio& stored) {
    for (const folio::StoredLine& l : stored.lines) {
        grdOrderItems.AddItem(l.qty.toText() + "\t" + l.text.toText() + "\t" +
                              (l.price.isNull() ? std::string() : formatted(l.price.toMoney())));
        grdOrderItems.setRowData(grdOrderItems.rows() - 1, l.id);
    }
    txtSub.setText(formatted(stored.subTotal.isNull() ? core::Money{} : stored.subTotal.toMoney()));
    read_ = stored.lines;
}

// One unit of a counted line moves; an option line, a half portion or a single item moves whole.
// The reduced line goes to the bottom of the first check.
void frmSplit::grdOrderItems_Click() {
    ui::FlexGrid& from = grdOrderItems;
    int row = from.mouseRow();
    if (row < 2 || row >= from.rows()) return;
    std::string qty = from.textMatrix(row, 0);
    std::string description = from.textMatrix(row, 1);
    std::string amountCell = from.textMatrix(row, 2);
    std::optional<core::Money> amount = cellAmount(amountCell);
    std::string shown = amount ? formatted(*amount) : amountCell;
    core::Money sub1 = sub_.amount().value_or(core::Money{});
    core::Money sub2 = sub2_.amount().value_or(core::Money{});

    long long source = from.rowData(row);
    std::optional<core::Money> count = core::Money::parse(qty);
    bool oneUnit = count && *count > core::Money::fromInt(1) && qty != "+" && qty.find('/') == std::string::npos;
    if (oneUnit) {
        std::optional<core::Money> unit;
        if (amount) unit = amount->dividedBy(*count).value_or(core::Money{}).rounded(2);
        grdOrderItems2.AddItem("1\t" + description + "\t" + (unit ? formatted(*unit) : ""));
        grdOrderItems2.setRowData(grdOrderItems2.rows() - 1, source);
        if (amount && !amountCell.empty()) {
            txtSub.setText((sub1 - *unit).toPlainText());
            txtSub2.setText((sub2 + *unit).toPlainText());
        }
        from.RemoveItem(row);
        from.setRow(row - 1);
        core::Money left = *count - core::Money::fromInt(1);
        from.AddItem(left.toPlainText() + "\t" + description + "\t" + (amount ? formatted(*amount - *unit) : ""));
        from.setRowData(from.rows() - 1, source);
    } else {
        grdOrderItems2.AddItem(qty + "\t" + description + "\t" + shown);
        grdOrderItems2.setRowData(grdOrderItems2.rows() - 1, source);
        if (amount && !amountCell.empty()) {
            txtSub.setText((sub1 - *amount).toPlainText());
            txtSub2.setText((sub2 + *amount).toPlainText());
        }
        from.RemoveItem(row);
        from.setRow(row - 1);
    }
    from.setRedraw(true);
}

// Lines moved back are never merged: a unit comes back as a line of its own.
void frmSplit::grdOrderItems2_Click() {
    ui::FlexGrid& from = grdOrderItems2;
    int row = from.mouseRow();
    if (row < 2 || row >= from.rows()) return;
    std::string qty = from.textMatrix(row, 0);
    std::string description = from.textMatrix(row, 1);
    std::string amountCell = from.textMatrix(row, 2);
    std::optional<core::Money> amount = cellAmount(amountCell);
    grdOrderItems.AddItem(qty + "\t" + description + "\t" + (amount ? formatted(*amount) : amountCell) + "\t");
    grdOrderItems.setRowData(grdOrderItems.rows() - 1, from.rowData(row));
    if (amount && !amountCell.empty()) {
        core::Money sub1 = sub_.amount().value_or(core::Money{});
        core::Money sub2 = sub2_.amount().value_or(core::Money{});
        txtSub.setText((sub1 + *amount).toPlainText());
        txtSub2.setText((sub2 - *amount).toPlainText());
    }
    from.RemoveItem(row);
    from.setRow(row - 1);
    from.setRedraw(true);
}

void frmSplit::txtSub_Change() { recalculate(txtSub, sub_, txtTax, txtTax2, txtTotal); }

void frmSplit::txtSub2_Change() { recalculate(txtSub2, sub2_, txtATax1, txtATax2, txtTotal2); }

// A subtotal that does not read as an amount leaves the check's taxes and total as they are; a
// rate that cannot be read, or taxes beyond the books, leave them blank.
// Formatting the subtotal changes it, and that change works the check out.
void frmSplit::recalculate(ui::TextBox& sub, settings::AmountBox& held, ui::TextBox& tax1, ui::TextBox& tax2,
                           ui::TextBox& total) {
    if (settings::readTotalInto(sub, held) || !held.amount()) return;
    const std::optional<core::Money>& subtotal = held.amount();
    bool second = settings::secondTaxApplies();
    std::optional<settings::Taxes> taxes;
    if (rule_.rule) {
        settings::TaxRule rule = *rule_.rule;
        rule.second = second;
        taxes = settings::taxesOn(*subtotal, rule);
    }
    if (!taxes) {
        for (ui::TextBox* box : {&tax1, &tax2, &total}) box->setText("");
        if (rule_.rule) settings::tellTooLarge("The check's total");
        return;
    }
    tax1.setText(formatted(taxes->tax1));
    core::Money sum = *subtotal + taxes->tax1;
    total.setText(sum.toPlainText());
    if (second) {
        tax2.setText(formatted(taxes->tax2));
        sum = taxes->total;
        total.setText(sum.toPlainText());
    }
    total.setText(formatted(sum));
}

void frmSplit::cmdClose_Click() { Unload(); }

// The split was read from the book when it opened; another station may have changed or removed a
// line since. The check goes out only while every line it bills stands as it was read; otherwise
// the clerk is told, as a folio save is, and both checks start again from the folio as it stands.
bool frmSplit::billedLinesStillStored() {
    if (!book_ || number_.empty()) return true;
    auto now = book_->recall(number_);
    if (!now) {
        ui::MsgBox("The check was not printed: the folio could not be read: " + now.error().message(),
                   ui::kExclamation);
        return false;
    }
    auto stands = [&](long long id) {
        auto read = std::find_if(read_.begin(), read_.end(), [id](const folio::StoredLine& l) { return l.id == id; });
        if (read == read_.end()) return false;
        return std::any_of(now->lines.begin(), now->lines.end(),
                           [&](const folio::StoredLine& l) { return l.sameAs(*read); });
    };
    bool whole = true;
    for (int r = 2; r < grdOrderItems2.rows() && whole; ++r) whole = stands(grdOrderItems2.rowData(r));
    if (whole) return true;
    grdOrderItems.setRows(2);
    grdOrderItems2.setRows(2);
    txtSub2.setText("0.00");
    showFolio(*now);
    folio::tellChangedElsewhere();
    return false;
}

// The printed lines leave the first check for good: the second check is emptied after each print,
// whether or not the printer took it, and the next split is built from what remains.
void frmSplit::cmdPrint_Click() {
    if (txtTotal2.text() == "0.00") return;
    if (!rule_.rule) {
        settings::tellWrongRate(rule_.wrong);
        return;
    }
    if (!billedLinesStillStored()) return;
    settings::SelectFrontPrinter("*Epson*");
    auto link = link_.lock();
    if (!link) {
        ui::MsgBox("The check was not printed: its room screen was closed.", ui::kExclamation);
        return;
    }
    const folio::InvoiceParty party = link->printedFor();
    const folio::PrintedStay& stay = party.stay;
    const std::string guests = party.guest.firstName + " " + party.guest.lastName;

    folio::InvoiceBody body;
    body.stayHeading = spaces(4) + "Guest" + spaces(19) + "From" + spaces(12) + "To" + spaces(13) + "Room" + spaces(8) +
                       "Invoice   " + "\n";
    body.stayLine = "  " + guests + spaces(18) + stay.dateIn + spaces(9) + stay.dateOut + spaces(13) + stay.room +
                    spaces(13) + stay.number;
    body.stayValues = {guests, stay.dateIn, stay.dateOut, stay.room, stay.number};
    body.itemsHeading = spaces(3) + "Day/Qty" + spaces(30) + "Description" + spaces(30) + "Amount" + spaces(9);
    for (int r = 2, last = grdOrderItems2.rows() - 1; r <= last; ++r) {
        std::string amount = grdOrderItems2.textMatrix(r, 2);
        if (amount == "$0.00") amount.clear();
        body.items.push_back({grdOrderItems2.textMatrix(r, 0), grdOrderItems2.textMatrix(r, 1), formattedCell(amount)});
    }
    body.tax1 = txtATax1.text();
    body.tax2 = txtATax2.text();
    body.total = txtTotal2.text();
    body.notesSubtotal = txtSub2.text();
    body.what = "the split check of room " + stay.room;
    if (std::string failed = folio::PrintInvoice(party.guest, settings::receiptTexts(), body); !failed.empty())
        ui::MsgBox(failed, ui::kExclamation);

    grdOrderItems2.setRows(2);
    txtSub2.setText("0.00");
    txtTotal2.setText("0.00");
    const std::string& letter = txtChkB.text();
    if (letter == "A")
        txtChkB.setText("B");
    else if (letter == "B")
        txtChkB.setText("C");
    else if (letter == "C")
        txtChkB.setText("D");
    else if (letter == "D")
        txtChkB.setText("E");
}

}  // namespace pelk::payment
