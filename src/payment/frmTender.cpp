#include "payment/frmTender.h"

#include <compare>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "folio/folio.h"
#include "folio/frmRooms.h"
#include "folio/order_book.h"
#include "folio/stores.h"
#include "folio/tender_rule.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/error.h"
#include "platform/db/quoting.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "settings/amount_boxes.h"
#include "settings/common.h"

namespace pelk::payment {

namespace {

constexpr std::string_view kKeypadFormat = "###0.00";
constexpr std::string_view kByReceipt = "SELECT * FROM tblDy_Order ORDER BY Inv ASC";

// A box that reads as a number shows it formatted; any other text stays as it is.
void reformat(ui::TextBox& box) { box.setText(core::format(core::Value(box.text()), core::kAmountFormat)); }

}  // namespace

namespace {

const std::initializer_list<ui::DesignProperty> kAmountBox = {{"Font", ui::font::kSans12},
                                                              {"Alignment", ui::kRightJustify}};

const ui::FormDesign kDesign{
    {{"Caption", "Tender"},
     {"Width", 12120},
     {"Height", 8280},
     {"BorderStyle", 3},
     {"BackColor", ui::color::kLightGreen}},
    {
        // The modes stand in a column on the left under their heading.
        {"lblTrans",
         {120, 120, 2295, 300},
         {{"Caption", "Credit Card Transactions"},
          {"BackStyle", 0},
          {"Font", ui::font::kSans10Bold},
          {"Alignment", ui::kCenter}}},
        // The card, in the frame that names the mode; its rows of boxes are laid out by the
        // constructor.
        {"frame", {2580, 60, 4695, 4875}, {{"BackColor", ui::color::kLightGreen}, {"Font", ui::font::kSans10Bold}}},
        {"cmdFind",
         {3660, 810, 900, 405},
         {{"Container", "frame"}, {"Caption", "Find"}, {"Font", ui::font::kSans10Bold}}},
        {"chkSame", {2100, 4170, 2460, 345}, {{"Container", "frame"}, {"BackColor", ui::color::kLightGreen}}},
        {"txtCardType", {}, {{"Visible", false}}},
        // Card processing, under the frame; the brand buttons (laid out by the constructor) share
        // one place.
        // The card processor's logo, drawn as its words.
        {"ImgXcharge",
         {2580, 5040, 1215, 900},
         {{"BorderStyle", 1}, {"Picture", ui::picture("Card Processing")}, {"Visible", false}}},
        {"txtAnswer",
         {5220, 5040, 2055, 900},
         {{"MultiLine", true},
          {"BackColor", ui::color::kLightGreen},
          {"Font", ui::font::kDialogBold},
          {"Visible", false}}},
        {"txtString", {}, {{"Visible", false}}},
        {"Text1", {}, {{"Text", "C:\\Program Files\\X-Charge\\LocalTran"}, {"Visible", false}}},
        // The amounts on the right: the label, the Cash or Coupon button, the box, its Empty.
        {"lblPaid",
         {7440, 180, 1000, 300},
         {{"Caption", "Pre-Paid:"}, {"BackStyle", 0}, {"Font", ui::font::kSans10Bold}}},
        {"txtPaid", {9420, 120, 1500, 405}, kAmountBox},
        {"cmdPaid", {11010, 120, 900, 405}, {{"Caption", "Empty"}, {"Font", ui::font::kSans10Bold}}},
        {"lblEnding",
         {7440, 660, 1000, 300},
         {{"Caption", "Amount:"}, {"BackStyle", 0}, {"Font", ui::font::kSans10Bold}}},
        {"txtEnding", {9420, 600, 1500, 405}, kAmountBox},
        {"lblGet",
         {7440, 1140, 1000, 300},
         {{"Caption", "Tender:"}, {"BackStyle", 0}, {"Font", ui::font::kSans10Bold}}},
        {"cmdCash", {8460, 1080, 900, 405}, {{"Caption", "Cash"}, {"Font", ui::font::kSans10Bold}}},
        {"txtGet", {9420, 1080, 1500, 405}, kAmountBox},
        {"cmdEmpty", {11010, 1080, 900, 405}, {{"Caption", "Empty"}, {"Font", ui::font::kSans10Bold}}},
        {"cmdCoupon", {8460, 1560, 900, 405}, {{"Caption", "Coupon"}, {"Font", ui::font::kSans10Bold}}},
        {"txtCoupon", {9420, 1560, 1500, 405}, kAmountBox},
        {"cmdEmpty1", {11010, 1560, 900, 405}, {{"Caption", "Empty"}, {"Font", ui::font::kSans10Bold}}},
        {"lblReturn",
         {7440, 2100, 1000, 300},
         {{"Caption", "Change:"}, {"BackStyle", 0}, {"Font", ui::font::kSans10Bold}}},
        {"txtReturn",
         {9420, 2040, 1500, 405},
         {{"Font", ui::font::kSans12}, {"Locked", true}, {"Alignment", ui::kRightJustify}}},
        // The keypad on its backdrop: 1 2 3 / 4 5 6 / 7 8 9 (laid out by the constructor) over
        // (blank) 0 00.
        {"cmdKeypad", {8520, 2760, 2940, 2880}, {{"TabStop", false}}},
        {"cmdSp", {8640, 4860, 900, 660}, {{"Caption", ""}, {"Font", ui::font::kSans10Bold}}},
        {"comNumber(0)", {9540, 4860, 900, 660}, {{"Caption", "0"}, {"Font", ui::font::kSans13Bold}}},
        {"cmdBack", {10440, 4860, 900, 660}, {{"Caption", "00"}, {"Font", ui::font::kSans13Bold}}},
        {"txtFEntr", {}, {{"Visible", false}}},
        {"cmdNext", {2580, 6300, 2295, 1095}, {{"Caption", "Submit"}, {"Font", ui::font::kSans13Bold}}},
        {"cmdClose", {4980, 6300, 2295, 1095}, {{"Caption", "Close"}, {"Font", ui::font::kSans13Bold}}},
        {"datOrders", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
    }};

}  // namespace

frmTender::frmTender() {
    ui::applyDesign(*this, kDesign);

    // Every mode starts out as one not chosen.
    double modeTop = 480;
    for (auto [b, caption] :
         {std::pair{&cmdPurchase, "Purchase"}, std::pair{&cmdReturn, "Return"}, std::pair{&cmdForce, "Force"},
          std::pair{&cmdPre, "Pre-Authorization"}, std::pair{&cmdVoid, "Void"}}) {
        b->setCaption(caption);
        b->Move(120, modeTop, 2295, 795);
        b->setFont(ui::font::kSans10Bold.font());
        b->setStyle(1);
        b->setBackColor(ui::color::kLightGrey);
        modeTop += 900;
    }

    for (auto [b, caption] : {std::pair{&cmdAmEx, "AMEX"}, std::pair{&cmdVisa, "VISA"}, std::pair{&cmdMaster, "Master"},
                              std::pair{&cmdDiscover, "Discover"}}) {
        b->setCaption(caption);
        b->Move(3900, 5040, 1215, 900);
        b->setFont(ui::font::kSans10Bold.font());
        b->setVisible(false);
    }

    layOutCardFrameAndKeypad();
    connectHandlers();
}

void frmTender::layOutCardFrameAndKeypad() {
    // The card's rows in the frame, each label before its box.
    struct Row {
        ui::Label& label;
        const char* caption;
        ui::TextBox& box;
        double boxWidth;
    };
    double rowTop = 330;
    for (const Row& r :
         {Row{lblEmply, "Clerk", txtEmply, 2460}, Row{lblInv, "* Receipt #", txtInv, 1500},
          Row{lblApproval, "Approval Code:", txtApproval, 2460}, Row{lblCardNu, "Credit Card #", txtCardNu, 2460},
          Row{lblExp, "Expiration (MMYY)", txtExp, 2460}, Row{lblZip, "* Zip Code", txtZip, 2460},
          Row{lblAddress, "* Address", txtAddress, 2460}, Row{lblCVC, "* CVV2/CVC2", txtCVC, 2460}}) {
        r.label.setContainer(frame);
        r.label.setCaption(r.caption);
        r.label.Move(120, rowTop + 60, 1935, 300);
        r.label.setBackStyle(0);
        r.label.setFont(ui::font::kSans10Bold.font());
        r.box.setContainer(frame);
        r.box.Move(2100, rowTop, r.boxWidth, 405);
        r.box.setFont(ui::font::kSans12.font());
        rowTop += 480;
    }

    // The keypad's digits 1 to 9, three to a row above its bottom row.
    for (int digit = 1; digit <= 9; ++digit) {
        int at = digit - 1;
        comNumber(digit).setCaption(std::to_string(digit));
        comNumber(digit).Move(8640 + (at % 3) * 900, 2880 + (at / 3) * 660, 900, 660);
        comNumber(digit).setFont(ui::font::kSans13Bold.font());
    }
}

void frmTender::connectHandlers() {
    cmdPurchase.onClick([this] { cmdPurchase_Click(); });
    cmdReturn.onClick([this] { cmdReturn_Click(); });
    cmdForce.onClick([this] { cmdForce_Click(); });
    cmdPre.onClick([this] { cmdPre_Click(); });
    cmdVoid.onClick([this] { cmdVoid_Click(); });
    comNumber.onClick([this](int index) { comNumber_Click(index); });
    cmdBack.onClick([this] { cmdBack_Click(); });
    txtGet.onClick([this] { txtGet_Click(); });
    txtInv.onClick([this] { txtInv_Click(); });
    txtApproval.onClick([this] { txtApproval_Click(); });
    txtCoupon.onClick([this] { txtCoupon_Click(); });
    txtPaid.onClick([this] { txtPaid_Click(); });
    txtEnding.onClick([this] { txtEnding_Click(); });
    cmdCash.onClick([this] { cmdCash_Click(); });
    cmdCoupon.onClick([this] { cmdCoupon_Click(); });
    cmdEmpty.onClick([this] { cmdEmpty_Click(); });
    cmdEmpty1.onClick([this] { cmdEmpty1_Click(); });
    cmdPaid.onClick([this] { cmdPaid_Click(); });
    txtGet.onChange([this] { txtGet_Change(); });
    txtCoupon.onChange([this] { txtCoupon_Change(); });
    txtEnding.onChange([this] { txtEnding_Change(); });
    txtEnding.onKeyPress([this](int& key) { txtEnding_KeyPress(key); });
    txtEnding.onLostFocus([this] { txtEnding_LostFocus(); });
    txtReturn.onChange([this] { txtReturn_Change(); });
    cmdFind.onClick([this] { cmdFind_Click(); });
    cmdNext.onClick([this] { cmdNext_Click(); });
    cmdClose.onClick([this] { cmdClose_Click(); });
    txtCardType.onChange([this] { txtCardType_Change(); });
    for (ui::CommandButton* b : {&cmdAmEx, &cmdVisa, &cmdMaster, &cmdDiscover})
        b->onClick([this] { ClearCardFields(); });
    txtCardNu.onClick([this] { txtCardNu_Click(); });
    txtCardNu.onKeyPress([this](int& key) { txtCardNu_KeyPress(key); });
}

// The room screen open now is the one whose folio this payment is for: the tender screen is only
// ever opened from it, and takes its folio now.
void frmTender::Form_Load() {
    settings::CentreForm(*this, 5);
    datOrders.setDatabaseName(folio::stationOrderBook());
    datOrders.setRecordSource(std::string(folio::kDeliveryTable));
    cmdPre_Click();
    cardRun().SwipeRead = false;
    if (folio::frmRooms* rooms = ui::forms().find<folio::frmRooms>()) {
        link_ = rooms->folioLink();
        book_.emplace(rooms->orderBook());
        folio_ = rooms->folioHeader();
        taxRule_ = rooms->folioTaxRule();
    }
}

// ---- Modes ----

void frmTender::ResetModeButtons() {
    for (ui::CommandButton* b : {&cmdPurchase, &cmdReturn, &cmdForce, &cmdPre, &cmdVoid})
        b->setBackColor(ui::color::kLightGrey);
}

// What each mode shows. The cash boxes stay as they were when a mode leaves them alone, so a
// Return or a Force keeps whatever the mode before it showed.
struct ModeLook {
    frmTender::Mode mode;
    ui::CommandButton frmTender::*button;
    const char* caption;
    bool find;         // looking a receipt up, for a void
    bool approval;     // the approval code given for a forced sale
    bool cardEntry;    // the card number and expiry can be typed
    bool extras;       // address, zip, security code and coupon; the cash boxes too where set
    bool cashFollows;  // the cash boxes follow the extras
};

namespace {

using Mode = frmTender::Mode;
constexpr ModeLook kPurchase{Mode::Purchase, &frmTender::cmdPurchase, "Purchase", false, false, true, true, true};
constexpr ModeLook kReturn{Mode::Return, &frmTender::cmdReturn, "Return", false, false, true, false, false};
constexpr ModeLook kForce{Mode::Force, &frmTender::cmdForce, "Force", false, true, true, false, false};
constexpr ModeLook kPre{Mode::PreAuth, &frmTender::cmdPre, "Pre-Authorization", false, false, true, true, true};
constexpr ModeLook kVoid{Mode::Void, &frmTender::cmdVoid, "Void", true, false, false, false, true};

}  // namespace

void frmTender::selectMode(const ModeLook& mode) {
    mode_ = mode.mode;
    frame.setCaption(mode.caption);
    ResetModeButtons();
    (this->*mode.button).setBackColor(ui::color::kLightGreen);
    cmdFind.setVisible(mode.find);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&lblApproval, &txtApproval}) c->setVisible(mode.approval);
    txtCardNu.setEnabled(mode.cardEntry);
    txtExp.setEnabled(mode.cardEntry);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&lblAddress, &txtAddress, &lblZip, &txtZip, &lblCVC, &txtCVC})
        c->setVisible(mode.extras);
    if (mode.cashFollows)
        for (ui::Control* c : std::initializer_list<ui::Control*>{&lblGet, &cmdCash, &txtGet, &cmdEmpty})
            c->setVisible(mode.extras);
    for (ui::Control* c : std::initializer_list<ui::Control*>{&cmdCoupon, &cmdEmpty1, &txtCoupon})
        c->setVisible(mode.extras);
}

