// A week of a small motel at several stations on one shared folder, every station killed at
// random moments and started again: both halves, the stations' work and the case that runs the
// days and checks the books afterwards.

#include <functional>
#include <map>
#include <random>
#include <sstream>

#include "folio/frmFrontDeskMsg.h"
#include "payment/frmTender.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/db/quoting.h"
#include "stations_internal.h"

namespace pelk::test::stations {

namespace {

// ---- What the case and its stations agree on ----

// The day as the case laid it, written for the day's stations: its number, then a guest a line.
constexpr const char* kDayFile = "week-day.txt";

struct Guest {
    std::string room, number;
    bool arrived = false, leaves = false;
    std::string name() const { return "Guest " + number; }
};

struct Day {
    int index = 0;
    std::vector<Guest> guests;
    // The guests a station works on: "arrived" today, "staying" tonight, "leaving" today, or "all".
    std::vector<Guest> of(const std::string& set) const {
        std::vector<Guest> out;
        for (const Guest& g : guests)
            if (set == "all" || (set == "arrived" && g.arrived) || (set == "staying" && !g.leaves) ||
                (set == "leaving" && g.leaves))
                out.push_back(g);
        return out;
    }
};

core::Date dateOfDay(int index) { return core::addDays(core::Date{2026, 1, 5}, index); }

void writeDay(const fs::path& root, const Day& day) {
    std::ofstream out(root / kDayFile);
    out << day.index << '\n';
    for (const Guest& g : day.guests)
        out << g.room << ' ' << g.number << ' ' << (g.arrived ? 'A' : '-') << (g.leaves ? 'L' : '-') << '\n';
}

Day readDay(const fs::path& root) {
    Day day;
    std::ifstream in(root / kDayFile);
    in >> day.index;
    for (Guest g; in >> g.room >> g.number;) {
        std::string flags;
        in >> flags;
        g.arrived = flags.find('A') != std::string::npos;
        g.leaves = flags.find('L') != std::string::npos;
        day.guests.push_back(g);
    }
    return day;
}

// ---- The stations ----

bool guestStillIn(const Guest& g) {
    auto table = db::Database::open(openFolioPath());
    if (!table) return true;
    auto rows = table->openRecordset("SELECT * FROM tbTable WHERE sz_Table = " + db::quote(g.room) +
                                     " AND sz_Chk = " + db::quote(g.number));
    return !rows || rows->recordCount() > 0;
}

// The guest's room screen as the map opens it, or none when the guest has left meanwhile (checked
// out by another station): then the screen may have told so, and nothing else.
folio::frmRooms* openGuest(Session& s, const Guest& g, Log& log, bool withStay) {
    if (!guestStillIn(g)) return nullptr;
    folio::frmRooms& rooms = openRoom(s, g.room, g.number, withStay ? g.name() : "", log);
    return ui::forms().isLoaded("frmRooms") ? &rooms : nullptr;
}

enum class Outcome { Stored, Refused, Gone, CouponRefused, Fault };

bool couponRefusal(const std::vector<std::string>& told) {
    return told.size() == 1 && told[0].rfind("The coupon ", 0) == 0 &&
           told[0].find("no change is given for a coupon") != std::string::npos;
}

// What the clerk was told after a store: nothing, another station's change (nothing stored, the
// folio read again), the guest checked out at another station, or the coupon refused.
Outcome judge(Session& s, Log& log, bool closesOnSave) {
    std::vector<std::string> told = s.newPrompts();
    if (told == std::vector<std::string>{kCheckedOutElsewhere}) return Outcome::Gone;
    if (couponRefusal(told)) return Outcome::CouponRefused;
    switch (judgeSaveTold(told, log, closesOnSave)) {
        case Stored::Yes:
            return Outcome::Stored;
        case Stored::Refused:
            return Outcome::Refused;
        case Stored::Fault:
            break;
    }
    return Outcome::Fault;
}

// What a round keys on the room screen before it is stored: the amount it logs, or none when the
// round ended there (logged already).
using Keying = std::function<std::optional<Money>(folio::frmRooms&)>;

// One round on a guest's folio: `key` types it on a freshly opened room screen, and the folio is
// stored by "Print to Front" or "Chk In/ Update" in turn. A store refused as changed elsewhere is
// keyed again on the folio as read again. "trying" comes before each store, so that the case sees
// a round a kill cut short.
void storeOnFolio(Session& s, const Guest& g, int k, Log& log, const std::string& what, const Keying& key,
                  bool mustBeRefused = false) {
    for (int attempt = 0; attempt < 50; ++attempt) {
        folio::frmRooms* rooms = openGuest(s, g, log, false);
        if (!rooms) {
            log.put("gone", g.number);
            return;
        }
        bool viaSave = (k + attempt) % 2 == 1;
        std::optional<Money> amount = key(*rooms);
        if (!amount) return;
        log.put("trying", what + " " + g.number + " " + money(*amount));
        if (!click(viaSave ? rooms->cmdSave : rooms->cmdPrintRce, log)) return;
        switch (judge(s, log, viaSave)) {
            case Outcome::Stored:
                if (mustBeRefused) log.fault(what + " of " + money(*amount) + " on folio " + g.number + " was taken");
                log.put(what, g.number + " " + money(*amount));
                return;
            case Outcome::Gone:
                log.put("gone", g.number);
                return;
            case Outcome::CouponRefused:
                log.put(what + "-refused", g.number + " " + money(*amount));
                return;
            case Outcome::Fault:
                return;
            case Outcome::Refused:
                log.put("refused", g.number);
                break;
        }
    }
    log.fault(what + " on folio " + g.number + " refused 50 times");
}

// Cash on the tender screen: beyond what is owed the guest gets change and the drawer keeps what
// was owed; while nothing is owed it is all kept, a deposit. The amount logged is the cash kept.
Keying cashOf(Money typed, Log& log, Session& s) {
    return [typed, &log, &s](folio::frmRooms& rooms) -> std::optional<Money> {
        if (!click(rooms.cmdTenerRec, log)) return std::nullopt;
        payment::frmTender& tender = ui::forms().get<payment::frmTender>();
        auto due = core::readAmount(tender.txtEnding.text());
        Money cash = typed + (due && *due > Money{} ? *due : Money{});
        Money kept = due && *due > Money{} && *due < cash ? *due : cash;
        tender.txtGet.setText(money(cash));
        if (!click(tender.cmdNext, log)) return std::nullopt;
        if (auto told = s.newPrompts(); !told.empty()) {
            log.fault("the cash of " + money(cash) + " told " + joined(told));
            return std::nullopt;
        }
        return kept;
    };
}

Keying nightOf(Money rate, Log& log) {
    return [rate, &log](folio::frmRooms& rooms) -> std::optional<Money> {
        rooms.txtRate.setText(money(rate));
        rooms.txtDate.setText("1");
        if (!click(rooms.cmdAddto, log)) return std::nullopt;
        return rate;
    };
}

// A coupon on the tender (`onTender`) or in the room screen's own box, `beyond` what the screen
// shows owed or within it. A coupon beyond must be refused, wherever it is typed.
Keying couponOf(int k, bool onTender, bool beyond, Log& log, Session& s) {
    return [=, &log, &s](folio::frmRooms& rooms) -> std::optional<Money> {
        Money owed = std::max(core::readAmount(rooms.amountDue()).value_or(Money{}), Money{});
        Money coupon = beyond ? owed + Money::fromInt(1) + cents(k % 100) : (owed * *Money::parse("0.3")).rounded(2);
        if (coupon == Money{}) coupon = Money::fromInt(2);
        if (!onTender) {
            Money before = core::readAmount(rooms.txtCoupon.text()).value_or(Money{});
            rooms.txtCoupon.setText(money(before + coupon));
            return coupon;
        }
        if (!click(rooms.cmdTenerRec, log)) return std::nullopt;
        payment::frmTender& tender = ui::forms().get<payment::frmTender>();
        tender.txtCoupon.setText(money(coupon));
        if (!click(tender.cmdNext, log)) return std::nullopt;
        if (!ui::forms().isLoaded("frmTender")) return coupon;
        std::vector<std::string> told = s.newPrompts();
        if (couponRefusal(told))
            log.put("coupon-refused", rooms.cmbRept.text() + " " + money(coupon));
        else
            log.fault("the tender kept a coupon of " + money(coupon) + " and told " + joined(told));
        return std::nullopt;
    };
}

// The guest checks out: what is owed paid in cash on the tender with a little more (change), or
// nothing typed where a deposit covers the bill (its excess is change), then "Check Out". A
// check-out refused as changed elsewhere is tried again on the folio as read again.
void checkOutGuest(Session& s, const Guest& g, int k, Log& log) {
    bool waiting = false, printed = false;
    for (int attempt = 0; attempt < 50; ++attempt) {
        folio::frmRooms* rooms = openGuest(s, g, log, true);
        if (!rooms) {
            log.put("already-out", g.number);
            return;
        }
        Money owed = core::readAmount(rooms->amountDue()).value_or(Money{});
        if (owed > Money{} && !cashOf(Money::fromInt(k % 3) + cents(25 + k % 50), log, s)(*rooms)) return;
        rooms->grdOrderItems.setRow(2);
        if (!waiting) {
            waiting = true;
            s.host().whileWaiting([&] {
                waiting = false;
                printed = true;
                click(ui::forms().get<folio::frmFrontDeskMsg>().Command1, log);
            });
        }
        log.put("trying", "checkout " + g.number);
        if (!click(rooms->cmdPost, log)) return;
        std::vector<std::string> told = s.newPrompts();
        if (told.empty() && printed) {
            log.put("checked-out", g.number);
            return;
        }
        if (told == std::vector<std::string>{kRefusal}) {
            log.put("refused", g.number);
            continue;
        }
        log.fault("the check-out of folio " + g.number + " told " + joined(told));
        return;
    }
    log.fault("the check-out of folio " + g.number + " was refused 50 times");
}

// A round of a role on the k-th guest of its set.
void weekRound(const std::string& role, const Guest& g, int k, Session& s, Log& log) {
    if (role == "week-deposit") {
        // Before the charges, some beyond the bill the stay will come to.
        storeOnFolio(s, g, k, log, "cash", cashOf(Money::fromInt(30 + 70 * (k % 4)) + cents(k % 100), log, s));
    } else if (role == "week-nights") {
        storeOnFolio(s, g, k, log, "night", nightOf(Money::fromInt(60 + k % 30) + cents(k % 100), log));
    } else if (role == "week-cash") {
        storeOnFolio(s, g, k, log, "cash", cashOf(Money::fromInt(3 + k % 20) + cents(k % 100), log, s));
    } else if (role == "week-coupon") {
        storeOnFolio(s, g, k, log, "coupon", couponOf(k, k % 2 == 0, k % 3 == 0, log, s), k % 3 == 0);
    } else if (role == "week-checkout") {
        checkOutGuest(s, g, k, log);
    } else {
        log.fault("no such role: " + role);
    }
}

// ---- The case ----

// What the stations said over the week, gathered from their logs.
struct Ledger {
    int runs = 0, kills = 0, actions = 0, checkOuts = 0, alreadyOut = 0, refusedSaves = 0, couponsRefused = 0;
    std::map<std::string, Money> coupons;    // by folio: the coupons taken
    std::map<std::string, Money> cutShort;   // by folio: a coupon whose store a kill cut short
    std::set<std::string> printoutCutShort;  // folios whose check-out a kill cut short
};

Money amountAfter(const std::string& entry) {
    auto space = entry.rfind(' ');
    return Money::parse(entry.substr(space + 1)).value_or(Money{});
}
std::string folioOf(const std::string& entry) {
    std::istringstream in(entry);
    std::string word;
    in >> word;
    if (word == "coupon" || word == "cash" || word == "night" || word == "checkout") in >> word;
    return word;
}

// The roles of a phase of a day, each with its set of guests and its rounds.
struct Crew {
    std::string role, set;
    int rounds = 0;
};

class Week {
public:
    Week(Case& c, int rooms, int days, int killEveryMs, bool payDuringCheckOuts)
        : c_(c),
          rooms_(rooms),
          days_(days),
          killEveryMs_(killEveryMs),
          payDuringCheckOuts_(payDuringCheckOuts),
          wait_(killEveryMs / 2, killEveryMs * 3 / 2) {}

