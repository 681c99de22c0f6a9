#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "folio/folio_link.h"
#include "folio/order_book.h"
#include "payment/card_slip.h"
#include "platform/card/card.h"
#include "platform/core/money.h"
#include "platform/ui/ui.h"
#include "settings/amounts.h"
#include "settings/tax.h"

namespace pelk::payment {

// What a mode of the screen shows (frmTender.cpp keeps one for each mode button).
struct ModeLook;

// The tender screen: takes the payment of the folio of the room screen that opened it, in cash,
// with a coupon or by card. It takes that folio (its order book and number) when it opens and
// charges a card only onto it; a payment without a card goes back into that room screen's
// received box. The room screen takes this one with it when it closes.
class frmTender : public ui::Form {
public:
    frmTender();

    // The transaction the frame is captioned with, which Submit and a swipe run.
    enum class Mode { Purchase, Return, Force, PreAuth, Void };

    // ---- The modes ----
    ui::Label lblTrans{this, "lblTrans"};
    ui::CommandButton cmdPurchase{this, "cmdPurchase"};
    ui::CommandButton cmdReturn{this, "cmdReturn"};
    ui::CommandButton cmdForce{this, "cmdForce"};
    ui::CommandButton cmdPre{this, "cmdPre"};
    ui::CommandButton cmdVoid{this, "cmdVoid"};

    // ---- The card, inside the frame captioned with the mode ----
    ui::Frame frame{this, "frame"};
    ui::Label lblEmply{this, "lblEmply"};
    ui::TextBox txtEmply{this, "txtEmply"};
    ui::Label lblInv{this, "lblInv"};
    ui::TextBox txtInv{this, "txtInv"};
    ui::CommandButton cmdFind{this, "cmdFind"};
    ui::Label lblApproval{this, "lblApproval"};
    ui::TextBox txtApproval{this, "txtApproval"};
    ui::Label lblCardNu{this, "lblCardNu"};
    ui::TextBox txtCardNu{this, "txtCardNu"};
    ui::Label lblExp{this, "lblExp"};
    ui::TextBox txtExp{this, "txtExp"};
    ui::TextBox txtCardType{this, "txtCardType"};
    ui::Label lblZip{this, "lblZip"};
    ui::TextBox txtZip{this, "txtZip"};
    ui::Label lblAddress{this, "lblAddress"};
    ui::TextBox txtAddress{this, "txtAddress"};
    ui::CheckBox chkSame{this, "chkSame"};
    ui::Label lblCVC{this, "lblCVC"};
    ui::TextBox txtCVC{this, "txtCVC"};

    // ---- Card processing ----
    ui::Image ImgXcharge{this, "ImgXcharge"};
    ui::CommandButton cmdAmEx{this, "cmdAmEx"};
    ui::CommandButton cmdVisa{this, "cmdVisa"};
    ui::CommandButton cmdMaster{this, "cmdMaster"};
    ui::CommandButton cmdDiscover{this, "cmdDiscover"};
    ui::TextBox txtAnswer{this, "txtAnswer"};
    ui::TextBox txtString{this, "txtString"};
    ui::TextBox Text1{this, "Text1"};

    // ---- The amounts ----
    ui::Label lblPaid{this, "lblPaid"};
    ui::TextBox txtPaid{this, "txtPaid"};
    ui::CommandButton cmdPaid{this, "cmdPaid"};
    ui::Label lblEnding{this, "lblEnding"};
    ui::TextBox txtEnding{this, "txtEnding"};
    ui::Label lblGet{this, "lblGet"};
    ui::CommandButton cmdCash{this, "cmdCash"};
    ui::TextBox txtGet{this, "txtGet"};
    ui::CommandButton cmdEmpty{this, "cmdEmpty"};
    ui::CommandButton cmdCoupon{this, "cmdCoupon"};
    ui::TextBox txtCoupon{this, "txtCoupon"};
    ui::CommandButton cmdEmpty1{this, "cmdEmpty1"};
    ui::Label lblReturn{this, "lblReturn"};
    ui::TextBox txtReturn{this, "txtReturn"};

    // ---- The keypad: its backdrop holds the target in its Tag ----
    ui::CommandButton cmdKeypad{this, "cmdKeypad"};
    ui::ControlArray<ui::CommandButton> comNumber{this, "comNumber", 10};
    ui::CommandButton cmdBack{this, "cmdBack"};
    ui::CommandButton cmdSp{this, "cmdSp"};
    ui::TextBox txtFEntr{this, "txtFEntr"};

