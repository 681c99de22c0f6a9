// The room screen hands its folio to the payment screens: the tender screen with the guest's
// card on file and the folio total, and the split-check screen while the room screen waits.

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "folio/folio.h"
#include "folio/folio_link.h"
#include "folio/frmRooms.h"
#include "folio/frmRooms_parts.h"
#include "folio/handoffs.h"
#include "folio/order_book.h"
#include "folio/received_upgrade.h"
#include "folio/stores.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/error.h"
#include "platform/ui/ui.h"
#include "reservations/rooms.h"
#include "settings/amount_boxes.h"
#include "settings/data_path.h"
#include "shell/handoff.h"
#include "shell/stores.h"

namespace pelk::settings {
struct HandoffTarget;
}

namespace pelk::folio {

namespace {

constexpr std::string_view kStaysByPhone = "SELECT * FROM tblReserv ORDER BY sPhone_no ASC";

}  // namespace

void settleCardPaymentsLeftPending(std::string_view book) {
    // Only the clerk of the station that took the card hears of it: at another station it would
    // come in the middle of that clerk's own work, about a payment nobody there took.
    CardsSettled here = book.empty() ? settlePendingCardPayments() : settlePendingCardPayments({book});
    int posted = here.postedHere - static_cast<int>(here.checkedOutHere.size());
    if (posted == 1)
        ui::MsgBox("A card payment approved before its station stopped has been put on its folio.", ui::kInformation);
    else if (posted > 1)
        ui::MsgBox(std::to_string(posted) +
                       " card payments approved before their stations stopped have been put on their folios.",
                   ui::kInformation);
    for (const CardPost& late : here.checkedOutHere)
        tellCardOnCheckedOutFolio(late.amount, late.number, late.approvalCode);
    for (const CardPost& late : here.checkedOutElsewhere) tellCardSettledAfterCheckOut(late);
}

void tellCardPaymentUnsettled() {
    ui::MsgBox(
        "A card payment on this folio is not settled yet: it is with the card processor at a station right now. The "
        "guest was not checked out and nothing was printed: please try again when that payment is done.",
        ui::kExclamation);
}

void tellCardOnCheckedOutFolio(core::Money amount, const std::string& number, const std::string& approvalCode) {
    std::string code = approvalCode.empty() ? std::string() : " Approval code: " + approvalCode;
    ui::MsgBox("The card payment of " + core::format(amount, core::kAmountFormat) +
                   " was approved, but the guest had been checked out meanwhile: it has been put on the checked-out "
                   "folio " +
                   number + ", and the guest's printout does not show it as received." + code,
               ui::kExclamation);
}

void tellCardSettledAfterCheckOut(const CardPost& late) {
    std::string code = late.approvalCode.empty() ? std::string() : " Approval code: " + late.approvalCode;
    std::string guest = late.guest.empty() ? std::string("its guest") : "its guest " + late.guest;
    ui::MsgBox("A card payment of " + core::format(late.amount, core::kAmountFormat) +
                   " taken at another station or by an earlier version was approved after " + guest +
                   " had been checked out: it has been put on the checked-out folio " + late.number +
                   ", and the guest's printout does not show it as received." + code,
               ui::kExclamation);
}

namespace {

std::string takenWhen(const UnsettledCard& c) {
    std::string when = c.date + (c.date.empty() || c.time.empty() ? "" : " ") + c.time;
    return core::format(c.amount, core::kAmountFormat) + (when.empty() ? "" : " taken " + when);
}

}  // namespace

void tellCheckedOutWithPendingCards(const std::vector<UnsettledCard>& cards) {
    if (cards.empty()) return;
    bool one = cards.size() == 1;
    std::string list;
    for (const UnsettledCard& c : cards) list += (list.empty() ? "" : ", ") + takenWhen(c);
    ui::MsgBox(std::string("The guest was checked out, but ") +
                   (one ? "a card payment" : std::to_string(cards.size()) + " card payments") + " on this folio " +
                   (one ? "is" : "are") + " not settled: " + list + ". Whether the card processor approved " +
                   (one ? "it" : "them") + " cannot be told at this station, so " + (one ? "it is" : "they are") +
                   " not billed and the printout shows " + (one ? "it" : "them") + " as pending. Once settled, " +
                   (one ? "it" : "each") + " is put on this checked-out folio and the clerk who took the card is told.",
               ui::kExclamation);
}

void tellCouponBeyondOwed(core::Money coupon, core::Money owed) {
    ui::MsgBox("The coupon " + core::format(coupon, core::kAmountFormat) + " is more than the " +
                   core::format(std::max(owed, core::Money{}), core::kAmountFormat) +
                   " owed: no change is given for a coupon. Please key a smaller coupon; nothing was posted.",
               ui::kExclamation);
}

// A book that is not there holds no folio; the log-in screen tells a shared folder out of reach.
void bringEarlierFoliosUp() {
    for (auto [file, other] : {std::pair{kOrderBook, kTrainingOrderBook}, std::pair{kTrainingOrderBook, kOrderBook}}) {
        auto brought = bringReceivedToCashKept(settings::ResolveDataPath(file), settings::ResolveDataPath(other),
                                               settings::ResolveDataPath(shell::kOpenFolioStore));
        if (brought || brought.error().code == db::code::kFileNotFound) continue;
        ui::MsgBox("The open folios saved by the earlier version could not be brought up to date yet (" +
                       brought.error().message() + "). The program tries again at its next start.",
                   ui::kExclamation);
    }
}

namespace {

std::string notSavedWords(SaveResult result) {
    switch (result) {
        case SaveResult::Saved:
            break;
        case SaveResult::NotFound:
            return "This folio was not found in the order book; nothing was saved.";
        case SaveResult::Changed:
            return "This folio was changed at another station and has been loaded again. Please check it and enter "
                   "your change again.";
        case SaveResult::CheckedOut:
            return "This guest has been checked out at another station. Nothing was stored.";
        case SaveResult::TooLarge:
            return settings::tooLargeWords("The folio's total");
        case SaveResult::NoRoom:
            return "This folio has no room, so nothing was stored. Please open the room again on the room map.";
        // Told with whose folio and which amounts where the outcome carries them (tellRoomHeld,
        // tellCouponBeyondOwed, below); these words stand where it does not.
        case SaveResult::RoomHeld:
            return "This room holds another guest's open folio, so nothing was stored. Please check that guest out "
                   "first.";
        case SaveResult::CouponBeyondOwed:
            return "The coupon is more than this folio owes: no change is given for a coupon. Nothing was stored.";
    }
    return {};
}

}  // namespace

void tellNotSaved(SaveResult result, std::string_view lead) {
    std::string words = notSavedWords(result);
    if (words.empty()) return;
    ui::MsgBox(lead.empty() ? words : std::string(lead) + " " + words, ui::kExclamation);
}

void tellCheckedOutElsewhere() { tellNotSaved(SaveResult::CheckedOut); }

void tellChangedElsewhere() { tellNotSaved(SaveResult::Changed); }

void tellFolioWithoutRoom() { tellNotSaved(SaveResult::NoRoom); }

void tellRoomHeld(const HeldRoom& held, std::string_view outcome) {
    std::string guest = held.guest.empty() ? "another guest" : held.guest;
    std::string text = "Room " + held.room + " still holds folio " + held.number + " of " + guest +
                       ", who has not been checked out. Please check " +
                       (held.guest.empty() ? std::string("that guest") : held.guest) + " out first.";
    if (!outcome.empty()) text += " " + std::string(outcome);
    ui::MsgBox(text, ui::kExclamation);
}

void tellJoinedOpenFolio() {
    ui::MsgBox("This room already had an open folio from another station: your charges and payments were added to it.",
               ui::kInformation);
}

// The same amounts as the change box's, so the amount asked and the balance printed agree; a total
// beyond the books owes nothing that could be asked.
std::optional<core::Money> frmRooms::owedShown() const {
    std::optional<core::Money> due = total_.amount();
    if (!due || !core::withinBooks(*due)) return std::nullopt;
    for (const settings::AmountBox* paid : {&received_, &coupon_}) {
        if (paid->empty()) continue;
        if (!paid->amount()) return std::nullopt;
        *due -= *paid->amount();
    }
    return due;
}

std::string frmRooms::amountDue() const {
    auto due = owedShown();
    return due ? due->toPlainText() : "";
}

std::optional<frmRooms::PaidShown> frmRooms::paidShownWith(const FolioNews& news) const {
    // What the box holds with the news's amount added, told where the box or the sum cannot be had.
    auto added = [](const settings::AmountBox& paid, std::string_view what,
                    core::Money more) -> std::optional<core::Money> {
        auto before = rooms::usePaid(paid, what);
        if (!before) return std::nullopt;
        auto sum = core::checkedAdd(*before, more);
        if (!sum) settings::tellTooLarge(what);
        return sum;
    };
    PaidShown after;
    if (news.kind == FolioNews::Kind::CashTaken &&
        !(after.received = added(received_, "The amount received", news.amount)))
        return std::nullopt;
    if (news.coupon != core::Money{} && !(after.coupon = added(coupon_, "The coupon", news.coupon)))
        return std::nullopt;
    return after;
}

// The coupon box is written first, so the change worked out when the received box changes counts
// the coupon.
bool frmRooms::moneyTaken(const FolioNews& news) {
    auto after = paidShownWith(news);
    if (!after) return false;
    if (after->coupon) settings::showAmount(txtCoupon, coupon_, settings::AmountBox(*after->coupon));
    if (after->received) {
        settings::showAmount(txtGet, received_, settings::AmountBox(*after->received));
        cashHandedBack(news.amount, news.change);
    }
    return true;
}

void frmRooms::cashHandedBack(core::Money kept, core::Money change) {
    auto given = core::checkedAdd(changeGiven_, change);
    auto fromTender = core::checkedAdd(changeFromTender_, change);
    if (given && fromTender) {
        changeGiven_ = *given;
        changeFromTender_ = *fromTender;
    }
    if (auto handed = core::checkedAdd(keptFromTender_, kept)) keptFromTender_ = *handed;
}

// Only the screen's own stay, and only while it is still this room's, puts a card before the
// clerk: another guest's card on file must never be ready to be charged here. Without it nothing
// is filled, the amount due included, and the tender screen opens all the same. The amount asked
// is what the folio still owes, so a bill partly paid is not paid twice. The card's check digits
// are never kept with a stay: their box is the clerk's to fill at the desk, and a card on file is
// sent without them.
void frmRooms::cmdTenerRec_Click() {
    datVRoom.setRecordSource(std::string(kStaysByPhone));
    if (findOwnStay()) {
        ui::DataRecordset& stay = datVRoom.Recordset();
        if (reservations::sameRoom(stay.fieldText("szRoom1"), txtRoom.text())) {
            auto same = stay.field("szSame_Addr");
            bool sameAddress = same && !same->isNull() && same->toBool();
            ui::Form& tender = ui::forms().byName(kTenderScreen);
            // The tender took the link as it loaded; it takes what is owed from it while it is filled.
            std::shared_ptr<FolioLink> link = folioLink().lock();
            link->handingOver = true;
            struct Fill {
                const HandoffTarget& box;
                std::string value;
            };
            for (const Fill& f :
                 {Fill{kTenderCardNumber, stay.fieldText("szCard_nu")},
                  Fill{kTenderCardType, stay.fieldText("szCard_type")},
                  Fill{kTenderExpiry, stay.fieldText("szCard_exp")}, Fill{kTenderCode, ""},
                  Fill{kTenderPaid, stay.fieldText("szPaid_curr")}, Fill{kTenderTotal, amountDue()},
                  Fill{kTenderSameAddress, sameAddress ? "1" : "0"},
                  Fill{kTenderAddress, sameAddress ? stay.fieldText("szStreet_ad") : stay.fieldText("szCard_Addr")},
                  Fill{kTenderZip, sameAddress ? stay.fieldText("sZip_cd") : stay.fieldText("szCard_zip")}})
                shell::setOn(tender, f.box, f.value);
            link->handingOver = false;
        }
    }
    txtGet.setVisible(true);
    (void)txtGet.SetFocus();
    ui::forms().byName(kTenderScreen).Show();
}

void frmRooms::cmdSplit_Click() {
    if (txtWaiter.text().empty()) {
        AskForClerkId();
        return;
    }
    // The split bills what the order book holds: this screen's changes are stored first, as
    // for a printout, and the split reads the folio from the book. A screen with nothing to store
    // makes no header.
    if (hasUnsavedChanges() && !storeChangeToPrint()) return;
    ui::forms().byName(kSplitScreen).Show(ui::kModal);
}

}  // namespace pelk::folio
