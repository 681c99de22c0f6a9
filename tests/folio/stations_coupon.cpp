// Two stations paying one folio at once, cash at one and a coupon at the other: both halves, the
// stations' work and the case that watches every coupon the order book stores.
//
// Each guest's folio is paid at both stations together: each opens the room (reading what is owed),
// keys its payment, and both store at the same moment. Whichever lands first, a coupon is stored
// only while the folio, as stored at that moment, still owes it. The case does not trust the
// stations' word for it: a trigger in the order book notes, inside the very write that stores a
// coupon, what the folio owed then.

#include <sqlite3.h>

#include "payment/frmTender.h"
#include "stations_internal.h"

namespace pelk::test::stations {

namespace {

// What the trigger notes: each coupon stored, the folio it went to and what that folio owed before
// it (its total as this write leaves it, less the cash, card and coupons stored before).
// The table is made through the data layer, so that its rows have the identity every table of a
// store keeps; the trigger is SQLite's own.
constexpr const char* kSeenTable = "tbCouponSeen";
constexpr const char* kSeenDeclared = "CREATE TABLE tbCouponSeen (Inv TEXT(50), Coupon DOUBLE, Owed DOUBLE)";
constexpr const char* kWatch =
    "CREATE TRIGGER couponSeen AFTER UPDATE ON tblZu_Order "
    "WHEN ifnull(new.szCoupon_amt, 0) - ifnull(old.szCoupon_amt, 0) > 0.00005 "
    "BEGIN INSERT INTO tbCouponSeen (Inv, Coupon, Owed) VALUES (new.Inv, "
    "ifnull(new.szCoupon_amt, 0) - ifnull(old.szCoupon_amt, 0), "
    "ifnull(new.Total, 0) - ifnull(old.Receive, 0) - ifnull(old.szCard_amt, 0) - ifnull(old.szCoupon_amt, 0)); END;";

// The guest of pair k: room 301 + k, folio 100 + k, as the case's layGuests lays them (55.00 owed).
std::string roomOf(int k) { return std::to_string(301 + k); }
std::string folioOf(int k) { return std::to_string(100 + k); }

// Both stations wait at `step` of pair k until the other is there too, then set off a few
// milliseconds apart at random (`random`, seeded apart at each station), so that either store may
// land first.
void meet(const fs::path& root, const std::string& name, const std::string& other, int k, const char* step,
          std::mt19937& random) {
    std::string mark = std::string(".") + step + "-" + std::to_string(k);
    std::ofstream{root / (name + mark)} << "at\n";
    auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
    while (!fs::exists(root / (other + mark)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 4000));
}

bool couponRefusal(const std::string& told) {
    return told.rfind("The coupon ", 0) == 0 && told.find("no change is given for a coupon") != std::string::npos;
}

// Pair after pair: the whole amount the tender asks paid in cash, stored by "Print to Front" or
// "Chk In/ Update" in turn.
void payCash(int pairs, const fs::path& root, const std::string& name, Session& s, Log& log) {
    std::mt19937 random(11);
    for (int k = 0; k < pairs; ++k) {
        meet(root, name, "pair-coupon", k, "open", random);
        // The guest's own stay, so that the tender asks what the folio owes.
        folio::frmRooms& rooms = openRoom(s, roomOf(k), folioOf(k), "Guest " + roomOf(k), log);
        bool viaSave = k % 2 == 1;
        if (!click(rooms.cmdTenerRec, log)) return;
        payment::frmTender& tender = ui::forms().get<payment::frmTender>();
        auto owed = core::readAmount(tender.txtEnding.text());
        if (!owed || *owed <= Money{}) {
            log.fault("the tender asked \"" + tender.txtEnding.text() + "\" of folio " + folioOf(k));
            return;
        }
        Money cash = *owed;
        tender.txtGet.setText(money(cash));
        if (!click(tender.cmdNext, log)) return;
        if (auto told = s.newPrompts(); !told.empty()) log.fault("the hand-back told " + joined(told));
        meet(root, name, "pair-coupon", k, "store", random);
        if (!click(viaSave ? rooms.cmdSave : rooms.cmdPrintRce, log)) return;
        Stored st = judgeSave(s, log, viaSave);
        log.put(st == Stored::Yes ? "cash" : "cash-refused", std::to_string(k) + " " + money(cash));
    }
}

// Pair after pair: a coupon of 10.00, within what the screen shows owed, keyed on the tender or in
// the room screen's own box in turn, stored by either button in turn.
void keyCoupons(int pairs, const fs::path& root, const std::string& name, Session& s, Log& log) {
    const Money coupon = Money::fromInt(10);
    std::mt19937 random(29);
    for (int k = 0; k < pairs; ++k) {
        meet(root, name, "pair-cash", k, "open", random);
        folio::frmRooms& rooms = openRoom(s, roomOf(k), folioOf(k), "Guest " + roomOf(k), log);
        bool onTender = k % 2 == 0, viaSave = k % 4 >= 2;
        if (onTender) {
            if (!click(rooms.cmdTenerRec, log)) return;
            payment::frmTender& tender = ui::forms().get<payment::frmTender>();
            tender.txtCoupon.setText(money(coupon));
            if (!click(tender.cmdNext, log)) return;
            if (auto told = s.newPrompts(); !told.empty()) log.fault("the tender told " + joined(told));
        } else {
            rooms.txtCoupon.setText(money(coupon));
        }
        meet(root, name, "pair-cash", k, "store", random);
        if (!click(viaSave ? rooms.cmdSave : rooms.cmdPrintRce, log)) return;
        std::vector<std::string> told = s.newPrompts();
        if (told.size() == 1 && couponRefusal(told[0])) {
            log.put("coupon-refused", std::to_string(k));
            continue;
        }
        Stored st = judgeSaveTold(told, log, viaSave);
        log.put(st == Stored::Yes ? "coupon" : "refused", std::to_string(k));
    }
}

}  // namespace

void runCouponPairStation(const std::string& role, const fs::path& root, const std::string& name, int pairs, Session& s,
                          Log& log) {
    if (role == "pair-cash") payCash(pairs, root, name, s, log);
    if (role == "pair-coupon") keyCoupons(pairs, root, name, s, log);
}

Report cashAgainstCoupon(int pairs) {
    Case c("cash at one station and a coupon at the other on each of " + std::to_string(pairs) +
           " folios, stored at the same moment");
    c.layGuests(pairs);
    c.run(folio::kOrderBook, kSeenDeclared);
    {
        sqlite3* book = nullptr;
        char* why = nullptr;
        if (sqlite3_open_v2(os::mapPath(orderBookPath()).c_str(), &book, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
            sqlite3_exec(book, kWatch, nullptr, nullptr, &why) != SQLITE_OK)
            c.report.faults.push_back(std::string("the coupon watch could not be laid: ") +
                                      (why ? why : sqlite3_errmsg(book)));
        sqlite3_free(why);
        sqlite3_close(book);
    }
    c.start("pair-cash", "pair-cash", pairs);
    c.start("pair-coupon", "pair-coupon", pairs);
    c.runStations();
    std::size_t cash = 0, coupons = 0, couponsRefused = 0, refused = 0;
    for (const Started& st : c.started()) {
        StationLog log = c.ended(st);
        cash += log.values("cash").size();
        coupons += log.values("coupon").size();
        couponsRefused += log.values("coupon-refused").size();
        refused += log.values("refused").size() + log.values("cash-refused").size();
    }
    long seen = 0, beyond = 0;
    auto rows = db::Database::open(orderBookPath());
    auto watched = rows ? rows->openRecordset(std::string("SELECT * FROM ") + kSeenTable)
                        : db::Result<db::Recordset>(rows.error());
    if (!watched) {
        c.report.faults.push_back("the coupon watch could not be read: " + watched.error().message());
        return c.report;
    }
    for (; !watched->eof(); (void)watched->MoveNext()) {
        ++seen;
        double coupon = watched->field("Coupon")->toDouble(), owed = watched->field("Owed")->toDouble();
        if (coupon <= std::max(owed, 0.0) + 0.00005) continue;
        ++beyond;
        c.report.faults.push_back("folio " + watched->field("Inv")->toText() + ": a coupon of " +
                                  money(Money::fromDouble(coupon)) + " was stored while " +
                                  money(Money::fromDouble(owed)) + " was owed");
    }
    c.report.facts.push_back(std::to_string(cash) + " cash payments stored; coupons stored " + std::to_string(coupons) +
                             ", refused as beyond what was owed " + std::to_string(couponsRefused) +
                             ", saves refused as changed elsewhere " + std::to_string(refused));
    c.report.facts.push_back(std::to_string(seen) + " coupons seen stored, " + std::to_string(beyond) +
                             " of them beyond what the folio owed then");
    if (static_cast<std::size_t>(seen) != coupons)
        c.report.faults.push_back("the book stored " + std::to_string(seen) + " coupons, the clerks were told of " +
                                  std::to_string(coupons));
    if (cash + coupons + couponsRefused + refused != 2 * static_cast<std::size_t>(pairs))
        c.report.faults.push_back("not every payment was stored or told");
    return c.report;
}

}  // namespace pelk::test::stations