    void run() {
        for (int d = 0; d < days_; ++d) {
            Day day = layDay(d);
            writeDay(c_.root(), day);
            phase(d, "a", {{"week-deposit", "arrived", count(day, "arrived")}});
            phase(d, "b",
                  {{"week-nights", "staying", count(day, "staying")},
                   {"week-coupon", "all", 2 * count(day, "all")},
                   {"week-cash", "all", count(day, "all")}});
            std::vector<Crew> leaving{{"week-checkout", "leaving", count(day, "leaving")}};
            if (payDuringCheckOuts_) {
                leaving.push_back({"week-coupon", "leaving", count(day, "leaving")});
                leaving.push_back({"week-cash", "leaving", count(day, "leaving")});
            }
            phase(d, "c", leaving);
            for (const Guest& g : day.of("leaving")) {
                if (guestStillIn(g))
                    c_.report.faults.push_back("folio " + g.number + " was not checked out on day " +
                                               std::to_string(d));
                leftOn_[g.number] = d;
            }
        }
    }

    const Ledger& ledger() const { return ledger_; }
    const std::map<std::string, int>& leftOn() const { return leftOn_; }

private:
    static int count(const Day& day, const std::string& set) { return static_cast<int>(day.of(set).size()); }

    // The day's guests: those staying on, and a guest arriving in each vacant room, for one to three
    // nights; on the last day every guest leaves and nobody comes.
    Day layDay(int d) {
        Day day{d, {}};
        for (int r = 0; r < rooms_; ++r) {
            std::string room = std::to_string(401 + r);
            auto at = stays_.find(room);
            if (at == stays_.end() && d < days_ - 1) {
                std::string number = std::to_string(1000 + serial_++);
                int leaves = std::min(d + 1 + static_cast<int>(random_() % 3), days_ - 1);
                at = stays_.emplace(room, std::pair{Guest{room, number, true, false}, leaves}).first;
                c_.run(reservations::kReservationStore,
                       "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1) VALUES ('Guest " + number + "', '555-" +
                           number + "', '" + room + "')");
                c_.run(folio::kOrderBook,
                       "INSERT INTO tblZu_Order (Inv, Method, Room) VALUES ('" + number + "', 'Zu', '" + room + "')");
                c_.run(shell::kOpenFolioStore,
                       "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('" + room + "', '" + number + "')");
            } else if (at == stays_.end()) {
                continue;
            } else {
                at->second.first.arrived = false;
            }
            Guest g = at->second.first;
            g.leaves = at->second.second == d;
            day.guests.push_back(g);
            if (g.leaves) stays_.erase(at);
        }
        return day;
    }

