// The room screen's printout of the folio and the check-out that moves the stay out.

#include <algorithm>
#include <compare>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "folio/folio.h"
#include "folio/folio_link.h"
#include "folio/folio_printout.h"
#include "folio/frmFrontDeskMsg.h"
#include "folio/frmRooms.h"
#include "folio/frmRooms_parts.h"
#include "folio/order_book.h"
#include "settings/amounts.h"
#include "folio/receipt.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/unit_of_work.h"
#include "platform/print/printer.h"
#include "platform/ui/ui.h"
#include "reservations/guests.h"
#include "reservations/rooms.h"
#include "settings/common.h"
#include "settings/store_settings.h"
#include "settings/tax.h"
#include "shell/frmSecurity.h"
namespace pelk::folio {

using rooms::amountOf;
using rooms::formatted;

// ---- The printout ----

namespace {

// Whether a total is something due: "0.00", an empty box and a negative amount are not.
bool somethingDue(const settings::AmountBox& total) { return total.amount() && *total.amount() > core::Money{}; }

}  // namespace

// A folio with a line and something due prints whatever row the clerk last touched: a recall
// leaves the heading row current, and a folio with charges is no order that is not found. A line
// this screen took without a station code prints nothing; a stored line keeps no code, so it
// cannot be asked for one.
void frmRooms::cmdPrint_Click() {
    if (!hasLines() || !somethingDue(total_)) {
        ui::MsgBox(" Order not found.", ui::kCritical);
        return;
    }
    int last = grdOrderItems.rows() - 1;
    grdOrderItems.setRow(last);
    grdOrderItems.setCol(3);
    if (!grdOrderItems.text().empty() || grdOrderItems.rowData(last) != 0) (void)cmdPrintRce_Click();
}

// The folio, lines and payments, is stored before anything is printed, so the printout bills
// exactly what the order book keeps; a save the stores refuse prints nothing. A folio whose header
// has gone from the book still prints.
bool frmRooms::cmdPrintRce_Click() {
    settings::SelectFrontPrinter();
    auto folio = storeChangeToPrint();
    if (!folio) return false;
    PrintFolio(*folio);
    return true;
}

std::optional<StoredFolio> frmRooms::storeChangeToPrint() {
    auto change = folioChange();
    if (!change) return std::nullopt;
    OrderBook book = orderBook();
    db::UnitOfWork work;
    auto stores = book.storesToSave(*change);
    // The folio's open row follows a room typed on the screen, and the stay goes with it.
    const bool stayMoves = stores && stayLeavesItsRoom();
    if (stayMoves) stores->push_back(datVRoom.databaseName());
    db::Status saved = stores ? work.begin(*stores) : db::Status(stores.error());
    std::optional<SaveOutcome> out = rooms::saveIn(book, *change, saved);
    bool roomFree = true;
    if (saved && out->result == SaveResult::Saved && stayMoves) {
        auto moved = MoveOwnStay();
        if (!moved)
            saved = moved.error();
        else
            roomFree = *moved;
    }
    if (saved && out->result == SaveResult::Saved && roomFree) saved = work.commit();
    if (!saved || !roomFree) {
        work.rollback();
        if (!saved)
            ui::MsgBox("The folio was not printed: " + saved.error().message(), ui::kCritical);
        else
            ui::MsgBox(std::string(reservations::kRoomBookedElsewhere), ui::kExclamation);
        return std::nullopt;
    }
    if (out->result == SaveResult::Saved) {
        changeStored(*out);
        toldIfJoined(*out);
        return std::move(out->folio);
    }
    work.rollback();
    if (out->result != SaveResult::NotFound) {
        (void)toldNotSaved(*out);
        return std::nullopt;
    }
    return shownFolio();
}

InvoiceGuest frmRooms::invoiceGuest() const {
    return {txtFirstN.text(), txtLastN.text(), txtAdds.text(),  txtCity.text(),
            txtState.text(),  txtZip.text(),   txtPhone.text(), lblID.caption()};
}

// A folio whose header has gone from the order book prints as the screen holds it.
StoredFolio frmRooms::shownFolio() const {
    auto amount = [](const settings::AmountBox& box) {
        return box.amount() ? core::Value{*box.amount()} : core::Value{};
    };
    StoredFolio folio;
    folio.number = cmbRept.text();
    for (int r = 2; r < grdOrderItems.rows(); ++r)
        folio.lines.push_back(StoredLine{grdOrderItems.rowData(r), core::Value{grdOrderItems.textMatrix(r, 0)},
                                         core::Value{grdOrderItems.textMatrix(r, 1)},
                                         core::Value{grdOrderItems.textMatrix(r, 2)}});
    folio.subTotal = amount(subtotal_);
    folio.tax = amount(tax1_);
    folio.total = amount(total_);
    folio.card = core::Value{cardStored_};
    folio.receive = core::Value{received_.amount().value_or(core::Money{}) - cardStored_};
    folio.coupon = coupon_.amount() ? core::Value{*coupon_.amount()} : core::Value{};
    return folio;
}

// The number a folio's printouts carry is the one it had at its first printout, here or on the split.
InvoiceParty frmRooms::printedFor() {
    if (lblChk.tag().empty()) lblChk.setTag(cmbRept.text());
    return {PrintedStay{txtGuest.text(), txtDateIn.text(), txtDateOut.text(), txtRoom.text(), lblChk.tag()},
            invoiceGuest()};
}

void frmRooms::lastLineCurrent() {
    if (!hasLines()) return;
    grdOrderItems.setRow(grdOrderItems.rows() - 1);
    grdOrderItems.setCol(2);
}

void frmRooms::PrintFolio(const StoredFolio& folio, const std::vector<UnsettledCard>& pending) {
    InvoiceParty party = printedFor();
    // Every print adds the number to the list, a reprint too.
    cmbRept.AddItem(party.stay.number);

    InvoiceBody body = folioInvoiceBody(folio, party.stay, changeGiven_, folioTaxRule().rule, pending);
    // The grid shows its free items as the printout does, with no charge, and its last line current.
    for (int r = 2; r < grdOrderItems.rows(); ++r) {
        if (auto charge = amountOf(grdOrderItems.textMatrix(r, 2)); charge && *charge == core::Money{})
            grdOrderItems.setTextMatrix(r, 2, "");
    }
    lastLineCurrent();

    std::string failed = PrintInvoice(party.guest, settings::receiptTexts(), body);
    if (body.payment) txtGet.setVisible(false);
    ui::forms().get<shell::frmSecurity>().chkItmDelSec.setTag("");
    if (!failed.empty()) ui::MsgBox(print::notPrintedMessage(print::printoutName(body.what), failed), ui::kExclamation);
}

// ---- Check-out ----

namespace {

// What settling the folio's card payments inside the check-out found: one the processor has right
// now (the check-out waits for it), and those nobody can settle (the guest goes, told).
struct CardsAtCheckOut {
    db::Status status;
    bool busy = false;
    std::vector<UnsettledCard> pending;
};

CardsAtCheckOut settleAtCheckOut(const OrderBook& book, const std::string& number) {
    CardsAtCheckOut out;
    auto cards = book.settleCardsOf(number);
    if (!cards) {
        out.status = cards.error();
        return out;
    }
    out.busy = cards->busy > 0;
    out.pending = std::move(cards->undecided);
    return out;
}

// A refusal of the folio as this check-out would store it: the check-out line goes with it, and
// the clerk mends the folio before pressing again.
bool refusesCheckOutLine(SaveResult result) {
    return result == SaveResult::TooLarge || result == SaveResult::CouponBeyondOwed || result == SaveResult::RoomHeld;
}

}  // namespace

// Whether the folio may go out, and whether it has a header in the order book; nullopt when it may
// not (the clerk told why).
std::optional<bool> frmRooms::checkOutAllowed(const OrderBook& book) {
    bool headerFound = false;
    if (!cmbRept.text().empty()) {
        // Only whether the folio stands and is open: its lines are read once, by the check-out's
        // own unit of work.
        auto folio = book.recallHeader(cmbRept.text());
        // A book that cannot be read now (another station holding it too long) is no missing
        // header: nothing is moved, deleted or printed, and the clerk can press again.
        if (!folio) {
            ui::MsgBox("The folio could not be read: " + folio.error().message(), ui::kExclamation);
            return std::nullopt;
        }
        if (folio->hasHeader && !folio->open) {
            guestCheckedOutElsewhere();
            return std::nullopt;
        }
        headerFound = folio->hasHeader;
    }
    bool due = somethingDue(total_);
    // A saved folio that charges nothing would let the guest go with whatever was received on it
    // and no paper to show it: the check-out stops.
    if (headerFound && !due) {
        ui::MsgBox("This folio's total is " + (total_.empty() ? std::string("empty") : total_.shown()) +
                       ": it charges nothing, so the guest was not checked out and nothing was printed. Please "
                       "add the folio's charges first.",
                   ui::kExclamation);
        return std::nullopt;
    }
    // A saved folio goes out whatever row the clerk last touched (a recall leaves the heading row
    // current), printed when something is due. A press that stops adds no check-out line. Cash or
    // a coupon taken on a folio never saved would go with nothing to show it: it is saved first.
    if (!headerFound && (due || hasUnsavedPayment()) && cmbRept.tag().empty() && !headerAdded_) {
        ui::MsgBox("This folio has not been saved. Please press Chk In/ Update first.", ui::kExclamation);
        return std::nullopt;
    }
    return headerFound;
}

void frmRooms::cmdPost_Click() {
    OrderBook book = orderBook();
    std::optional<bool> allowed = checkOutAllowed(book);
    if (!allowed) return;
    bool headerFound = *allowed, due = somethingDue(total_);
    addCheckOutLine();
    std::optional<FolioChange> change;
    if (headerFound && due) {
        settings::SelectFrontPrinter();
        change = folioChangeAtCheckOut();
        if (!change) {
            grdOrderItems.RemoveItem(grdOrderItems.rows() - 1);
            return;
        }
    }

    // The folio as printed, the stay leaving the reservations and the room its open folio are
    // stored together, or none of them is.
    std::vector<std::string> stores{datZuChkO.databaseName(), datVRoom.databaseName(), book.openFolios()};
    if (change || headerFound) stores.push_back(book.book());
    db::UnitOfWork work;
    db::Status moved = work.begin(stores);
    if (stoppedByHeldRoom(book, work, moved)) return;
    // The folio's card payments not yet on it are settled first, in this unit: an approved one is
    // billed, one the processor has right now stops the check-out, and no approval can reach the
    // folio after it is printed, since the paying station needs the book to post it. One nobody
    // can settle holds no room: the guest goes, and the printout names it pending.
    std::vector<UnsettledCard> pending;
    if (moved && headerFound) {
        CardsAtCheckOut cards = settleAtCheckOut(book, cmbRept.text());
        moved = cards.status;
        if (cards.busy) {
            work.rollback();
            grdOrderItems.RemoveItem(grdOrderItems.rows() - 1);
            tellCardPaymentUnsettled();
            return;
        }
        pending = std::move(cards.pending);
    }
    std::optional<SaveOutcome> out;
    if (moved && change) {
        auto r = book.save(*change);
        if (r)
            out = std::move(*r);
        else
            moved = r.error();
    }
    if (moved && out && out->result != SaveResult::Saved && out->result != SaveResult::NotFound) {
        work.rollback();
        if (refusesCheckOutLine(out->result)) grdOrderItems.RemoveItem(grdOrderItems.rows() - 1);
        (void)toldNotSaved(*out);
        return;
    }
    if (moved && findOwnStay()) {
        moved = MoveGuestToCheckedOut();
        if (moved) moved = datVRoom.Recordset().Delete();
    }
    if (moved) moved = book.closeOwnOpenFolio(cmbRept.text(), txtRoom.text(), ownStay_);
    if (moved) moved = work.commit();
    if (!moved) {
        work.rollback();
        grdOrderItems.RemoveItem(grdOrderItems.rows() - 1);
        ui::MsgBox("The guest was not checked out: " + moved.error().message(), ui::kCritical);
        return;
    }
    if (change) {
        if (out->result == SaveResult::Saved) {
            changeToHandBack_ += out->handedBack;
            changeStored(*out);
            PrintFolio(out->folio, pending);
        } else {
            PrintFolio(shownFolio(), pending);
        }
    }
    tellCheckedOutWithPendingCards(pending);

    ui::forms().get<frmFrontDeskMsg>().Show(ui::kModal);
    (void)ui::Unload<frmRooms>();
}

void frmRooms::addCheckOutLine() {
    core::DateTime now = core::clock::now();
    grdOrderItems.AddItem("1\tCk Out:" + core::shortDate(now.date) + " " + core::longTime(now.time) + "\t\t" +
                          lblScrn.caption());
}

// A room typed on the screen that holds another guest's open folio takes no check-out: the guest
// would leave through that folio. Judged inside the check-out's unit of work, which holds the open
// folios; true when it stopped (rolled back, the check-out line gone, the clerk told).
bool frmRooms::stoppedByHeldRoom(const OrderBook& book, db::UnitOfWork& work, db::Status& status) {
    if (!status) return false;
    auto held = book.heldByAnother(txtRoom.text(), cmbRept.text(), ownStay_);
    if (!held) {
        status = held.error();
        return false;
    }
    if (!*held) return false;
    work.rollback();
    grdOrderItems.RemoveItem(grdOrderItems.rows() - 1);
    tellRoomHeld(**held, "The guest was not checked out.");
    return true;
}

// Cash taken before the charges were known (a deposit) stays received until the guest leaves;
// then what it pays beyond the bill goes back as change. The book works it out from the folio as
// stored in the check-out's own unit of work, so cash another station took meanwhile is counted
// too (see handBackBeyondTotal).
std::optional<FolioChange> frmRooms::folioChangeAtCheckOut() {
    auto c = folioChange();
    if (c) c->handBackBeyondTotal = true;
    return c;
}

// The copy is of the stay as stored, not of the boxes; the rate, money, card and remark fields
// stay behind.
db::Status frmRooms::MoveGuestToCheckedOut() {
    ui::DataRecordset& stay = datVRoom.Recordset();
    if (!datZuChkO.Recordset().isOpen()) {
        if (db::Status st = datZuChkO.Refresh(); !st) return st;
    }
    ui::DataRecordset& out = datZuChkO.Recordset();
    db::Status written = out.AddNew();
    if (written) written = out.setField("szInv_nu", cmbRept.text());
    auto copy = [&](std::string_view field) {
        if (!written) return;
        auto value = stay.field(field);
        written = value ? out.setField(field, *value) : db::Status(value.error());
    };
    for (std::string_view field : {"szClerk_id", "szDate_in", "szDate_Out", "szRoom1", "szReser_ti", "szReser_day"})
        copy(field);
    for (const StayBox& b : stayBoxes())
        if (b.guests) copy(b.field);
    // A refused copy is let go of at once: a row left half-added would be added by the next move of
    // the checked-out list, inside the next check-out's unit of work.
    return reservations::writeRow(datZuChkO, written);
}

}  // namespace pelk::folio
