#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "folio/folio_link.h"
#include "folio/order_book.h"
#include "folio/receipt.h"
#include "platform/core/money.h"
#include "platform/db/error.h"
#include "platform/ui/ui.h"
#include "reservations/own_stay.h"
#include "settings/amounts.h"
#include "settings/tax.h"

namespace pelk::folio {
struct TenderTaken;
}

namespace pelk::db {
class UnitOfWork;
}

namespace pelk::folio {

// The room screen: one room's stay, its guest and the guest's identity document and car, the clerk
// who works the folio, and the folio itself as a grid of lines with its totals. The room map
// opens it over itself for an occupied room and fills it first; the folio number in cmbRept and
// its Tag say whether the folio is new (empty), reopened ("OldNum") or loaded ("DidRecall").
class frmRooms : public ui::Form, public reservations::OwnStay, public reservations::TakesStay {
public:
    frmRooms();

    // ---- Stay ----
    ui::Label lblRoom{this, "lblRoom"};
    ui::TextBox txtRoom{this, "txtRoom"};
    ui::Label lblDateIn{this, "lblDateIn"};
    ui::TextBox txtDateIn{this, "txtDateIn"};
    ui::Label lblDateOut{this, "lblDateOut"};
    ui::TextBox txtDateOut{this, "txtDateOut"};
    ui::Label lblDate{this, "lblDate"};
    ui::TextBox txtDate{this, "txtDate"};
    ui::Label lblGuest{this, "lblGuest"};
    ui::TextBox txtGuest{this, "txtGuest"};
    ui::Label lblRate{this, "lblRate"};
    ui::TextBox txtRate{this, "txtRate"};
    ui::CommandButton cmdChngRm{this, "cmdChngRm"};

    // ---- Guest ----
    ui::Frame fraGuest{this, "fraGuest"};
    ui::Label lblLastN{this, "lblLastN"};
    ui::TextBox txtLastN{this, "txtLastN"};
    ui::Label lblFirstN{this, "lblFirstN"};
    ui::TextBox txtFirstN{this, "txtFirstN"};
    ui::Label lblAdds{this, "lblAdds"};
    ui::TextBox txtAdds{this, "txtAdds"};
    ui::Label lblCity{this, "lblCity"};
    ui::TextBox txtCity{this, "txtCity"};
    ui::Label lblState{this, "lblState"};
    ui::TextBox txtState{this, "txtState"};
    ui::Label lblZip{this, "lblZip"};
    ui::TextBox txtZip{this, "txtZip"};
    ui::Label lblCountry{this, "lblCountry"};
    ui::TextBox txtCountry{this, "txtCountry"};
    ui::Label lblPhone{this, "lblPhone"};
    ui::TextBox txtPhone{this, "txtPhone"};
    ui::Label lblBD{this, "lblBD"};
    ui::TextBox txtBD{this, "txtBD"};
    ui::Frame fraRemark{this, "fraRemark"};
    ui::RichTextBox txtRemark{this, "txtRemark"};

    // ---- Identity document and car ----
    ui::Frame fraID{this, "fraID"};
    ui::Label lblIDtype{this, "lblIDtype"};
    ui::ComboBox cmbIDtype{this, "cmbIDtype"};
    ui::Label lblIDnu{this, "lblIDnu"};
    ui::TextBox txtIDnu{this, "txtIDnu"};
    ui::Label lblIDstate{this, "lblIDstate"};
    ui::TextBox txtIDstate{this, "txtIDstate"};
    ui::Label lblIDcountry{this, "lblIDcountry"};
    ui::TextBox txtIDcountry{this, "txtIDcountry"};
    ui::Label lblIDExp{this, "lblIDExp"};
    ui::TextBox txtIDExp{this, "txtIDExp"};
    ui::Label lblLicensePlate{this, "lblLicensePlate"};
    ui::TextBox txtLicensePlate{this, "txtLicensePlate"};
    ui::Label lblLstate{this, "lblLstate"};
    ui::TextBox txtLstate{this, "txtLstate"};
    ui::Label lblColor{this, "lblColor"};
    ui::TextBox txtColor{this, "txtColor"};
    ui::Label lblMake{this, "lblMake"};
    ui::ComboBox cmbMake{this, "cmbMake"};
    ui::Label lblModel{this, "lblModel"};
    ui::TextBox txtModel{this, "txtModel"};
    ui::Label lblYrs{this, "lblYrs"};
    ui::ComboBox cmbYrs{this, "cmbYrs"};