    struct Member {
        Crew crew;
        std::string name;
        int done = 0, incarnation = 0;
    };

    void start(Member& m, const std::string& tag) {
        m.name = tag + "-" + m.crew.role.substr(5) + "-" + m.crew.set + "-" + std::to_string(m.incarnation);
        c_.start(m.crew.role, m.name, m.crew.rounds - m.done, std::to_string(m.done) + ":" + m.crew.set);
        ++ledger_.runs;
    }

    // The phase's stations at work together, one of them killed about every so often and started
    // again at the round after the last it finished, until each has done its rounds.
    void phase(int d, const std::string& p, const std::vector<Crew>& crews) {
        c_.forget();
        std::string tag = "d" + std::to_string(d) + p;
        std::vector<Member> members;
        for (const Crew& crew : crews)
            if (crew.rounds > 0) members.push_back(Member{crew, "", 0, 0});
        if (members.empty()) return;
        for (Member& m : members) start(m, tag);
        c_.release();
        std::set<std::string> killed;
        auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
        while (std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait_(random_)));
            if (!paced_) c_.paceKills(wait_, killEveryMs_, tag + "-");
            paced_ = true;
            std::vector<Member*> working;
            for (Member& m : members)
                if (c_.running(m.name)) working.push_back(&m);
            if (working.empty()) break;
            Member& m = *working[random_() % working.size()];
            c_.kill(m.name);
            // A station may end by itself as the kill is sent: then it was not killed.
            if (!killedByUs(m.name)) continue;
            killed.insert(m.name);
            ++ledger_.kills;
            m.done += static_cast<int>(c_.logOf(m.name).values("done").size());
            ++m.incarnation;
            if (m.done < m.crew.rounds) start(m, tag);
        }
        c_.await();
        for (const Started& st : c_.started()) gather(st, killed.count(st.name) > 0);
    }