void frmTender::cmdPurchase_Click() { selectMode(kPurchase); }

void frmTender::cmdReturn_Click() { selectMode(kReturn); }

void frmTender::cmdForce_Click() { selectMode(kForce); }

void frmTender::cmdPre_Click() { selectMode(kPre); }

void frmTender::cmdVoid_Click() { selectMode(kVoid); }

// ---- Keypad ----

void frmTender::comNumber_Click(int index) { keypad(std::to_string(index)); }

void frmTender::cmdBack_Click() { keypad("00"); }

// Amount targets take the whole entry as cents, so the keys build the amount from the right;
// the receipt and approval boxes take each key's digits as they come.
void frmTender::keypad(const std::string& digits) {
    const std::string& target = cmdKeypad.tag();
    if (target.empty() || target == "InputCoupon" || target == "InputPaid") {
        std::string entry = txtFEntr.text() + digits;
        // The entry is read as cents, within the books: a key that would take it beyond them is
        // ignored.
        std::string cents = std::string(entry.size() < 3 ? 3 - entry.size() : 0, '0') + entry;
        auto amount = core::readAmount(cents.substr(0, cents.size() - 2) + "." + cents.substr(cents.size() - 2));
        if (!amount) return;
        txtFEntr.setText(entry);
        ui::TextBox& box = target.empty() ? txtGet : target == "InputCoupon" ? txtCoupon : txtPaid;
        box.setText(core::format(*amount, kKeypadFormat));
    } else if (target == "Inv" || target == "Appr") {
        txtFEntr.setText(txtFEntr.text() + digits);
        ui::TextBox& box = target == "Inv" ? txtInv : txtApproval;
        box.setText(box.text() + txtFEntr.text());
        txtFEntr.setText("");
    }
}