    // ---- Clerk ----
    ui::Label lblWaiter{this, "lblWaiter"};
    ui::TextBox txtWaiter{this, "txtWaiter"};
    ui::Image ImgID{this, "ImgID"};
    ui::Label lblID{this, "lblID"};
    ui::Label lblAskfor{this, "lblAskfor"};

    // ---- Folio ----
    ui::Label lblChk{this, "lblChk"};
    ui::ComboBox cmbRept{this, "cmbRept"};
    ui::CommandButton cmdT{this, "cmdT"};
    ui::FlexGrid grdOrderItems{this, "grdOrderItems"};
    ui::TextBox txtTotal{this, "txtTotal"};
    ui::Label lblTax{this, "lblTax"};
    ui::TextBox txtDITax1{this, "txtDITax1"};
    ui::TextBox txtDITax2{this, "txtDITax2"};
    ui::Label lblEnding{this, "lblEnding"};
    ui::TextBox txtEnding{this, "txtEnding"};
    ui::TextBox txtGet{this, "txtGet"};
    ui::Label lblReturn{this, "lblReturn"};
    ui::TextBox txtReturn{this, "txtReturn"};
    ui::TextBox txtCoupon{this, "txtCoupon"};

    // The station code of the section opened last, and the item-taking controls of room service.
    ui::Label lblScrn{this, "lblScrn"};
    ui::Label lblList{this, "lblList"};
    ui::TextBox txtQty{this, "txtQty"};
    ui::TextBox txtPercent{this, "txtPercent"};
    ui::CommandButton cmdPercent{this, "cmdPercent"};
    ui::CommandButton cmdQty{this, "cmdQty"};
    ui::CommandButton cmdAsk{this, "cmdAsk"};
    ui::CommandButton cmdLast{this, "cmdLast"};
    ui::CommandButton cmdNext{this, "cmdNext"};
    ui::CommandButton cmdMainM{this, "cmdMainM"};
    ui::CommandButton cmdSp{this, "cmdSp"};