    bool killedByUs(const std::string& name) {
        for (const Started& st : c_.started())
            if (st.name == name) return WIFSIGNALED(st.status) && WTERMSIG(st.status) == SIGKILL;
        return false;
    }

    void gather(const Started& st, bool killed) {
        StationLog log = c_.ended(st, killed);
        ledger_.actions += static_cast<int>(log.values("trying").size());
        ledger_.checkOuts += static_cast<int>(log.values("checked-out").size());
        ledger_.alreadyOut += static_cast<int>(log.values("already-out").size());
        ledger_.refusedSaves += static_cast<int>(log.values("refused").size());
        ledger_.couponsRefused += static_cast<int>(log.values("coupon-refused").size());
        for (const std::string& e : log.values("coupon")) ledger_.coupons[folioOf(e)] += amountAfter(e);
        if (!killed || log.entries.empty() || log.entries.back().first != "trying") return;
        const std::string& last = log.entries.back().second;
        if (last.rfind("coupon ", 0) == 0) ledger_.cutShort[folioOf(last)] += amountAfter(last);
        if (last.rfind("checkout ", 0) == 0) ledger_.printoutCutShort.insert(folioOf(last));
    }

    Case& c_;
    int rooms_, days_, killEveryMs_, serial_ = 0;
    bool payDuringCheckOuts_, paced_ = false;
    std::mt19937 random_{20260105};
    std::uniform_int_distribution<int> wait_;
    std::map<std::string, std::pair<Guest, int>> stays_;  // by room: its guest and the day it leaves
    std::map<std::string, int> leftOn_;                   // by folio: the day its guest left
    Ledger ledger_;
};