// ---- Box clicks and the amount buttons ----

void frmTender::txtGet_Click() {
    txtGet.setText("");
    txtFEntr.setText("");
    cmdKeypad.setTag("");
}

void frmTender::txtInv_Click() {
    for (ui::TextBox* box : {&txtInv, &txtFEntr, &txtCardNu, &txtExp, &txtEnding}) box->setText("");
    cmdKeypad.setTag("Inv");
}

void frmTender::txtApproval_Click() {
    txtApproval.setText("");
    txtFEntr.setText("");
    cmdKeypad.setTag("Appr");
}

void frmTender::txtCoupon_Click() {
    txtCoupon.setText("");
    txtFEntr.setText("");
    cmdKeypad.setTag("InputCoupon");
    txtCoupon.SetFocus();
}

void frmTender::txtPaid_Click() {
    txtPaid.setText("");
    txtFEntr.setText("");
    cmdKeypad.setTag("InputPaid");
    txtPaid.SetFocus();
}

void frmTender::txtEnding_Click() { txtEnding.setText(""); }

// Cash pays the amount due, and what is paid in cash is no card payment.
void frmTender::cmdCash_Click() {
    cmdNext.setCaption("Submit");
    txtCardNu.setText("");
    settings::showAmount(txtGet, tendered_, owed_);
    cmdNext.SetFocus();
}

