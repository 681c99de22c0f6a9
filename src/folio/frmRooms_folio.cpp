// The room screen's folio in the order book: what the screen changed, saved and recalled, the
// outcomes the book returns told to the clerk, and the guest's record.

#include <algorithm>
#include <compare>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "folio/folio.h"
#include "folio/folio_link.h"
#include "folio/folio_printout.h"
#include "folio/frmRooms.h"
#include "folio/frmRooms_parts.h"
#include "folio/order_book.h"
#include "folio/tender_rule.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/money.h"
#include "platform/core/value.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/ui.h"
#include "reservations/frmMap.h"
#include "reservations/guests.h"
#include "reservations/own_stay.h"
#include "reservations/rooms.h"
#include "settings/amount_boxes.h"
#include "settings/store_settings.h"
#include "settings/tax.h"
#include "shell/frmMainButn.h"
namespace pelk::folio {

using rooms::amountOf;
using rooms::formatted;

// ---- Saving and recalling the folio ----

namespace {

constexpr std::string_view kGuestsByName = "SELECT * FROM tblReserv ORDER BY sLast_na ASC";

// A box's text as a field takes it: a box left empty stores nothing.
core::Value textOrNull(const std::string& text) { return text.empty() ? core::Value{} : core::Value{text}; }

// An amount as the boxes and cells show it; a field never written reads as nothing.
std::string shownAmount(const core::Value& v, std::string_view whenNone) {
    if (v.isNull()) return std::string(whenNone);
    return formatted(v.toMoney());
}

core::Money storedAmount(const core::Value& v) { return v.isNull() ? core::Money{} : v.toMoney(); }

std::string lineText(const StoredLine& l) {
    return l.qty.toText() + "\t" + l.text.toText() + "\t" + shownAmount(l.price, "");
}

}  // namespace

OrderBook frmRooms::orderBook() const {
    return OrderBook(datOrders.databaseName(), datTable.databaseName(), datVRoom.databaseName());
}

std::optional<FolioChange> frmRooms::folioChange() {
    settings::TaxRuleOutcome rule = folioTaxRule();
    if (!rule.rule) {
        settings::tellWrongRate(rule.wrong);
        return std::nullopt;
    }
    FolioChange c = folioHeader();
    c.taxes = *rule.rule;
    addedRows_.clear();
    std::vector<db::Bookmark> kept;
    for (int r = 2; r < grdOrderItems.rows(); ++r) {
        NewLine line{grdOrderItems.textMatrix(r, 0), grdOrderItems.textMatrix(r, 1), grdOrderItems.textMatrix(r, 2)};
        db::Bookmark id = grdOrderItems.rowData(r);
        if (id != 0) {
            // A stored line the screen has rewritten (a repeated item merged into it) is stored
            // anew in its place.
            auto stored =
                std::find_if(storedLines_.begin(), storedLines_.end(), [&](const StoredLine& l) { return l.id == id; });
            if (stored != storedLines_.end()) {
                auto shown = core::Money::parse(line.price);
                bool samePrice =
                    stored->price.isNull() ? line.price.empty() : shown && *shown == stored->price.toMoney();
                if (samePrice && stored->qty.toText() == line.qty && stored->text.toText() == line.text) {
                    kept.push_back(id);
                    continue;
                }
            }
        }
        c.added.push_back(std::move(line));
        addedRows_.push_back(r);
    }
    for (const StoredLine& l : storedLines_)
        if (std::find(kept.begin(), kept.end(), l.id) == kept.end()) c.removed.push_back(l);

    // Payments count from what this screen last read or stored: another station's payment
    // meanwhile is added to, never written over.
    for (auto [paid, what, stored, into] : {std::tuple{&received_, "The amount received", receivedStored_, &c.received},
                                            std::tuple{&coupon_, "The coupon", couponStored_, &c.coupon}}) {
        if (paid->empty()) continue;
        auto shown = rooms::usePaid(*paid, what);
        if (!shown) return std::nullopt;
        auto taken = core::checkedSub(*shown, stored);
        if (!taken) {
            settings::tellTooLarge(what);
            return std::nullopt;
        }
        *into = *taken;
    }
    // Whether a coupon is within what is owed is the order book's to judge as it stores it: what
    // this screen shows may be stale, or a box the clerk emptied.
    auto taken = keyedTender(c.received.value_or(core::Money{}), c.coupon.value_or(core::Money{}));
    // Cash typed into the received box beyond what is owed went back to the guest as the change
    // the box beside it shows: only what the drawer keeps is stored as received.
    changeToHandBack_ = core::Money{};
    if (core::Money typed = c.received ? *c.received - keptFromTender_ : core::Money{};
        typed > core::Money{} && taken) {
        core::Money handedBack = std::min(typed, taken->change);
        if (handedBack > core::Money{}) {
            *c.received -= handedBack;
            changeToHandBack_ = handedBack;
        }
    }
    return c;
}

std::optional<TenderTaken> frmRooms::keyedTender(core::Money cash, core::Money coupon) const {
    const std::optional<core::Money>& total = total_.amount();
    auto owed = total ? core::checkedSub(*total, receivedStored_) : std::nullopt;
    if (owed) owed = core::checkedSub(*owed, couponStored_);
    return owed ? takeTender(*owed, cash, coupon) : std::nullopt;
}

void frmRooms::changeStored(const SaveOutcome& out) {
    for (std::size_t k = 0; k < addedRows_.size() && k < out.addedIds.size(); ++k)
        if (addedRows_[k] < grdOrderItems.rows()) grdOrderItems.setRowData(addedRows_[k], out.addedIds[k]);
    addedRows_.clear();
    if (cmbRept.text() != out.number) {
        cmbRept.setText(out.number);
        headerAdded_ = true;
    }
    changeGiven_ += changeToHandBack_;
    changeToHandBack_ = core::Money{};
    keptFromTender_ = core::Money{};
    changeFromTender_ = core::Money{};
    // Lines another station stored meanwhile come onto the grid with the totals they make, and
    // the boxes show what the order book bills, so the printout agrees with it.
    showFolio(out.folio);
}

// A box is rewritten only where it shows another folio than the stored one: the lines a save
// just stored keep their place, their texts and the cell the clerk was on.
void frmRooms::showFolio(const StoredFolio& folio) {
    std::vector<db::Bookmark> shown;
    for (int r = 2; r < grdOrderItems.rows(); ++r) shown.push_back(grdOrderItems.rowData(r));
    std::vector<db::Bookmark> stored;
    for (const StoredLine& l : folio.lines) stored.push_back(l.id);
    std::sort(shown.begin(), shown.end());
    std::sort(stored.begin(), stored.end());
    if (shown != stored) {
        int row = grdOrderItems.row(), col = grdOrderItems.col();
        grdOrderItems.setRedraw(false);
        grdOrderItems.setRows(2);
        for (int c = 0; c < grdOrderItems.cols(); ++c) grdOrderItems.setTextMatrix(1, c, "");
        for (const StoredLine& l : folio.lines) {
            grdOrderItems.AddItem(lineText(l));
            grdOrderItems.setRowData(grdOrderItems.rows() - 1, l.id);
        }
        grdOrderItems.setRedraw(true);
        grdOrderItems.setRow(std::min(row, grdOrderItems.rows() - 1));
        grdOrderItems.setCol(col);
    }
    storedLines_ = folio.lines;

    if (storedAmount(folio.subTotal) != subtotal_.amount().value_or(core::Money{}) ||
        storedAmount(folio.total) != total_.amount().value_or(core::Money{})) {
        txtTotal.setText(shownAmount(folio.subTotal, "0.00"));
        txtDITax1.setText(shownAmount(folio.tax, "0.00"));
        txtEnding.setText(shownAmount(folio.total, "0.00"));
    }

    // The received box shows the cash kept and the card, the coupon box the coupon: what the folio
    // still owes is worked out from these boxes.
    core::Money received = receivedOn(folio);
    core::Money coupon = storedAmount(folio.coupon);
    for (auto [box, paid, amount] :
         {std::tuple{&txtCoupon, &coupon_, coupon}, std::tuple{&txtGet, &received_, received}}) {
        if (paid->empty() && amount == core::Money{}) continue;
        if (paid->amount() != amount) settings::showAmount(*box, *paid, settings::AmountBox(amount));
    }
    receivedStored_ = received;
    couponStored_ = coupon;
    cardStored_ = storedAmount(folio.card);
}

void frmRooms::forgetUnsavedFolio() {
    grdOrderItems.setRows(2);
    for (int c = 0; c < grdOrderItems.cols(); ++c) grdOrderItems.setTextMatrix(1, c, "");
    grdOrderItems.setRow(0);
    grdOrderItems.setCol(2);
    settings::showAmount(txtCoupon, coupon_, {});
    settings::showAmount(txtGet, received_, {});
    keptFromTender_ = core::Money{};
    // The cash taken and not stored is forgotten with its change: the change stays only on the
    // printout of a payment the folio holds.
    changeGiven_ -= changeFromTender_;
    changeFromTender_ = core::Money{};
}

void frmRooms::folioChangedElsewhere() {
    if (auto folio = orderBook().recall(cmbRept.text()); folio && folio->hasHeader) {
        forgetUnsavedFolio();
        showFolio(*folio);
    }
    tellChangedElsewhere();
}

void frmRooms::guestCheckedOutElsewhere() {
    guestGone_ = true;
    tellCheckedOutElsewhere();
    Unload();
}

void frmRooms::toldIfJoined(const SaveOutcome& out) {
    if (out.joined) tellJoinedOpenFolio();
}

bool frmRooms::toldNotSaved(const SaveOutcome& out) {
    switch (out.result) {
        case SaveResult::Saved:
            return false;
        case SaveResult::NotFound:
        case SaveResult::TooLarge:
        case SaveResult::NoRoom:
            tellNotSaved(out.result);
            return true;
        case SaveResult::Changed:
            folioChangedElsewhere();
            return true;
        case SaveResult::CheckedOut:
            guestCheckedOutElsewhere();
            return true;
        case SaveResult::CouponBeyondOwed:
            tellCouponBeyondOwed(out.coupon, out.owed);
            return true;
        case SaveResult::RoomHeld:
            tellRoomHeld(*out.held, "Nothing was stored.");
            return true;
    }
    return true;
}

// A save the stores refuse stores nothing and leaves the screen as it was, so the clerk can try
// again; the folio's stored lines are never lost to a half-done save.
void frmRooms::cmdSave_Click() {
    if (!saveFolioAndStay()) return;
    Unload();
    backToMainPanel();
}

void frmRooms::backToMainPanel() {
    if (ui::forms().isLoaded("frmMap")) ui::forms().get<reservations::frmMap>().Unload();
    ui::forms().get<shell::frmMainButn>().Show();
}

bool frmRooms::saveFolioAndStay() {
    int row = grdOrderItems.row(), col = grdOrderItems.col();
    auto change = folioChange();
    if (!change) return false;
    OrderBook book = orderBook();
    db::UnitOfWork work;
    db::Status saved = work.begin({book.book(), book.openFolios(), datVRoom.databaseName()});
    std::optional<SaveOutcome> out = rooms::saveIn(book, *change, saved);
    bool stored = saved && out->result == SaveResult::Saved;
    bool roomFree = true;
    if (stored) {
        auto updated = UpdateGuestRecord();
        if (!updated)
            saved = updated.error();
        else
            roomFree = *updated;
    }
    if (stored && saved && roomFree) saved = work.commit();
    if (!stored || !saved || !roomFree) {
        work.rollback();
        grdOrderItems.setRow(row);
        grdOrderItems.setCol(col);
        if (!saved)
            ui::MsgBox("The folio was not saved: " + saved.error().message(), ui::kCritical);
        else if (!roomFree)
            ui::MsgBox(std::string(reservations::kRoomBookedElsewhere), ui::kExclamation);
        else
            (void)toldNotSaved(*out);
        return false;
    }
    changeStored(*out);
    toldIfJoined(*out);
    return true;
}

settings::TaxRuleOutcome frmRooms::folioTaxRule() const {
    return settings::taxRuleOf(settings::storeSettings().folioTax);
}

FolioChange frmRooms::folioHeader() const {
    FolioChange c;
    c.number = cmbRept.text();
    c.room = txtRoom.text();
    c.dateIn = txtDateIn.text();
    c.clerkId = txtWaiter.text();
    c.clerkName = lblID.caption();
    c.stay = ownStay_;
    return c;
}

void frmRooms::headerGiven(const std::string& number) {
    if (number.empty() || cmbRept.text() == number) return;
    cmbRept.setText(number);
    headerAdded_ = true;
}

// What is owed goes to a payment screen as money; one beyond the books is none, as it would be typed.
std::weak_ptr<FolioLink> frmRooms::folioLink() {
    if (!link_)
        link_ = std::make_shared<FolioLink>(
            FolioLink{[this] { return folioNumber(); }, [this](const FolioNews& news) { return hear(news); },
                      [this] { return printedFor(); },
                      [this]() -> std::optional<core::Money> {
                          auto due = owedShown();
                          return due && core::withinBooks(*due) ? due : std::nullopt;
                      },
                      [this](const FolioNews& news) { return paidShownWith(news).has_value(); }});
    return link_;
}

// A card posted on a folio this screen no longer shows (the clerk recalled another) changes
// nothing here: the book holds it.
bool frmRooms::hear(const FolioNews& news) {
    switch (news.kind) {
        case FolioNews::Kind::CashTaken:
        case FolioNews::Kind::CouponTaken:
            return moneyTaken(news);
        case FolioNews::Kind::HeaderGiven:
            headerGiven(news.number);
            break;
        case FolioNews::Kind::CardPosted:
            if (folioNumber() == news.number) cardPaymentPosted(news.amount);
            break;
        case FolioNews::Kind::CheckedOutElsewhere:
            guestCheckedOutElsewhere();
            break;
        case FolioNews::Kind::LinesShown:
            lastLineCurrent();
            break;
    }
    return true;
}

void frmRooms::cardPaymentPosted(core::Money amount) {
    auto received = core::checkedAdd(received_.amount().value_or(core::Money{}), amount);
    auto stored = core::checkedAdd(receivedStored_, amount);
    auto card = core::checkedAdd(cardStored_, amount);
    if (!received || !stored || !card) return;
    receivedStored_ = *stored;
    cardStored_ = *card;
    settings::showAmount(txtGet, received_, settings::AmountBox(*received));
    txtGet.setVisible(true);
}

void frmRooms::reopenFolio(const reservations::OpenFolio& folio) {
    txtWaiter.setText(folio.clerk);
    lblAskfor.setCaption(folio.table);
    cmbRept.setText(folio.number);
    cmbRept.setTag("OldNum");
}

// Judged on the open-folio rows as stored now, not as the map read them.
bool frmRooms::mayOpen() {
    if (cmbRept.tag() != "OldNum" || cmbRept.text().empty()) return true;
    auto held = orderBook().heldByAnother(txtRoom.text(), "", ownStay_);
    if (held && !*held) return true;
    (void)Unload();
    if (!held)
        ui::MsgBox("The room could not be read: " + held.error().message(), ui::kExclamation);
    else
        tellRoomHeld(**held, "");
    return false;
}

void frmRooms::txtGet_Click() { recallReopenedFolio(); }

// Only onto a grid whose current cell is still the blank one the reset left. Header, lines and the
// room's open folio are read as one stored state.
void frmRooms::recallReopenedFolio() {
    if (cmbRept.tag() != "OldNum") return;
    std::string n = cmbRept.text();
    if (grdOrderItems.text().empty() && !n.empty()) {
        auto folio = orderBook().recall(n);
        // A book that cannot be read now (another station holding it too long) is no missing
        // header: the folio keeps its number and mark, and a later click tries again.
        if (!folio) {
            ui::MsgBox("The folio could not be read: " + folio.error().message(), ui::kExclamation);
            return;
        }
        if (folio->hasHeader) {
            // A coupon taken on an earlier visit shows too, so it is not asked for again.
            showFolio(*folio);
            if (receivedStored_ != core::Money{}) txtGet.setVisible(true);
            cmbRept.setTag("DidRecall");
            return;
        }
    }
    if (!received_.empty()) {
        cmbRept.setText("");
        txtTotal.setText("0.00");
        txtDITax1.setText("0.00");
        txtEnding.setText("0.00");
    }
    settings::showAmount(txtGet, received_, {});
}

// Where the own stay (found by findOwnStay) goes with the folio: nowhere while it is in the
// screen's room; into the room typed only while no other stay holds that room for its nights, as a
// booking would. Looked at inside the caller's unit of work, which holds the reservations.
db::Result<frmRooms::StayMove> frmRooms::ownStayMove() {
    ui::DataRecordset& stay = datVRoom.Recordset();
    auto room = stay.field("szRoom1");
    if (room && room->toText() == txtRoom.text()) return StayMove::Stays;
    auto in = core::parseDate(stay.fieldText("szDate_in"));
    auto out = core::parseDate(stay.fieldText("szDate_Out"));
    auto own = stay.bookmark();
    if (!own) return own.error();
    if (!txtRoom.text().empty() && in && out) {
        auto taken = reservations::roomTakenByAnotherStay(datVRoom.databaseName(), txtRoom.text(), *in, *out, *own);
        if (!taken) return taken.error();
        if (*taken) return StayMove::Refused;
    }
    return StayMove::Moves;
}

// Writes the screen's own stay only. Apart from the room, an empty box leaves its field as it was.
// False, with nothing written, when the stay cannot go into the room typed.
db::Result<bool> frmRooms::UpdateGuestRecord() {
    datVRoom.setRecordSource(std::string(kGuestsByName));
    if (!findOwnStay()) return true;
    auto move = ownStayMove();
    if (!move) return move.error();
    if (*move == StayMove::Refused) return false;
    ui::DataRecordset& stay = datVRoom.Recordset();
    db::Status begun = stay.Edit();
    reservations::RowWriter w(stay);
    if (begun) {
        if (*move == StayMove::Moves) w.always("szRoom1", textOrNull(txtRoom.text()));
        core::DateTime now = core::clock::now();
        w.always("szReser_ti", core::longTime(now.time));
        w.always("szReser_day", core::shortDate(now.date));
        for (const StayBox& b : stayBoxes())
            if (b.guests) w.ifText(b.field, b.box->property("Text"));
    }
    // A refused row is let go of before the clerk is told: left in edit, it would be written again
    // by the next refresh of the stays, inside the next save's unit of work.
    if (db::Status st = reservations::writeRow(datVRoom, begun ? w.status() : begun); !st) return st.error();
    return true;
}

// Read before the unit of work, to know whether it needs the reservations: only a stay that sits
// in another room than the screen's goes anywhere.
bool frmRooms::stayLeavesItsRoom() {
    datVRoom.setRecordSource(std::string(kGuestsByName));
    if (!findOwnStay()) return false;
    auto room = datVRoom.Recordset().field("szRoom1");
    return !room || room->toText() != txtRoom.text();
}

// The room alone: the rest of the stay is the save's to write.
db::Result<bool> frmRooms::MoveOwnStay() {
    if (!findOwnStay()) return true;
    auto move = ownStayMove();
    if (!move) return move.error();
    if (*move != StayMove::Moves) return *move == StayMove::Stays;
    ui::DataRecordset& stay = datVRoom.Recordset();
    db::Status written = stay.Edit();
    if (written) written = stay.setField("szRoom1", textOrNull(txtRoom.text()));
    if (db::Status st = reservations::writeRow(datVRoom, written); !st) return st.error();
    return true;
}

}  // namespace pelk::folio