// A folio as the order book holds its header.
struct Header {
    int rows = 0, day = -1;  // the day of the week it is dated
    Money total, receive, card, coupon;
    Money paid() const { return receive + card + coupon; }
};

std::map<std::string, Header> headersOf(Case& c, int days) {
    std::map<std::string, Header> out;
    auto book = db::Database::open(os::programPath(folio::kOrderBook));
    auto rows = book ? book->openRecordset("SELECT * FROM tblZu_Order") : db::Result<db::Recordset>(book.error());
    if (!rows) {
        c.report.faults.push_back("the folios could not be read");
        return out;
    }
    auto field = [&](const char* name) {
        auto v = rows->field(name);
        return v ? *v : core::Value{};
    };
    for (db::Status st = rows->MoveFirst(); st && !rows->eof(); st = rows->MoveNext()) {
        Header& h = out[field("Inv").toText()];
        ++h.rows;
        h.total = moneyOf(field("Total"));
        h.receive = moneyOf(field("Receive"));
        h.card = moneyOf(field("szCard_amt"));
        h.coupon = moneyOf(field("szCoupon_amt"));
    }
    for (int d = 0; d < days; ++d) {
        std::string day = db::dateLiteral(dateOfDay(d));
        auto dated = book->openRecordset("SELECT Inv FROM tblZu_Order WHERE Date Between " + day + " And " + day);
        if (!dated) continue;
        for (db::Status st = dated->MoveFirst(); st && !dated->eof(); st = dated->MoveNext())
            if (auto inv = dated->field("Inv")) out[inv->toText()].day = d;
    }
    return out;
}

// Every folio of the week once, its guest gone once, paid to its total and dated the day it left;
// no coupon above its folio, and the coupons stored those taken.
void checkFolios(Case& c, const std::map<std::string, Header>& headers, const std::map<std::string, int>& leftOn,
                 const Ledger& ledger) {
    for (const auto& [number, day] : leftOn) {
        auto at = headers.find(number);
        if (at == headers.end() || at->second.rows != 1) {
            c.report.faults.push_back("folio " + number + " is stored " +
                                      std::to_string(at == headers.end() ? 0 : at->second.rows) + " times");
            continue;
        }
        const Header& h = at->second;
        std::string what = "folio " + number + " (total " + money(h.total) + ")";
        if (h.paid() != h.total)
            c.report.faults.push_back(what + ": received " + money(h.paid()) + " (cash " + money(h.receive) +
                                      ", coupon " + money(h.coupon) + ")");
        if (h.coupon > h.total) c.report.faults.push_back(what + ": a coupon of " + money(h.coupon));
        if (h.day != day)
            c.report.faults.push_back(what + " is dated day " + std::to_string(h.day + 1) + ", its guest left on day " +
                                      std::to_string(day + 1));
        auto taken = ledger.coupons.find(number);
        auto cut = ledger.cutShort.find(number);
        Money low = taken == ledger.coupons.end() ? Money{} : taken->second;
        Money high = low + (cut == ledger.cutShort.end() ? Money{} : cut->second);
        if (h.coupon < low || h.coupon > high)
            c.report.faults.push_back(what + ": coupon " + money(h.coupon) + ", the stations took " + money(low));
        long out = c.count(reservations::kCheckedOutStore, "tblReserv", "szInv_nu = '" + number + "'");
        if (out != 1) c.report.faults.push_back(what + ": its stay checked out " + std::to_string(out) + " times");
    }
    long staying = c.count(reservations::kReservationStore, "tblReserv", "sLast_na Like 'Guest %'");
    long open = c.count(shell::kOpenFolioStore, "tbTable", "sz_Chk <> '" + std::string(kFolio) + "'");
    if (staying != 0 || open != 0)
        c.report.faults.push_back(std::to_string(staying) + " stays and " + std::to_string(open) +
                                  " open folios left after the last day");
}