void frmTender::cmdCoupon_Click() {
    cmdKeypad.setTag("InputCoupon");
    txtCoupon.setVisible(true);
    cmdEmpty1.setVisible(true);
    txtCoupon.SetFocus();
    txtFEntr.setText("");
}

void frmTender::cmdEmpty_Click() {
    txtGet.setText("");
    txtFEntr.setText("");
}

void frmTender::cmdEmpty1_Click() {
    txtCoupon.setText("");
    txtFEntr.setText("");
}

// As its twins beside the tender and coupon boxes: a button captioned "Empty" that left the box
// full would tell the clerk the wrong thing.
void frmTender::cmdPaid_Click() {
    txtPaid.setText("");
    txtFEntr.setText("");
}

// The pre-paid amount is already on the folio's side, so it takes no part in the change. The
// boxes are read as the hand-back reads them ("$50.00" is fifty), so the change shown is worked
// out from the amounts posted; a box that is no amount shows no change.
void frmTender::txtGet_Change() {
    settings::readAmountInto(txtGet, tendered_, settings::kAnyAmount);
    auto change = changeOwedBack();
    txtReturn.setText(change ? change->toPlainText() : "");
}

// Without an amount due nothing is owed back: what is tendered then is a deposit, received whole.
// A coupon beyond the amount due is not counted: change comes out of the cash alone.
std::optional<core::Money> frmTender::changeOwedBack() const {
    const std::optional<core::Money>& due = owed_.amount();
    if (!due || *due <= core::Money{}) return std::nullopt;
    core::Money keyed[2];
    const settings::AmountBox* boxes[] = {&tendered_, &coupon_};
    for (int k = 0; k < 2; ++k) {
        if (boxes[k]->empty()) continue;
        if (!boxes[k]->amount()) return std::nullopt;
        keyed[k] = *boxes[k]->amount();
    }
    auto taken = folio::takeTender(*due, keyed[0], keyed[1]);
    return taken ? std::optional<core::Money>(taken->shown) : std::nullopt;
}