    ui::CommandButton cmdNext{this, "cmdNext"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    ui::Data datOrders{this, "datOrders"};

    void Form_Load() override;

    void cmdPurchase_Click();
    void cmdReturn_Click();
    void cmdForce_Click();
    void cmdPre_Click();
    void cmdVoid_Click();
    void ResetModeButtons();

    void comNumber_Click(int index);
    void cmdBack_Click();

    void txtGet_Click();
    void txtInv_Click();
    void txtApproval_Click();
    void txtCoupon_Click();
    void txtPaid_Click();
    void txtEnding_Click();
    void cmdCash_Click();
    void cmdCoupon_Click();
    void cmdEmpty_Click();
    void cmdEmpty1_Click();
    void cmdPaid_Click();
    void txtGet_Change();
    void txtCoupon_Change();
    void txtEnding_Change();
    void txtEnding_KeyPress(int& keyAscii);
    void txtEnding_LostFocus();
    void txtReturn_Change();

    void cmdFind_Click();
    void cmdNext_Click();
    void cmdClose_Click();

    // Brand display: a recognised brand readies card processing.
    void txtCardType_Change();
    void HideBrandButtons();
    void ShowCardProcessing();
    void ClearCardFields();

    // ---- Card entry and the card operations ----
    void txtCardNu_Click();
    void txtCardNu_KeyPress(int& keyAscii);
    void ProcessCard();
    // False when the swipe text lacks its first or second "^": the road stops there.
    bool ParseSwipe(const std::string& swipe);
    void ShowSwipedCard();
    enum class Outcome { NotRun, Approved, Declined, Refused, Failed };
    Outcome RunModeTransaction();
    Outcome CardPurchase();
    Outcome CardPostAuth();
    Outcome CardPreAuth();
    Outcome CardReturn();
    // Two copies of the card receipt on the front printer, then the screen unloads.
    void PrintCardSlip();

private:
    // The constructor's steps: the card frame's rows and the keypad's digits laid out, then every
    // control's handler connected.
    void layOutCardFrameAndKeypad();
    void connectHandlers();
    enum class Operation { Purchase, PostAuth, PreAuth, Return };
    Outcome send(Operation operation);
    // What the slip of an operation about to be sent prints, from the values it is sent with.
    CardSlip slipFor(Operation operation, const card::Request& request) const;
    card::Request cardRequest(Operation operation, core::Money charged);
    static card::Answer askProcessor(card::CardProcessor& processor, Operation operation, const card::Request& request);
    void postApproved(const folio::PendingCard& pending, core::Money recorded);
    // The mode buttons share one road: the caption, the colours, then what the mode shows.
    void selectMode(const ModeLook& mode);
    // One key of the keypad: its digits into the entry, then into the target box.
    void keypad(const std::string& digits);
    // Tells the room screen that opened this one of the cash kept, the change and the coupon;
    // false (and the clerk told) when that room screen is gone or cannot take them.
    bool handBack();
    // Tender and the coupon taken less the amount due, as the change box shows it; nullopt when
    // there is no amount due or a box is no amount.
    std::optional<core::Money> changeOwedBack() const;
    // What the folio owes before this payment: the amount box as the clerk sees it; left empty,
    // the room screen's; nothing without either.
    core::Money owedNow() const;
    // A coupon is taken only up to what is owed: false (the clerk told) beyond it.
    bool couponAllowed(core::Money coupon) const;
    // The coupon keyed (nothing when its box is empty); nullopt (the clerk told) when it is no
    // amount.
    std::optional<core::Money> couponTaken();
    // The news of a coupon taken beside a card, for the room screen to add to its coupon box.
    static folio::FolioNews couponNews(core::Money coupon) {
        return {.kind = folio::FolioNews::Kind::CouponTaken, .coupon = coupon};
    }
    // Before a card moves more money than the folio owes (or a return more than its card paid):
    // the clerk is asked, No by default. True when it may be sent.
    bool cardAmountAgreed(Operation operation, core::Money charged, core::Money coupon);

    // A key typed into the amount box is on its way into the text: that change is not formatted.
    bool typingEnding_ = false;
    // The mode chosen last; the screen opens in Pre-Authorization.
    Mode mode_ = Mode::PreAuth;
    // What is owed, tendered and given as a coupon, as money: each box is read into its value when
    // its text changes, and the screen works with the values. What is owed comes as money from
    // the room screen that fills the screen; typed or looked up, it is read as its box shows it.
    settings::AmountBox owed_, tendered_, coupon_;
    // The slip of the card operation sent last, printed when it is approved.
    CardSlip slip_;
    // The folio a card is charged onto: its order book and number, and what a header made for it
    // carries. No book when the screen was opened over no room screen.
    std::optional<folio::OrderBook> book_;
    folio::FolioChange folio_;
    // The room screen's link to report what happened to its folio; expired once it closed.
    std::weak_ptr<folio::FolioLink> link_;
    // The store's taxes as they stood when this screen opened, or the rate that cannot be read.
    settings::TaxRuleOutcome taxRule_;
    // Writes the card payment down on the folio before the processor is asked; nullopt (the clerk
    // told) when the folio cannot take it, and nothing may be sent.
    std::optional<folio::PendingCard> writeCardDown(core::Money amount);
};

// What card entry keeps for the whole run besides the screen's boxes: the last swipe, the expiry
// sent, the answers of the last operation and the processor, made at the first operation.
struct CardRun {
    std::string HeldCardNumber, HeldExpiry, HeldHolderName, HeldTrack1, HeldTrack2;
    bool SwipeRead = false;
    std::string ProcessorMessage, ApprovalCode, TransactionId, CardBrand;
    std::shared_ptr<card::CardProcessor> processor;
};
CardRun& cardRun();
// The values as the program starts them (tests begin each case as a new run).
void resetCardRun();

// The cash-drawer pulse, written to the current printer's port; a port that takes nothing leaves
// the drawer shut without a word.
void KickCashDrawer();

}  // namespace pelk::payment