// Each day as the sales report sums it (the folios dated that day): received (cash, card and
// coupon) equal to the totals of the folios whose guests left that day.
int checkDays(Case& c, int days, const std::map<std::string, Header>& headers,
              const std::map<std::string, int>& leftOn) {
    int mismatches = 0;
    auto book = db::Database::open(os::programPath(folio::kOrderBook));
    for (int d = 0; d < days && book; ++d) {
        std::string day = db::dateLiteral(dateOfDay(d));
        auto sums = book->openRecordset(
            "SELECT Sum(Total) AS T, Sum(Receive) AS R, Sum(szCard_amt) AS C, Sum(szCoupon_amt) AS K "
            "FROM tblZu_Order WHERE Date Between " +
            day + " And " + day + ";");
        if (!sums) {
            c.report.faults.push_back("day " + std::to_string(d) + ": " + sums.error().message());
            continue;
        }
        auto sum = [&](const char* name) {
            auto v = sums->eof() ? db::Result<core::Value>(core::Value{}) : sums->field(name);
            return v ? moneyOf(*v) : Money{};
        };
        Money received = sum("R") + sum("C") + sum("K"), left;
        int folios = 0;
        for (const auto& [number, on] : leftOn)
            if (on == d) {
                left += headers.count(number) ? headers.at(number).total : Money{};
                ++folios;
            }
        c.report.facts.push_back("day " + std::to_string(d + 1) + ": " + std::to_string(folios) +
                                 " folios out, totalling " + money(left) + "; the sales report: total " +
                                 money(sum("T")) + ", received " + money(received) + " (cash " + money(sum("R")) +
                                 ", coupon " + money(sum("K")) + ")");
        if (received != left || sum("T") != left) {
            ++mismatches;
            c.report.faults.push_back("day " + std::to_string(d + 1) + ": received " + money(received) +
                                      " for folios of " + money(left));
        }
    }
    return mismatches;
}

// What a check-out printout in the spool says of its folio.
struct Printout {
    std::string number;
    std::map<std::string, Money> lines;  // "Total", "Received", "Change", "Folio Balance"
};

std::optional<Printout> readPrintout(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> text;
    bool checkOut = false;
    for (std::string line; std::getline(in, line);) {
        checkOut = checkOut || line.find("Ck Out:") != std::string::npos;
        text.push_back(line);
    }
    if (!checkOut) return std::nullopt;
    Printout p;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::istringstream words(text[i]);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        // The folio's number ends the first line of values under the stay's headings.
        for (std::size_t j = i + 1; text[i].find("Folio#:") != std::string::npos && j < text.size(); ++j) {
            std::istringstream next(text[j]);
            for (std::string word; next >> word;) p.number = word;
            if (!p.number.empty()) break;
        }
        std::string label = w.size() == 3 && w[0] == "Folio" ? "Folio Balance" : w[0];
        if ((w.size() == 2 || label == "Folio Balance") &&
            (label == "Total" || label == "Received" || label == "Change" || label == "Folio Balance")) {
            std::string amount = w.back();
            amount.erase(std::remove(amount.begin(), amount.end(), ','), amount.end());
            p.lines[label] = Money::parse(amount).value_or(Money::fromInt(-999999));
        }
    }
    return p;
}

