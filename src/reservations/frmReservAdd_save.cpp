// The reservation screen's saving and updating: the checks before a save, the reservation row
// written inside the reservations' write lock, and the guest added to the customer file.

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/text.h"
#include "platform/core/value.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/db/unit_of_work.h"
#include "platform/ui/ui.h"
#include "reservations/frmMap.h"
#include "reservations/frmReservAdd.h"
#include "reservations/guests.h"
#include "reservations/lookups.h"
#include "reservations/rooms.h"
#include "settings/amount_boxes.h"
#include "shell/frmMainButn.h"

namespace pelk::reservations {

namespace {

constexpr std::string_view kUpdateMark = "Update";
// Update's own order, from the next reading of the reservations on.
constexpr std::string_view kByLastName = "SELECT * FROM tblReserv ORDER BY sLast_na ASC";

// The longest stay the nights box takes; it is three digits wide.
constexpr long long kMostNights = 999;

// The nights as they are stored: a whole number of nights (a stay in and out the same day has
// none), or "" for an empty box, which stores nothing. Nullopt when the clerk was told the box
// holds neither.
std::optional<std::string> storedNights(ui::TextBox& box) {
    if (core::text::trim(box.text()).empty()) return std::string();
    auto nights = settings::readWholeBox(box.text(), "The number of nights", 0, kMostNights);
    if (!nights) {
        box.SetFocus();
        return std::nullopt;
    }
    return std::to_string(*nights);
}

}  // namespace

// ---- Saving and updating ----

void frmReservAdd::cmdSave_Click() {
    struct Required {
        ui::TextBox& box;
        const char* message;
    };
    for (const Required& r : {
             Required{txtLastN, " Please Enter Guest's Last Name."},
             Required{txtFirstN, " Please Enter Guest's First Name."},
             Required{txtAdds, " Please Enter Guest's Address."},
             Required{txtCity, " Please Enter Guest's City."},
             Required{txtZip, " Please Enter Guest's Zip Code."},
             Required{txtPhone, " Please Enter Guest's Phone Number."},
             Required{txtCardNu, " Please Enter Guest's Credit Card Number."},
             Required{txtCardName, " Please Enter Guest's Name on the Credit Card."},
             Required{txtExp, " Please Enter Guest's Credit Card Exp. Date."},
             Required{txtCVC, " Please Enter 3 Digit PIN Number at the back of your Credit card."},
         }) {
        if (!r.box.text().empty()) continue;
        ui::MsgBox(r.message, ui::kCritical);
        r.box.SetFocus();
        return;
    }
    // A reservation is only taken with the card holder's address the guest's.
    if (chkSame.value() != 1) {
        ui::MsgBox(" Please Enter Credit Card Mailing Address.", ui::kCritical);
        txtCardAddrs.SetFocus();
        return;
    }
    // A stay without its dates would never show on the map or in the lists, and its room could
    // be sold again.
    for (auto [box, message] : {std::pair{&txtDateIn, "Please enter your Check in date. "},
                                std::pair{&txtDateOut, "Please enter your Check Out date. "}}) {
        if (core::parseDate(box->text())) continue;
        ui::MsgBox(message, ui::kCritical);
        box->SetFocus();
        return;
    }
    if (!WriteReservation()) return;
    cmdSave.setEnabled(false);
    cmdNew.setEnabled(true);
    if (ui::MsgBox("New Reservation been posted, Exit now?", ui::kYesNo) != ui::MsgBoxResult::Yes) return;
    Unload();
    ui::Unload<frmMap>();
    ui::forms().get<shell::frmMainButn>().Show();
}

// The reservation the last recall showed is written; without one, the first whose phone begins
// with the phone box.
void frmReservAdd::cmdUpdate_Click() {
    datReserv.setRecordSource(std::string(kByLastName));
    ui::DataRecordset& rows = datReserv.Recordset();
    if (recalled_) {
        if (db::Status st = rows.setBookmark(*recalled_); !st) {
            datReserv.report(st.error());
            return;
        }
    } else {
        auto found = findByPhone(rows, txtPhone.text());
        if (!found) {
            datReserv.report(found.error());
            return;
        }
        if (!*found) return;
    }
    cmdUpdate.setTag(std::string(kUpdateMark));
    (void)WriteReservation();
    cmdUpdate.setTag("");
}

bool frmReservAdd::WriteReservation() {
    if (txtLastN.text().empty()) {
        ui::MsgBox("You must fill in customer's Last Name", ui::kCritical);
        txtLastN.SetFocus();
        return false;
    }
    if (txtPhone.text().empty()) {
        ui::MsgBox("Yon must fill in customer's Phone Number", ui::kCritical);
        txtPhone.SetFocus();
        return false;
    }
    auto amounts = storedAmounts();
    if (!amounts) return false;
    auto nights = storedNights(txtDay);
    if (!nights) return false;
    ui::DataRecordset& row = datReserv.Recordset();
    bool updating = cmdUpdate.tag() == kUpdateMark;
    // Another station may have booked the room since the map was drawn: it is looked at again
    // holding the reservations' write lock, which the row's write then keeps until it stands.
    db::UnitOfWork work;
    if (db::Status locked = work.begin({datReserv.databaseName()}); !locked) {
        datReserv.report(locked.error());
        return false;
    }
    // A refusal is told once the unit of work has let go of the lock: while a box waits for the
    // clerk, every other station's booking would wait with it.
    auto taken = roomTakenMeanwhile(updating);
    if (!taken || *taken) {
        work.rollback();
        if (!taken)
            datReserv.report(taken.error());
        else
            ui::MsgBox(std::string(kRoomBookedElsewhere), ui::kExclamation);
        return false;
    }
    db::Status begun = updating ? row.Edit() : row.AddNew();
    RowWriter w(row);
    if (begun) {
        core::DateTime now = core::clock::now();
        writeGuestName(w);
        w.always("szReser_ti", core::longTime(now.time));
        w.always("szReser_day", core::shortDate(now.date));
        w.ifText("szClerk_id", txtEmployee.text());
        writeGuestDetails(w);
        writeStay(w, *nights, *amounts);
    }
    db::Status stored = writeRow(datReserv, begun ? w.status() : begun);
    if (stored) stored = work.commit();
    if (!stored) {
        work.rollback();
        datReserv.report(stored.error());
        return false;
    }

    // The reservation stands; a guest the customer file does not know yet is added to it.
    if (db::Status read = datCustmr.Refresh(); !read) {
        datCustmr.report(read.error());
        return true;
    }
    auto known = findByName(datCustmr.Recordset(), txtLastN.text(), txtFirstN.text());
    if (!known)
        datCustmr.report(known.error());
    else if (!*known)
        (void)AddCustomerRecord();
    return true;
}

void frmReservAdd::writeStay(RowWriter& w, const std::string& nights,
                             const std::vector<std::pair<std::string, std::string>>& amounts) {
    w.ifText("szRemark", txtRemark.text());
    w.ifText("szDate_in", txtDateIn.text());
    w.ifText("szDate_Out", txtDateOut.text());
    w.always("szAction", "Reserved");
    for (auto [field, box] :
         {std::pair{"szRoom1", &txtRoom1}, std::pair{"szRoom2", &txtRoom2}, std::pair{"szRoom3", &txtRoom3},
          std::pair{"szRoom4", &txtRoom4}, std::pair{"szParty_nu", &txtGuest}})
        w.ifText(field, box->text());
    w.ifText("szRate", cmbRate.text());
    w.ifText("szDay_nu", nights);
    for (const auto& [field, amount] : amounts) w.ifText(field, amount);
    // The card's check digits are asked for by the Save's checks but never kept: a card network
    // lets a merchant use them to authorise a card, not store them. An update empties those an
    // earlier version stored.
    w.always("szCard_cc", core::Value{});
    if (chkSame.value() != 1) return;
    w.always("szSame_Addr", true);
    for (auto [field, box] : {std::pair{"szCard_nu", &txtCardNu}, std::pair{"szCard_Name", &txtCardName},
                              std::pair{"szCard_type", &txtCardType}, std::pair{"szCard_exp", &txtExp},
                              std::pair{"szCard_Addr", &txtCardAddrs}, std::pair{"szCard_City", &txtCardCity},
                              std::pair{"szCard_state", &txtCardState}, std::pair{"szCard_Zip", &txtCardZip}})
        w.ifText(field, box->text());
}

std::array<frmReservAdd::GuestBox, 11> frmReservAdd::guestBoxes() {
    return {{{"sLast_na", &txtLastN, true},
             {"sFirst_nm", &txtFirstN, true},
             {"szStreet_ad", &txtAdds},
             {"szCity_nm", &txtCity},
             {"sState_cd", &txtState},
             {"sZip_cd", &txtZip},
             {"szCountry", &txtCountry},
             {"sPhone_no", &txtPhone, true},
             {"szbd_date", &txtBD},
             {"szEmail", &txtEmail},
             {"szFax_nu", &txtFax}}};
}

void frmReservAdd::writeGuestName(RowWriter& w) {
    for (const GuestBox& g : guestBoxes())
        if (g.always) w.always(g.field, g.box->text());
}

void frmReservAdd::writeGuestDetails(RowWriter& w) {
    for (const GuestBox& g : guestBoxes())
        if (!g.always) w.ifText(g.field, g.box->text());
}

// The stay as the save will store it: an empty box keeps what the row holds.
db::Result<bool> frmReservAdd::roomTakenMeanwhile(bool updating) {
    ui::DataRecordset& row = datReserv.Recordset();
    std::optional<StayText> stored;
    std::optional<db::Bookmark> own;
    if (updating) {
        stored = StayText{row.fieldText("szRoom1"), row.fieldText("szDate_in"), row.fieldText("szDate_Out")};
        auto id = row.bookmark();
        if (!id) return id.error();
        own = *id;
    }
    auto typedOr = [](const ui::TextBox& box, const std::string* kept) {
        return !box.text().empty() || !kept ? box.text() : *kept;
    };
    StayText stay{typedOr(txtRoom1, stored ? &stored->room : nullptr),
                  typedOr(txtDateIn, stored ? &stored->arrival : nullptr),
                  typedOr(txtDateOut, stored ? &stored->departure : nullptr)};
    return stayTakesBookedRoom(datReserv.databaseName(), stay, stored, own);
}

bool frmReservAdd::AddCustomerRecord() {
    ui::DataRecordset& row = datCustmr.Recordset();
    db::Status begun = row.AddNew();
    RowWriter w(row);
    if (begun) {
        writeGuestName(w);
        writeGuestDetails(w);
    }
    return storeRow(datCustmr, begun ? w.status() : begun);
}

}  // namespace pelk::reservations