core::Money frmTender::owedNow() const {
    std::optional<core::Money> due = owed_.amount();
    if (!due) {
        std::shared_ptr<folio::FolioLink> link = link_.lock();
        due = link ? link->owed() : std::nullopt;
    }
    return due.value_or(core::Money{});
}

bool frmTender::couponAllowed(core::Money coupon) const {
    core::Money owed = owedNow();
    auto taken = folio::takeTender(owed, core::Money{}, coupon);
    if (!taken || !taken->couponRefused) return true;
    folio::tellCouponBeyondOwed(coupon, owed);
    return false;
}

void frmTender::txtCoupon_Change() {
    settings::readAmountInto(txtCoupon, coupon_, settings::kAnyAmount);
    txtGet_Change();
}

// Formatted when written by the program, and when the clerk leaves the box or presses Enter, never
// while the clerk is typing: a box rewritten at every key garbles what is being typed. What the
// room screen hands over as owed is taken as the money it is; any other text is read as it shows.
void frmTender::txtEnding_Change() {
    const bool typed = std::exchange(typingEnding_, false);
    if (txtEnding.text() == owed_.shown()) return;
    std::shared_ptr<folio::FolioLink> link = typed ? nullptr : link_.lock();
    if (link && link->handingOver) {
        std::optional<core::Money> owed = link->owed();
        settings::showAmount(txtEnding, owed_, owed ? settings::AmountBox(*owed) : settings::AmountBox{});
        return;
    }
    if (!typed) reformat(txtEnding);
    settings::readAmountInto(txtEnding, owed_, settings::kAnyAmount);
}