// Every check-out printout in the spool agrees with its stored folio: its total, what it received
// less the change, and its balance; one printout a folio, but where a kill cut the check-out short.
int checkPrintouts(Case& c, const std::map<std::string, Header>& headers, const std::map<std::string, int>& leftOn,
                   const Ledger& ledger) {
    std::map<std::string, int> printed;
    int mismatches = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(os::spoolFolder(), ec)) {
        if (e.path().extension() != ".txt") continue;
        std::optional<Printout> p = readPrintout(e.path());
        if (!p) continue;
        ++printed[p->number];
        auto at = headers.find(p->number);
        if (at == headers.end()) {
            c.report.faults.push_back("a check-out printout of no folio: " + e.path().filename().string());
            continue;
        }
        const Header& h = at->second;
        Money received = p->lines["Received"], change = p->lines["Change"];
        if (p->lines["Total"] != h.total || received - change != h.paid() ||
            p->lines["Folio Balance"] != h.total - h.paid()) {
            ++mismatches;
            c.report.faults.push_back("the printout of folio " + p->number + " says total " + money(p->lines["Total"]) +
                                      ", received " + money(received) + ", change " + money(change) + ", balance " +
                                      money(p->lines["Folio Balance"]) + "; the folio holds total " + money(h.total) +
                                      ", received " + money(h.paid()));
        }
    }
    for (const auto& [number, day] : leftOn) {
        int n = printed.count(number) ? printed[number] : 0;
        if (n > 1 || (n == 0 && !ledger.printoutCutShort.count(number)))
            c.report.faults.push_back("folio " + number + " has " + std::to_string(n) + " check-out printouts");
    }
    return mismatches;
}

}  // namespace

// The argument is "<first round>:<set of guests>"; the station's clock stands at the day's
// morning, so that what it stores is dated that day.
void runWeekStation(const std::string& role, const fs::path& root, const std::string& name, int rounds,
                    const std::string& argument, Session& s, Log& log) {
    Day day = readDay(root);
    core::clock::fix(core::DateTime{dateOfDay(day.index), core::Time{10, 0, 0}});
    auto colon = argument.find(':');
    int first = std::stoi(argument.substr(0, colon));
    std::vector<Guest> guests = day.of(argument.substr(colon + 1));
    if (guests.empty()) return;
    for (int k = first; k < first + rounds; ++k) {
        weekRound(role, guests[static_cast<std::size_t>(k) % guests.size()], k, s, log);
        if (log.faults() != 0) return;
        log.put("done", std::to_string(k));
    }
}

Report weekWithKills(int rooms, int days, int killEveryMs, bool payDuringCheckOuts) {
    Case c("a week of " + std::to_string(days) + " days at a motel of " + std::to_string(rooms) +
           " rooms, every station killed about every " + std::to_string(killEveryMs) + " ms and started again" +
           (payDuringCheckOuts ? ", coupons and cash coming in during the check-outs" : ""));
    Week week(c, rooms, days, killEveryMs, payDuringCheckOuts);
    week.run();
    const Ledger& l = week.ledger();
    std::map<std::string, Header> headers = headersOf(c, days);
    checkFolios(c, headers, week.leftOn(), l);
    int dayMismatches = checkDays(c, days, headers, week.leftOn());
    int printMismatches = checkPrintouts(c, headers, week.leftOn(), l);
    c.report.facts.push_back(
        std::to_string(l.runs) + " station runs, " + std::to_string(l.kills) + " kills, " + std::to_string(l.actions) +
        " clerk actions; " + std::to_string(week.leftOn().size()) + " guests checked out, " +
        std::to_string(l.checkOuts) + " told to their station, " + std::to_string(l.alreadyOut) +
        " found out after a kill (" + std::to_string(l.printoutCutShort.size()) + " cut short); coupons refused " +
        std::to_string(l.couponsRefused) + ", saves refused as changed elsewhere " + std::to_string(l.refusedSaves));
    c.report.facts.push_back("mismatches: " + std::to_string(dayMismatches) + " days, " +
                             std::to_string(printMismatches) + " printouts");
    if (l.couponsRefused == 0) c.report.faults.push_back("no coupon beyond what was owed was ever keyed");
    return c.report;
}

}  // namespace pelk::test::stations
