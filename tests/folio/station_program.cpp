#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "folio/folio.h"
#include "folio/frmFrontDeskMsg.h"
#include "folio/frmRooms.h"
#include "folio/order_book.h"
#include "payment/frmTender.h"
#include "platform/card/card.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "platform/ui/registry.h"
#include "reservations/frmMap.h"
#include "reservations/frmReserv.h"
#include "reservations/frmReservAdd.h"
#include "settings/stores.h"
#include "stations.h"
#include "stations_internal.h"

namespace pelk::test::stations {

namespace {

// ---- The stations ----

// A card payment keyed on the tender screen in Purchase mode; the log says whether the processor
// approved or declined it, and a fault anything else the clerk was told.
// A VISA card keyed for `amount` and sent.
bool sendCard(payment::frmTender& tender, Money amount, Log& log) {
    if (!click(tender.cmdPurchase, log)) return false;
    tender.txtCardType.setText("VISA");
    tender.txtCardNu.setText("4242424242424242");
    tender.txtExp.setText("1230");
    // The clerk charges what the amount box asks, so the card is never beyond what is owed.
    tender.txtEnding.setText(money(amount));
    tender.txtGet.setText(money(amount));
    return click(tender.cmdNext, log);
}

bool payByCard(payment::frmTender& tender, Money amount, Session& s, Log& log) {
    if (!sendCard(tender, amount, log)) return false;
    std::vector<std::string> told = s.newPrompts();
    if (told.empty())
        log.put("approved", money(amount));
    else if (told.size() == 1 && told[0] == kDeclined)
        log.put("declined", money(amount));
    else
        log.fault("the card payment of " + money(amount) + " told " + joined(told));
    return true;
}

// Work of one kind on the folio, `rounds` times; `index` keeps the two stations' amounts apart.
void work(Work what, int index, int rounds, Session& s, Log& log) {
    for (int k = 0; k < rounds; ++k) {
        folio::frmRooms& rooms = openRoom(s, kRoom, kFolio, "", log);
        // Turn about: "Print to Front" keeps the screen open, "Chk In/ Update" closes it.
        bool viaSave = k % 2 == 1;
        ui::CommandButton& store = viaSave ? rooms.cmdSave : rooms.cmdPrintRce;
        switch (what) {
            case Work::Nights: {
                Money rate = Money::fromInt(100 * (index + 1)) + cents(k);
                rooms.txtRate.setText(money(rate));
                rooms.txtDate.setText("1");
                if (!click(rooms.cmdAddto, log) || !click(store, log)) return;
                Stored st = judgeSave(s, log, viaSave);
                if (st == Stored::Yes) log.put("posted", money(rate));
                if (st == Stored::Refused) log.put("refused", std::to_string(k));
                break;
            }
            case Work::Cash: {
                Money cash = Money::fromInt(10 * (index + 1)) + cents(k);
                if (!click(rooms.cmdTenerRec, log)) return;
                payment::frmTender& tender = ui::forms().get<payment::frmTender>();
                // Cash beyond what is owed goes back as change: the drawer keeps what was owed, or
                // all of it as a deposit when nothing was.
                auto due = core::readAmount(tender.txtEnding.text());
                Money kept = due && *due > Money{} && *due < cash ? *due : cash;
                tender.txtGet.setText(money(cash));
                if (!click(tender.cmdNext, log)) return;
                if (auto told = s.newPrompts(); !told.empty()) {
                    log.fault("the hand-back told " + joined(told));
                    return;
                }
                if (!click(store, log)) return;
                Stored st = judgeSave(s, log, viaSave);
                if (st == Stored::Yes) log.put("taken", money(kept));
                if (st == Stored::Refused) log.put("refused", std::to_string(k));
                break;
            }
            case Work::Card: {
                // Every seventh amount ends in 13 cents, which the processor declines.
                Money amount = Money::fromInt(30 + 10 * index + k / 100) + cents(k % 7 == 3 ? 13 : k % 100);
                if (!click(rooms.cmdTenerRec, log)) return;
                if (!payByCard(ui::forms().get<payment::frmTender>(), amount, s, log)) return;
                break;
            }
        }
    }
}

// "Beyond" is what the screen showed owed when it opened; a night another station stores before
// this save raises what is owed, and the book judges the coupon against the folio as stored then,
// so a coupon taken is a fault only if the folio as stored now holds more coupon and payment than
// its total. No line is removed in these cases, so the total only grows after the save.
bool withinAsStored() {
    folio::OrderBook book(orderBookPath(), openFolioPath());
    auto f = book.recall(kFolio);
    if (!f || !f->hasHeader) return false;
    return moneyOf(f->receive) + moneyOf(f->card) + moneyOf(f->coupon) <= moneyOf(f->total);
}

// What the clerk was told after a coupon was keyed and stored: nothing (taken), another
// station's change (nothing stored), or the coupon refused as beyond what is owed.
void judgeCoupon(Session& s, Log& log, bool closesOnSave, Money coupon, bool beyond) {
    std::vector<std::string> told = s.newPrompts();
    bool refusedCoupon = told.size() == 1 && told[0].rfind("The coupon ", 0) == 0 &&
                         told[0].find("no change is given for a coupon") != std::string::npos;
    if (refusedCoupon) {
        log.put(beyond ? "coupon-refused" : "coupon-refused-within", money(coupon));
        return;
    }
    if (beyond && told.empty() && !withinAsStored())
        log.fault("a coupon of " + money(coupon) + " beyond what was owed was taken");
    Stored st = judgeSaveTold(told, log, closesOnSave);
    log.put(st == Stored::Yes ? "coupon" : "refused", money(coupon));
}

// Coupons keyed on the folio, on the tender and in the room screen's own box in turn; every third
// one beyond what the screen shows as owed, which must be refused. "trying" comes before each
// store, so that a station killed between its store and its log is seen.
// A station started again after a kill begins its turns at `offset`, so that each way comes round.
void takeCoupons(int rounds, int offset, Session& s, Log& log) {
    for (int k = offset; k < offset + rounds; ++k) {
        folio::frmRooms& rooms = openRoom(s, kRoom, kFolio, "", log, true);
        bool viaSave = k % 4 >= 2, onTender = k % 2 == 0, beyond = k % 3 == 0;
        ui::CommandButton& store = viaSave ? rooms.cmdSave : rooms.cmdPrintRce;
        Money coupon = Money::fromInt(1) + cents(k % 100);
        Money owed = std::max(core::readAmount(rooms.amountDue()).value_or(Money{}), Money{});
        if (beyond) coupon += owed;
        log.put("trying", money(coupon));
        if (onTender) {
            if (!click(rooms.cmdTenerRec, log)) return;
            payment::frmTender& tender = ui::forms().get<payment::frmTender>();
            tender.txtCoupon.setText(money(coupon));
            if (!click(tender.cmdNext, log)) return;
            if (ui::forms().isLoaded("frmTender")) {
                judgeCoupon(s, log, false, coupon, beyond);
                continue;
            }
        } else {
            Money before = core::readAmount(rooms.txtCoupon.text()).value_or(Money{});
            rooms.txtCoupon.setText(money(before + coupon));
        }
        if (!click(store, log)) return;
        judgeCoupon(s, log, viaSave, coupon, beyond);
    }
}

// Card payments on the tender screen, the room screen closed by its Close button after each one
// and opened again over the map, while the case kills the station at any moment and starts it
// again. A declined card leaves the tender screen open when the room screen closes: it must go
// with it, and a tender screen found still open is used as a clerk would, so that a card it
// charged onto no folio shows in the processor's records.
void roam(int rounds, Session& s, Log& log) {
    for (int k = 0; k < rounds; ++k) {
        folio::frmRooms& rooms = openRoom(s, kRoom, kFolio, "", log, k == 0);
        Money amount = Money::fromInt(60 + k % 40) + cents(k % 7 == 3 ? 13 : k % 100);
        bool stale = ui::forms().isLoaded("frmTender");
        if (!stale && !click(rooms.cmdTenerRec, log)) return;
        payment::frmTender& tender = ui::forms().get<payment::frmTender>();
        if (stale) tender.Show();
        if (!payByCard(tender, amount, s, log)) return;
        if (!ui::forms().isLoaded("frmRooms")) continue;
        if (!click(rooms.cmdClose, log)) return;
        if (auto asked = s.newPrompts(); !asked.empty()) log.fault("closing the room screen told " + joined(asked));
        if (ui::forms().isLoaded("frmTender")) log.fault("the tender screen outlived its room screen");
    }
}

// Each save takes the folio's first line off (a click on it) and adds a night, so the folio keeps
// its number of lines; it goes on until the recalling station is done.
void removeAndAdd(const fs::path& done, Session& s, Log& log) {
    int saves = 0;
    auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
    while (!fs::exists(done) && std::chrono::steady_clock::now() < deadline) {
        folio::frmRooms& rooms = openRoom(s, kRoom, kFolio, "", log);
        int lines = rooms.grdOrderItems.rows() - 2;
        // A stored charge goes only when the clerk says so.
        s.host().answer(ui::MsgBoxResult::Yes);
        rooms.grdOrderItems.userSelect(2, 1);
        std::vector<std::string> asked = s.newPrompts();
        if (asked.size() != 1 || asked[0].rfind("Remove ", 0) != 0) log.fault("the removal asked " + joined(asked));
        if (rooms.grdOrderItems.rows() - 2 != lines - 1) {
            log.fault("the click on the first line did not remove it");
            return;
        }
        rooms.txtRate.setText(money(Money::fromInt(50) + cents(saves % 100)));
        rooms.txtDate.setText("1");
        if (!click(rooms.cmdAddto, log) || !click(rooms.cmdPrintRce, log)) return;
        if (judgeSave(s, log, false) != Stored::Yes) return;
        ++saves;
    }
    log.put("saves", std::to_string(saves));
}

// Recalls the folio again and again while the other station saves it; then says it is done.
void recall(int recalls, std::size_t lines, const fs::path& done, Log& log) {
    folio::OrderBook book(orderBookPath(), openFolioPath());
    std::set<db::Bookmark> previous, gone;
    std::set<std::vector<db::Bookmark>> states;
    int wrong = 0;
    // However fast the recalls run beside the other station's saves, they go on until they have
    // seen a few of its saves, or until the station's deadline.
    auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
    int k = 0;
    for (; (k < recalls || states.size() < 3) && wrong < 10 && std::chrono::steady_clock::now() < deadline; ++k) {
        auto f = book.recall(kFolio);
        if (!f) {
            log.fault("recall " + std::to_string(k) + ": " + f.error().message());
            ++wrong;
            continue;
        }
        std::set<db::Bookmark> ids;
        std::vector<db::Bookmark> order;
        Money sum;
        for (const folio::StoredLine& l : f->lines) {
            if (!ids.insert(l.id).second)
                log.fault("recall " + std::to_string(k) + " saw line " + std::to_string(l.id) + " twice");
            if (gone.count(l.id))
                log.fault("recall " + std::to_string(k) + " saw removed line " + std::to_string(l.id) + " again");
            order.push_back(l.id);
            sum += moneyOf(l.price);
        }
        if (f->lines.size() != lines) {
            log.fault("recall " + std::to_string(k) + " saw " + std::to_string(f->lines.size()) + " lines");
            ++wrong;
        }
        if (moneyOf(f->subTotal) != sum) {
            log.fault("recall " + std::to_string(k) + " saw a subtotal of " + money(moneyOf(f->subTotal)) +
                      " over lines of " + money(sum));
            ++wrong;
        }
        for (db::Bookmark id : previous)
            if (!ids.count(id)) gone.insert(id);
        previous = std::move(ids);
        states.insert(std::move(order));
    }
    log.put("recalls", std::to_string(k));
    log.put("states", std::to_string(states.size()));
    std::ofstream{done} << "done\n";
}

// Stores the folio of the guest in room 201 with a night more, `rounds` times, by "Chk In/
// Update" (the order book, the open folios and the reservations in one unit).
void saveRepeatedly(int rounds, Session& s, Log& log) {
    for (int k = 0; k < rounds; ++k) {
        folio::frmRooms& rooms = openRoom(s, kRoom, kFolio, "Ann", log);
        rooms.txtRate.setText(money(Money::fromInt(100) + cents(k)));
        rooms.txtDate.setText("1");
        if (!click(rooms.cmdAddto, log) || !click(rooms.cmdSave, log)) return;
        if (judgeSave(s, log, true) == Stored::Yes) log.put("posted", money(Money::fromInt(100) + cents(k)));
    }
}

// Checks out the guests of rooms 301, 302, … (the checked-out stays, the reservations, the open
// folios and the order book in one unit).
void checkOut(int rounds, Session& s, Log& log) {
    for (int k = 0; k < rounds; ++k) {
        std::string room = std::to_string(301 + k);
        folio::frmRooms& rooms = openRoom(s, room, std::to_string(100 + k), "Guest " + room, log);
        rooms.grdOrderItems.setRow(2);
        s.host().whileWaiting([&log] { click(ui::forms().get<folio::frmFrontDeskMsg>().Command1, log); });
        if (!click(rooms.cmdPost, log)) return;
        if (auto told = s.newPrompts(); !told.empty())
            log.fault("the check-out of room " + room + " told " + joined(told));
        else if (ui::forms().isLoaded("frmRooms"))
            log.fault("the check-out of room " + room + " left the room screen open");
        else
            log.put("checked-out", room);
    }
}

// Writes the card payment down and asks the processor, as the tender screen does, but stops where
// `argument` says: killed after the answer ('+'), killed before asking ('-'), or still at work
// ('='): it waits between writing down and asking until `resume` exists, then finishes the
// payment.
void payAndStop(const std::string& argument, const fs::path& resume, Log& log) {
    char how = argument.front();
    Money amount = *Money::parse(argument.substr(1));
    folio::OrderBook book(orderBookPath(), openFolioPath());
    folio::FolioChange header;
    header.number = kFolio;
    header.room = kRoom;
    auto begun = book.beginCard(header, amount, "VISA", kCardFolder);
    if (!begun || begun->result != folio::SaveResult::Saved) {
        log.fault("the payment was not written down" + (begun ? std::string() : ": " + begun.error().message()));
        return;
    }
    const folio::PendingCard* pending = &begun->pending;
    if (how == '=') {
        log.put("begun", pending->token);
        auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
        while (!fs::exists(resume) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (how != '-') {
        card::LocalTestProcessor processor;
        card::Request r;
        r.folder = kCardFolder;
        r.reference = std::string("PelkPOS") + kFolio;
        r.cardNumber = "4242424242424242";
        r.expiry = "3012";
        r.amount = money(amount);
        r.token = pending->token;
        card::Answer answer = processor.Purchase(r);
        log.put("answer", answer.error.empty() ? (answer.approved ? "approved" : "declined") : answer.error);
    }
    if (how != '=') std::raise(SIGKILL);
    if (auto st = book.postCard(pending->token); !st) log.fault("the payment was not posted: " + st.error().message());
}

// ---- Two stations booking one room ----

// Waits until the partner station has reached pair `k` too, having said that this one has: both
// then press Save at about the same moment. False past the deadline.
bool meet(const fs::path& root, const std::string& name, const std::string& partner, int k) {
    auto mark = [&root, k](const std::string& who) { return root / ("pair-" + std::to_string(k) + "-" + who); };
    std::ofstream{mark(name)} << "here\n";
    auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
    while (!fs::exists(mark(partner))) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

// The reservation form as the map leaves it for a vacant room, for `room` on the booked nights,
// filled with a guest of this station; nothing told meanwhile.
reservations::frmReservAdd& fillBooking(const std::string& room, const std::string& name, int k, Session& s, Log& log) {
    ui::forms().unloadAllSilently();
    ui::forms().collect();
    reservations::frmMap& map = ui::forms().get<reservations::frmMap>();
    map.lblMode.setCaption("Reserv");
    map.txtDateIn.setText(kBookedArrival);
    map.txtDateOut.setText(kBookedDeparture);
    map.Show();
    reservations::frmReservAdd& form = ui::forms().get<reservations::frmReservAdd>();
    form.txtDateIn.setText(kBookedArrival);
    form.txtDateOut.setText(kBookedDeparture);
    form.txtRoom1.setText(room);
    form.lblForm.setCaption("Reservation Form");
    form.Show();
    for (auto [box, text] :
         {std::pair{&form.txtLastN, name}, std::pair{&form.txtFirstN, "Pair " + std::to_string(k)},
          std::pair{&form.txtAdds, std::string("12 Elm St")}, std::pair{&form.txtCity, std::string("Peoria")},
          std::pair{&form.txtZip, std::string("61602")}, std::pair{&form.txtPhone, std::string("3095550101")},
          std::pair{&form.txtCardNu, std::string("4111111111111111")},
          std::pair{&form.txtCardName, std::string("Ann Lee")}, std::pair{&form.txtExp, std::string("12/28")},
          std::pair{&form.txtCVC, std::string("123")}})
        box->setText(text);
    form.chkSame.setValue(1);
    if (auto told = s.newPrompts(); !told.empty()) log.fault("opening the form told " + joined(told));
    return form;
}

// Books room kBookedRoomBase + k for the same nights, `rounds` times, on the reservation form as
// the map leaves it for a vacant room; the partner station books the same room at the same moment.
// The log says of each pair whether this booking was stored or its clerk told the room was taken.
void book(int rounds, const std::string& name, const std::string& partner, const fs::path& root, Session& s, Log& log) {
    for (int k = 0; k < rounds; ++k) {
        reservations::frmReservAdd& form = fillBooking(std::to_string(kBookedRoomBase + k), name, k, s, log);
        if (!meet(root, name, partner, k)) {
            log.fault("the partner station never reached pair " + std::to_string(k));
            return;
        }
        // The exit question is answered Yes, its default: the form and the map close.
        if (!click(form.cmdSave, log)) return;
        std::vector<std::string> told = s.newPrompts();
        if (told == std::vector<std::string>{kBookingPosted}) {
            log.put("stored", std::to_string(k));
        } else if (told == std::vector<std::string>{kBookedElsewhere}) {
            log.put("told", std::to_string(k));
        } else {
            log.fault("the save of pair " + std::to_string(k) + " told " + joined(told));
        }
    }
}

// ---- Two stations on a changeover room ----

// The room screen of a stay with no folio yet, as the map opens it: the stay's own room, a night
// posted. `moveTo`, when not empty, is typed into the room box as a room move.
folio::frmRooms& newFolioOf(const std::string& guest, const std::string& room, const std::string& moveTo, Session& s,
                            Log& log) {
    ui::forms().unloadAllSilently();
    ui::forms().collect();
    ui::forms().get<reservations::frmMap>().Show();
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    rooms.txtRoom.setText(room);
    ui::DataRecordset& stays = rooms.datVRoom.Recordset();
    db::Status found = rooms.datVRoom.Refresh();
    if (found) found = stays.FindFirst("sLast_na = '" + guest + "'");
    if (!found || stays.noMatch())
        log.fault("the stay of " + guest + " was not found");
    else
        rooms.keepOwnStay(*stays.bookmark());
    rooms.Show();
    rooms.txtWaiter.setText("3333");
    rooms.txtRate.setText("60.00");
    rooms.txtDate.setText("1");
    (void)click(rooms.cmdAddto, log);
    if (!moveTo.empty()) rooms.txtRoom.setText(moveTo);
    if (auto told = s.newPrompts(); !onlySettled(told)) log.fault("opening the room told " + joined(told));
    return rooms;
}

// Pair k: the departing guest's first save of a folio in room kChangeoverRoomBase + k (role
// "departing"), or the arriving guest's new folio moved there from kMovedFromRoomBase + k (role
// "mover"), both saved at the same moment. The log says of each pair whether this save was stored
// or its clerk told the room holds the other's folio.
void saveOnChangeoverRoom(int rounds, bool mover, const std::string& name, const std::string& partner,
                          const fs::path& root, Session& s, Log& log) {
    for (int k = 0; k < rounds; ++k) {
        std::string room = std::to_string(kChangeoverRoomBase + k);
        folio::frmRooms& rooms =
            mover ? newFolioOf("Mov" + std::to_string(k), std::to_string(kMovedFromRoomBase + k), room, s, log)
                  : newFolioOf("Dep" + std::to_string(k), room, "", s, log);
        if (!meet(root, name, partner, k)) {
            log.fault("the partner station never reached pair " + std::to_string(k));
            return;
        }
        if (!click(rooms.cmdSave, log)) return;
        std::vector<std::string> told = s.newPrompts();
        std::string held = "Room " + room + " still holds folio ";
        if (told.empty()) {
            log.put("stored", std::to_string(k));
        } else if (told.size() == 1 && told[0].rfind(held, 0) == 0 &&
                   told[0].find(mover ? " of Pair " + std::to_string(k) + " Dep"
                                      : " of Pair " + std::to_string(k) + " Mov") != std::string::npos) {
            log.put("told", std::to_string(k));
        } else {
            log.fault("the save of pair " + std::to_string(k) + " told " + joined(told));
        }
    }
}

// ---- The refusal box held while the other station books ----

// Waits for the mark `what` of round k under the root; false past the deadline, or once the
// station `partner` has ended.
bool awaitMark(const fs::path& root, const std::string& what, int k, const std::string& partner = "") {
    auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
    while (!fs::exists(root / (what + "-" + std::to_string(k)))) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (!partner.empty() && fs::exists(root / (partner + ".done"))) return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

void putMark(const fs::path& root, const std::string& what, int k) {
    std::ofstream{root / (what + "-" + std::to_string(k))} << "here\n";
}

// Books room kHeldRoomBase + k, booked already for these nights, `rounds` times: its clerk leaves
// the refusal up until the other station has stored its own booking of another room.
void bookTakenAndHoldTheBox(int rounds, const fs::path& root, const std::string& name, Session& s, Log& log) {
    for (int k = 0; k < rounds; ++k) {
        reservations::frmReservAdd& form = fillBooking(std::to_string(kHeldRoomBase + k), name, k, s, log);
        s.host().whileBoxWaits([&root, k, &log](const ui::MessageBoxRecord& box) {
            if (box.prompt != kBookedElsewhere) return;
            putMark(root, "held", k);
            if (!awaitMark(root, "booked", k))
                log.fault("the other station never booked in round " + std::to_string(k));
        });
        bool clicked = click(form.cmdSave, log);
        s.host().whileBoxWaits(nullptr);
        if (!clicked) return;
        if (std::vector<std::string> told = s.newPrompts(); told == std::vector<std::string>{kBookedElsewhere})
            log.put("told", std::to_string(k));
        else
            log.fault("the save of a taken room told " + joined(told));
    }
}

// Books room kFreeRoomBase + k while the other station's refusal waits for its clerk: stored at
// once, in well under the busy timeout.
void bookWhileTheOtherHoldsItsBox(int rounds, const fs::path& root, const std::string& name, Session& s, Log& log) {
    db::setBusyTimeout(kHeldBusyTimeoutMs);
    for (int k = 0; k < rounds; ++k) {
        std::string room = std::to_string(kFreeRoomBase + k);
        reservations::frmReservAdd& form = fillBooking(room, name, k, s, log);
        if (!awaitMark(root, "held", k, "holder-a")) {
            log.fault("the other station's refusal never showed in round " + std::to_string(k));
            return;
        }
        auto began = std::chrono::steady_clock::now();
        bool clicked = click(form.cmdSave, log);
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
        putMark(root, "booked", k);
        if (!clicked) return;
        if (std::vector<std::string> told = s.newPrompts(); told == std::vector<std::string>{kBookingPosted})
            log.put("stored", room + " " + std::to_string(ms.count()));
        else
            log.fault("the booking of room " + room + " told " + joined(told) + " after " + std::to_string(ms.count()) +
                      " ms");
    }
}

// ---- A card station and a check-out station on the same guests ----

// The two stations come to each room together, so that a card payment and the guest's check-out
// meet: each says it is at the room and waits for the other.
void meetAtRoom(const fs::path& root, const std::string& name, const std::string& other, int k) {
    std::ofstream{root / (name + ".at-" + std::to_string(k))} << "at\n";
    auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
    while (!fs::exists(root / (other + ".at-" + std::to_string(k))) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// A card of 10 + k dollars on the folio of room 301 + k, whose guest the other station is
// checking out: approved onto the open folio, refused as checked out, or approved after the
// check-out and told to this clerk.
void payGuests(int rounds, const fs::path& root, const std::string& name, Session& s, Log& log) {
    for (int k = 0; k < rounds; ++k) {
        meetAtRoom(root, name, "checkout", k);
        std::string room = std::to_string(301 + k);
        Money amount = Money::fromInt(10 + k);
        folio::frmRooms& rooms = openRoom(s, room, std::to_string(100 + k), "", log);
        if (!click(rooms.cmdTenerRec, log)) return;
        if (!sendCard(ui::forms().get<payment::frmTender>(), amount, log)) return;
        std::vector<std::string> told = s.newPrompts();
        if (told.empty())
            log.put("approved", room + " " + money(amount));
        else if (told.size() == 1 && told[0] == kCheckedOutElsewhere)
            log.put("refused", room);
        else if (told.size() == 1 && told[0].rfind(kApprovedAfterCheckOut, 0) == 0)
            log.put("late", room + " " + money(amount));
        else
            log.fault("the card payment on room " + room + " told " + joined(told));
    }
}

// Checks the guest of room 301 + k out, again while a card payment of the folio is not settled;
// what the printout showed received is logged with the room.
void checkOutGuests(int rounds, const fs::path& root, const std::string& name, Session& s, Log& log) {
    std::mt19937 random(7);
    for (int k = 0; k < rounds; ++k) {
        meetAtRoom(root, name, "payer", k);
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
        std::string room = std::to_string(301 + k);
        bool waiting = false, printed = false;
        std::string received;
        for (int attempt = 0;; ++attempt) {
            folio::frmRooms& rooms = openRoom(s, room, std::to_string(100 + k), "Guest " + room, log);
            rooms.grdOrderItems.setRow(2);
            if (!waiting) {
                waiting = true;
                s.host().whileWaiting([&] {
                    waiting = false;
                    printed = true;
                    received = ui::forms().get<folio::frmRooms>().txtGet.text();
                    click(ui::forms().get<folio::frmFrontDeskMsg>().Command1, log);
                });
            }
            if (!click(rooms.cmdPost, log)) return;
            std::vector<std::string> told = s.newPrompts();
            if (told.empty() && printed) {
                log.put("checked-out", room + " " + (received.empty() ? money(Money{}) : received));
                break;
            }
            if (told.size() == 1 && told[0] == kCardUnsettled && attempt < 5000) {
                log.put("waited", room);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            log.fault("the check-out of room " + room + " told " + joined(told));
            break;
        }
    }
}

// The same pairs booked on the reservation list instead: a new row typed at the foot of its grid,
// stored by Enter at the moment the partner presses Save.
void bookInList(int rounds, const std::string& name, const std::string& partner, const fs::path& root, Session& s,
                Log& log) {
    // The list's room cell takes a room of the map only: this station names the rooms booked on the
    // first five floors of the map, 45 to a floor, before it books any.
    auto rooms = db::Database::open(os::programPath(settings::kStationStore));
    for (int k = 0; rooms && k < rounds && k < 5 * 45; ++k)
        if (auto named = rooms->execute("UPDATE tblRooms SET R" + std::to_string(k / 45 + 1) + " = '" +
                                        std::to_string(kBookedRoomBase + k) + "' WHERE ID1 = '" +
                                        std::to_string(k % 45 + 1) + "'");
            !named)
            log.fault("the map's rooms could not be named: " + named.error().message());
    for (int k = 0; k < rounds; ++k) {
        ui::forms().unloadAllSilently();
        ui::forms().collect();
        reservations::frmReserv& list = ui::forms().get<reservations::frmReserv>();
        list.setTag("");
        list.Show();
        list.txtFrom.setText(kBookedArrival);
        list.txtTo.setText(kBookedArrival);
        if (!click(list.cmdSearch, log)) return;
        ui::DBGrid& g = list.DBGrid1;
        int row = g.rows() - 1;
        for (auto [col, text] : {std::pair{1, std::string(kBookedArrival)}, std::pair{2, std::string(kBookedDeparture)},
                                 std::pair{3, name}, std::pair{4, "Pair " + std::to_string(k)},
                                 std::pair{5, std::to_string(kBookedRoomBase + k)}})
            if (!ui::input::select(g, row, col) || !ui::input::type(g, text)) {
                log.fault("the list's new row could not be typed into");
                return;
            }
        if (auto told = s.newPrompts(); !told.empty()) log.fault("typing the row told " + joined(told));
        if (!meet(root, name, partner, k)) {
            log.fault("the partner station never reached pair " + std::to_string(k));
            return;
        }
        bool stored = g.userNewRow();
        std::vector<std::string> told = s.newPrompts();
        if (stored && told.empty()) {
            log.put("stored", std::to_string(k));
        } else if (!stored && told == std::vector<std::string>{kBookedElsewhere}) {
            log.put("told", std::to_string(k));
        } else {
            log.fault("the list's row of pair " + std::to_string(k) + (stored ? " was stored" : " was not stored") +
                      " and told " + joined(told));
        }
    }
}

// What a station's start runs, once: the card payments left pending are settled; it says how
// many are pending after.
void startOnce(Session& s, Log& log) {
    folio::settleCardPaymentsLeftPending();
    if (auto told = s.newPrompts(); !told.empty()) log.fault("the start told " + joined(told));
    auto book = db::Database::open(orderBookPath());
    auto rows = book ? book->openRecordset("SELECT * FROM " + std::string(folio::kPendingCardTable))
                     : db::Result<db::Recordset>(book.error());
    log.put("pending", rows ? std::to_string(rows->recordCount()) : "unknown");
}

// A card payment on the tender screen where the card lock cannot be had: the clerk is told and
// nothing is sent.
void payUnguarded(Session& s, Log& log) {
    folio::frmRooms& rooms = openRoom(s, kRoom, kFolio, "", log);
    if (!click(rooms.cmdTenerRec, log)) return;
    if (!sendCard(ui::forms().get<payment::frmTender>(), Money::fromInt(33), log)) return;
    std::vector<std::string> told = s.newPrompts();
    if (told.size() == 1 && told[0] == kCardUnguarded)
        log.put("unguarded", "told");
    else
        log.fault("a card payment without its lock told " + joined(told));
}

void runRole(const std::string& role, const fs::path& root, const std::string& name, int rounds,
             const std::string& argument, Session& s, Log& log);

int runStation(const std::string& role, const fs::path& root, const std::string& name, int rounds,
               const std::string& argument) {
    Session s(root, false);
    Log log(root / (name + ".log"));
    // Started together: each says it is ready, then waits for the word.
    std::ofstream{root / (name + ".ready")} << "ready\n";
    auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
    while (!fs::exists(root / "go")) {
        if (std::chrono::steady_clock::now() > deadline) return 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A test rule the program broke (a box under a write lock) ends the station's work, told.
    try {
        runRole(role, root, name, rounds, argument, s, log);
    } catch (const std::exception& e) {
        log.fault(std::string("stopped: ") + e.what());
    }
    std::ofstream{root / (name + ".done")} << "done\n";
    return log.faults() == 0 ? 0 : 1;
}

void runRole(const std::string& role, const fs::path& root, const std::string& name, int rounds,
             const std::string& argument, Session& s, Log& log) {
    int index = name.back() == 'b' ? 1 : 0;
    if (role == "nights") work(Work::Nights, index, rounds, s, log);
    if (role == "cash") work(Work::Cash, index, rounds, s, log);
    if (role == "card") work(Work::Card, index, rounds, s, log);
    if (role == "card-roamer") roam(rounds, s, log);
    if (role == "coupon") takeCoupons(rounds, argument.empty() ? 0 : std::stoi(argument), s, log);
    if (role == "remover") removeAndAdd(root / "recalled", s, log);
    if (role == "recaller") recall(rounds, static_cast<std::size_t>(std::stoul(argument)), root / "recalled", log);
    if (role == "busy-saver" || role == "busy-checkout") db::setBusyTimeout(2000);
    if (role == "busy-saver") saveRepeatedly(rounds, s, log);
    if (role == "busy-checkout") checkOut(rounds, s, log);
    if (role == "card-payer") payAndStop(argument, root / (name + ".resume"), log);
    if (role == "booker") book(rounds, name, argument, root, s, log);
    if (role == "departing" || role == "mover")
        saveOnChangeoverRoom(rounds, role == "mover", name, argument, root, s, log);
    if (role == "guest-payer") payGuests(rounds, root, name, s, log);
    if (role == "guest-checkout") checkOutGuests(rounds, root, name, s, log);
    if (role == "starter") startOnce(s, log);
    if (role == "unguarded-payer") payUnguarded(s, log);
    if (role == "list-booker") bookInList(rounds, name, argument, root, s, log);
    if (role == "box-holder") bookTakenAndHoldTheBox(rounds, root, name, s, log);
    if (role == "held-booker") bookWhileTheOtherHoldsItsBox(rounds, root, name, s, log);
    if (role.rfind("pair-", 0) == 0) runCouponPairStation(role, root, name, rounds, s, log);
    if (role.rfind("week-", 0) == 0) runWeekStation(role, root, name, rounds, argument, s, log);
}

}  // namespace

std::optional<int> runAsStationIfAsked() {
    const char* role = std::getenv(kRoleVariable);
    if (!role) return std::nullopt;
    auto get = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    int rounds = std::atoi(get(kRoundsVariable).c_str());
    return runStation(role, get(kRootVariable), get(kNameVariable), rounds, get(kArgumentVariable));
}

}  // namespace pelk::test::stations