void frmTender::txtEnding_KeyPress(int& keyAscii) {
    if (keyAscii == 13) {
        reformat(txtEnding);
        return;
    }
    typingEnding_ = true;
}

void frmTender::txtEnding_LostFocus() {
    typingEnding_ = false;
    reformat(txtEnding);
}

void frmTender::txtReturn_Change() { reformat(txtReturn); }

// ---- Delivery-order look-up ----

// Each step on its own; a receipt that no order holds fills nothing and says nothing.
void frmTender::cmdFind_Click() {
    datOrders.setRecordSource(std::string(kByReceipt));
    if (db::Status opened = datOrders.Refresh(); !opened) return;
    ui::DataRecordset& orders = datOrders.Recordset();
    if (db::Status found = orders.FindFirst("Inv =" + db::quote(txtInv.text())); !found || orders.noMatch()) return;
    for (auto [field, box] :
         {std::pair{"szNumber_Card", &txtCardNu}, std::pair{"szExp_Card", &txtExp}, std::pair{"Total", &txtEnding}}) {
        auto value = orders.field(field);
        if (value && !value->isNull()) box->setText(value->toText());
    }
    auto received = orders.field("Receive");
    if (received && !received->isNull() && received->toText() != "0") txtGet.setText(received->toText());
}

// ---- Submit and Close ----

// A card that was declined or refused keeps the screen open with its boxes for another try; the
// drawer still opens by the caption the clerk pressed. A processor that cannot be reached opens
// nothing.
void frmTender::cmdNext_Click() {
    bool process = cmdNext.caption() != "Submit";
    // A card brand chosen asks for a card: the amount is never handed back as cash instead.
    if (process && txtCardNu.text().empty()) {
        ui::MsgBox("Must provide a card number.");
        return;
    }
    if (!txtCardNu.text().empty()) {
        Outcome outcome = RunModeTransaction();
        if (outcome == Outcome::Failed) return;
        if (process) KickCashDrawer();
        if (outcome == Outcome::Declined || outcome == Outcome::Refused) return;
    } else if (!handBack()) {
        return;
    }
    Unload();
}

// The amount tendered is read as an amount, whole: "$50.00" is fifty, and a text that is not an
// amount hands nothing back. The change shown goes back to the guest out of the cash tendered, so
// the room screen is told only of the cash kept, with the coupon: the folio is paid by what stays
// with the hotel.
bool frmTender::handBack() {
    std::shared_ptr<folio::FolioLink> link = link_.lock();
    if (!link) {
        ui::MsgBox("The room screen was closed: the payment was not handed back.");
        return false;
    }
    auto tendered = settings::useAmount(tendered_, "The tender amount", {.wholeCents = true});
    if (!tendered) return false;
    auto coupon = couponTaken();
    if (!coupon || !couponAllowed(*coupon)) return false;
    // The change is the one the change box shows, worked out from the amount box alone: without an
    // amount due, cash is a deposit.
    core::Money due = owed_.amount().value_or(core::Money{});
    auto taken = folio::takeTender(due, *tendered, *coupon);
    if (!taken) {
        settings::tellTooLarge("The tender amount");
        return false;
    }
    return link->hear({.kind = folio::FolioNews::Kind::CashTaken,
                       .amount = taken->cashKept,
                       .change = taken->change,
                       .coupon = *coupon});
}

std::optional<core::Money> frmTender::couponTaken() {
    return settings::useAmount(coupon_, "The coupon", {.wholeCents = true});
}

void frmTender::cmdClose_Click() { Unload(); }

}  // namespace pelk::payment