    ui::CommandButton cmdAddto{this, "cmdAddto"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdPrintRce{this, "cmdPrintRce"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::CommandButton cmdPost{this, "cmdPost"};
    ui::CommandButton cmdTenerRec{this, "cmdTenerRec"};
    ui::CommandButton cmdSplit{this, "cmdSplit"};
    ui::CommandButton cmdClose{this, "cmdClose"};

    // ---- Stores ----
    ui::Data datPW{this, "datPW"};
    ui::Data datList{this, "datList"};
    ui::Data datMain{this, "datMain"};
    ui::Data datOrders{this, "datOrders"};
    ui::Data datDetail{this, "datDetail"};
    ui::Data datEmployees{this, "datEmployees"};
    ui::Data datTable{this, "datTable"};
    ui::Data datVRoom{this, "datVRoom"};
    ui::Data datZuChkO{this, "datZuChkO"};

    // ---- Room service (declared after datList, which dbList reads) ----
    // The block of sixteen item buttons (1 to 16) with their number boxes.
    ui::ControlArray<ui::CommandButton> command{this, "command", 17};
    ui::ControlArray<ui::TextBox> Text{this, "Text", 17};
    // The open list's current row: the working record of the item being taken.
    ui::DBGrid dbList{this, "dbList"};
    ui::TextBox txtList{this, "txtList"};

    void Form_Load() override;
    void Form_Activate() override;
    void FillIdAndCarLists();
    void txtWaiter_Change();
    void txtWaiter_Click();
    void ImgID_Click();
    void AskForClerkId();
    void cmdChngRm_Click();
    void cmdClose_Click();
    // The title bar's close box does what Close does; a close by code is the caller's.
    void Form_QueryUnload(int& cancel, ui::UnloadMode mode) override;
    // A tender screen left open goes with the room screen whose folio it pays.
    void Form_Unload(int& cancel) override;

    // ---- Room service: the section page, the item pages and taking an item ----
    void setUpRoomService();
    void DrawSectionButtons();
    void FillItemPage();
    void command_Click(int Index);
    void cmdLast_Click();
    void cmdNext_Click();
    void cmdMainM_Click();
    void cmdSp_Click();
    void txtList_Change();
    void lblList_Change();
    void lblList_Click();
    void AddItemLine();
    void AskItemOptions();
    void ApplyPercentOff();
    void InsertItemArranged();
    void cmdAsk_Click();
    void cmdPercent_Click();
    void cmdQty_Click();
    void txtPercent_Click();
    void txtQty_Click();
    void txtQty_Change();

    // ---- Payment and split hand-off ----
    void cmdTenerRec_Click();
    void cmdSplit_Click();

    // ---- Removing folio lines ----
    void grdOrderItems_Click();
    void RemoveItemLine();
    void RemoveItemWithOptions();

    void ResetFolioGrid();
    void cmdAddto_Click();
    void txtTotal_Change();
    void txtDITax1_Change();
    void txtEnding_Change();
    void txtReturn_Change();
    void txtGet_Change();
    void txtCoupon_Change();

    // "Chk In/ Update": the folio (what this screen changed in it), the room's open-folio row and
    // the guest's stay are stored together or not at all; then the screen and the map close for
    // the main panel.
    void cmdSave_Click();
    // The recall of a reopened folio: its totals and lines from the order book, read as one.
    void txtGet_Click();
    // The guest's stay as the screen shows it; false (nothing written) when the room typed is
    // held by another stay for the stay's nights.
    db::Result<bool> UpdateGuestRecord();
    // A room typed on the screen takes the stay along with the folio: the stay's room moved, in
    // the caller's unit of work, which holds the reservations; false (nothing written) when another
    // stay holds that room for the stay's nights.
    db::Result<bool> MoveOwnStay();

    // The printout: the guarded one, and "Print to Front", which saves the header and the open
    // folio first. False when nothing was printed because the save was refused.
    void cmdPrint_Click();
    bool cmdPrintRce_Click();
    // What this screen changed, stored as "Print to Front" stores it before printing: the folio
    // as the book now holds it, or as the screen holds it for a folio whose header has gone from
    // the book; nullopt (the clerk told) when nothing was stored.
    std::optional<StoredFolio> storeChangeToPrint();
    // The folio's page, from the folio the book returned and the stay and guest on the screen.
    // `pending`: the folio's card payments a check-out could not settle, printed as pending.
    void PrintFolio(const StoredFolio& folio, const std::vector<UnsettledCard>& pending = {});
    // The folio as the screen holds it, for one the order book has no header of.
    StoredFolio shownFolio() const;
    // The guest and clerk an invoice of this room is made out to.
    InvoiceGuest invoiceGuest() const;
    // The stay and guest a printout of this folio is made out to; the folio's number is kept as
    // printed from the first printout on.
    InvoiceParty printedFor();
    // The folio's last line made current, as after a printout.
    void lastLineCurrent();
    // "Check Out": the check-out line, the printout, and the stay moved to the checked-out store.
    void cmdPost_Click();
    // Whether the folio may go out, and whether the order book has its header; nullopt (the clerk
    // told why) when it may not.
    std::optional<bool> checkOutAllowed(const OrderBook& book);
    db::Status MoveGuestToCheckedOut();

    // Lines added or removed, or payments taken, that the order book does not hold yet.
    bool hasUnsavedChanges() const;
    // Cash or a coupon taken on the screen that the order book does not hold yet.
    bool hasUnsavedPayment() const;
    // The folio has at least one line (grid rows from 2 on).
    bool hasLines() const { return grdOrderItems.rows() > 2; }
    // The folio number shown (empty while the folio has no header).
    std::string folioNumber() const { return cmbRept.text(); }
    // The order book this screen's folio lives in, with the room's open-folio store.
    OrderBook orderBook() const;
    // What this screen changed in its folio since it last read or stored it: the lines added and
    // removed, the payments taken. Nullopt (the clerk told) when an amount box cannot be read.
    std::optional<FolioChange> folioChange();
    // The screen after its change was stored: the new lines know their identities, the payments
    // count as stored, and lines or payments another station stored meanwhile are shown.
    void changeStored(const SaveOutcome& out);
    // The map hands an occupied room here before it shows the screen: the open folio is reopened,
    // the boxes filled from the reservation, and the row kept as the screen's own stay.
    void takeStay(const reservations::OccupiedRoom& room) override;
    // The room's open folio reopened: its clerk, table and number are taken and the folio is
    // marked to be recalled (recallReopenedFolio) when the screen is shown.
    void reopenFolio(const reservations::OpenFolio& folio);
    // The map asks before it shows the screen: a room whose open folio is another guest's (on a
    // changeover day, the departing guest's) does not open; the clerk is told whose it is and
    // the screen closes.
    bool mayOpen() override;

    // The reservation's fields and the boxes of this screen that show them, one row each, in the
    // order the map fills them; `guests` marks the guest's own fields, which the save writes back
    // to the stay and the check-out carries to the checked-out store. A new field of the guest's
    // is one row here.
    struct StayBox {
        std::string_view field;
        ui::Control* box;
        bool guests = true;
    };
    std::vector<StayBox> stayBoxes();
    // Another station changed the folio under this screen: it is read again and the clerk told.
    void folioChangedElsewhere();
    // The guest was checked out at another station: the clerk is told and the screen closes as
    // its Close does, asking nothing.
    void guestCheckedOutElsewhere();
    // What the guest still owes as the boxes show it: the total less the amount received (cash
    // and card) and the coupon; empty when one of them is no amount.
    std::string amountDue() const;
    // The same as money, for a payment screen asking through the folio link.
    std::optional<core::Money> owedShown() const;
    // The folio as a payment screen takes it when it opens: its number (empty while it has no
    // header) and what a header made for it carries, without the lines or payments on the screen.
    FolioChange folioHeader() const;
    // The store's taxes for this folio, or the stored rate that cannot be read.
    settings::TaxRuleOutcome folioTaxRule() const;
    // The link a payment screen takes with the folio when it opens, to report back through.
    std::weak_ptr<FolioLink> folioLink();
    // What a payment screen reported of this screen's folio, acted on; false (the clerk told) when
    // money taken could not be added to the boxes, and none of it was.
    bool hear(const FolioNews& news);

    // The stay this screen works on is the reservation row the map filled it from (keepOwnStay).
    // When the map could not fill the screen, the stay is the one of the room and phone boxes.
    // Makes the own stay the current row of datVRoom; false when there is none (or it is gone).
    bool findOwnStay();
    enum class StayMove { Stays, Moves, Refused };
    db::Result<StayMove> ownStayMove();
    // Whether the own stay is in another room than the screen's, as read now.
    bool stayLeavesItsRoom();
    // Inside the check-out's unit of work: true when the room typed holds another guest's open
    // folio (the unit rolled back, the clerk told); a failed read goes into `status`.
    bool stoppedByHeldRoom(const OrderBook& book, db::UnitOfWork& work, db::Status& status);
    // The check-out line, at the end of the folio grid.
    void addCheckOutLine();

    // The order book file this screen's folios go to, by the training mark.
    std::string orderBookFile() const;

    // Readies the stores the room screen reads, as its first opening would, without opening it.
    static void readyToOpen();

private:
    // Made at the first payment screen opened over this one; let go when the screen unloads.
    std::shared_ptr<FolioLink> link_;
    // A payment taken on this folio gave it its header.
    void headerGiven(const std::string& number);
    // A card payment the order book has put on this folio: the received box counts it.
    void cardPaymentPosted(core::Money amount);
    // The received and coupon boxes with the money a payment screen took added, each as it
    // would show it (none where the news leaves the box alone), read as strictly as the payment
    // screen reads its own; nullopt (the clerk told) when a box cannot take it.
    struct PaidShown {
        std::optional<core::Money> received, coupon;
    };
    std::optional<PaidShown> paidShownWith(const FolioNews& news) const;
    // Money a payment screen took, written into the boxes from `paidShownWith`; false when none was.
    bool moneyTaken(const FolioNews& news);
    // A payment screen handed `kept` back into the received box and gave the guest `change` from
    // the cash tendered: the printout shows the cash tendered and the change, and a save takes
    // no change off the cash kept.
    void cashHandedBack(core::Money kept, core::Money change);
    // Where its data controls read, the folios in `orderBook`.
    static std::vector<ui::DataSource<frmRooms>> sources(const std::string& orderBook);
    // Asks the size of the working record's item; the answer lands in lblList's Tag.
    void askItemSize();
    // The chosen size's price, read strictly from the list into the working record; false (the
    // clerk told) when the list holds no amount there.
    bool soldPrice();
    // The working record's charge: its amount when it reads as one, and how it is written.
    struct WorkingPrice {
        std::optional<core::Money> amount;
        std::string text;
    };
    WorkingPrice workingPrice_;
    // The quantity and the percent off typed for the item being taken, when typed at all.
    std::optional<core::Money> typedQuantity_, typedPercent_;
    // Reads the quantity and percent boxes strictly into the two above; false when the clerk was
    // told that one is not an amount, and the item is not taken.
    bool readItemBoxes();

    // True when a recalled folio's lines are protected by the store's setting (or it cannot be read).
    bool lineRemovalProtected();
    // Takes a line's charge off the subtotal; a charge or subtotal that is no amount takes nothing.
    void takeOffSubtotal(const std::string& charge);

    // The change follows the amount received, the total and the coupon alike.
    void computeChange();

    // The one way a stored folio reaches the grid, the totals and the payment boxes, wherever it
    // arrives: recalled, saved, or read again after another station's change.
    void showFolio(const StoredFolio& folio);
    // What the screen shows of its folio and had not stored is let go: the grid holds its blank
    // row alone, with the header's blank cell current, and no payment is typed.
    void forgetUnsavedFolio();
    // A folio reopened from the map (marked "OldNum") and not loaded yet is recalled onto the
    // blank grid; one the order book has no header for is let go.
    void recallReopenedFolio();
    // The payment keyed on this screen since the folio was last read or stored (`cash` and
    // `coupon` taken from the boxes), by the one rule of payments, on what the folio owed as
    // stored; nullopt when the total is no amount.
    std::optional<TenderTaken> keyedTender(core::Money cash, core::Money coupon) const;
    // At check-out the cash beyond what the folio owes, a deposit's too, goes back as change.
    std::optional<FolioChange> folioChangeAtCheckOut();
    // A save that stored nothing is told to the clerk (the folio read again where another
    // station changed it); false when it was stored.
    bool toldNotSaved(const SaveOutcome& out);
    // The whole "Chk In/ Update" but leaving: true when the folio and the stay were stored.
    bool saveFolioAndStay();
    // After a save the room screen leaves: the map goes too, and the main panel shows.
    void backToMainPanel();
    // A folio without a header that joined the room's open folio of another station is told.
    static void toldIfJoined(const SaveOutcome& out);

    // A header was added during this visit: every later save updates it.
    bool headerAdded_ = false;
    // The guest was found checked out at another station: the screen is on its way out.
    bool guestGone_ = false;
    // The folio's lines as this screen last read or stored them, and the payments it shows that
    // are already stored: a save adds only what was taken since.
    std::vector<StoredLine> storedLines_;
    core::Money receivedStored_, couponStored_;
    // Of the received amount stored, what was paid by card.
    core::Money cardStored_;
    // Change given back this visit from cash tendered (the received box keeps only the cash kept),
    // and the change the last folioChange took off the cash typed, counted once it is stored.
    core::Money changeGiven_, changeToHandBack_;
    // Cash a payment screen handed back since the folio was last stored: already net of change;
    // and the change it gave, which a payment forgotten unstored takes out of changeGiven_ again.
    core::Money keptFromTender_, changeFromTender_;
    // The subtotal, first tax and total boxes as money: each box's text is read into its money when
    // it changes, and the screen works with the money.
    settings::AmountBox subtotal_, tax1_, total_;
    // The received and coupon boxes as money, stored and unsaved alike: the boxes are written from
    // them, and what the clerk types into a box is read into its money as it is typed.
    settings::AmountBox received_, coupon_;
    // The grid rows the last folioChange took as added lines, in its order.
    std::vector<int> addedRows_;
};

}  // namespace pelk::folio
