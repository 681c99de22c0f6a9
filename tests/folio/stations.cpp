/*
 * Runs multi-station scenarios against shared stores and reduces each to a Report of facts and
 * faults. Each scenario builds a Case, seeds it with a folio, guests or table rows, starts named
 * stations with a kind, rounds and an optional argument, and then either runs them to the end or
 * releases them, kills and restarts some, and awaits them. After that it reads each started
 * station's log through ended() and sums the logged outcomes. It compares those sums with what the
 * stores hold, through checkFolio, count and folio, and with the card processor's own approval
 * files read by approvalsOf. The usual order of calls is lay, start, run or release and await,
 * ended for each station, and then the checks.
 */
#include "stations.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "folio/folio.h"
#include "folio/order_book.h"
#include "folio/stores.h"
#include "platform/core/money.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/os/paths.h"
#include "reservations/records.h"
#include "shell/stores.h"
#include "stations_internal.h"
#include "support/temp_root.h"

extern char** environ;

namespace pelk::test::stations {

namespace {

// ---- The case's side ----

// What the processor approved, from its own records: the sum charged, and the approvals that
// carried no token (charged onto no folio).
struct Approvals {
    // Total of the parsed amounts of the approved purchases found.
    Money sum;
    // count is the number of approved purchase files; withoutToken is how many of them have an
    // empty or missing Token line.
    int count = 0, withoutToken = 0;
    // One amount per counted approval, in directory order, so callers can split approvals by size.
    std::vector<Money> amounts;
};

// Returns an empty Approvals when the folder cannot be listed, because the error_code form of
// directory_iterator yields no entries instead of throwing.
Approvals approvalsOf(const fs::path& folder) {
    Approvals a;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        std::string name = e.path().filename().string();
        // Only names of at least 11 characters with a '-' at index 6 and a .txt extension are read
        // as processor records; other files in the folder are skipped.
        if (name.size() < 11 || name[6] != '-' || e.path().extension() != ".txt") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Returns the text after the first "label: " up to the next carriage return, or an empty
        // string if the label is absent; when no '\r' follows, npos minus at makes substr take the
        // rest of the file.
        auto line = [&](const std::string& label) {
            auto at = text.find(label + ": ");
            if (at == std::string::npos) return std::string();
            at += label.size() + 2;
            return text.substr(at, text.find('\r', at) - at);
        };
        // Only records marked Approved Yes for a Purchase count, so declines and other operations
        // add nothing to the sum.
        if (line("Approved") != "Yes" || line("Operation") != "Purchase") continue;
        ++a.count;
        // An Amount that does not parse counts as zero Money but still counts as an approval.
        a.amounts.push_back(Money::parse(line("Amount")).value_or(Money{}));
        a.sum += a.amounts.back();
        // An approval whose Token line is missing or empty is one the processor charged with no
        // pending record behind it.
        if (line("Token").empty()) ++a.withoutToken;
    }
    return a;
}

}  // namespace

// Prints the title with held or FAILED according to ok(), then every fact and then every fault,
// each on its own indented line.
std::string Report::text() const {
    std::ostringstream out;
    out << title << (ok() ? ": held" : ": FAILED") << "\n";
    for (const std::string& f : facts) out << "  " << f << "\n";
    for (const std::string& f : faults) out << "  FAULT " << f << "\n";
    return out.str();
}

// Replaces the stored station argument list as a whole; earlier arguments are not kept.
void setStationArguments(std::vector<std::string> arguments) { stationArguments() = std::move(arguments); }
// Gives the station kind names that start() takes; twoStations also builds its case title from
// them.
const char* nameOf(Work w) {
    switch (w) {
        case Work::Nights:
            return "nights";
        case Work::Cash:
            return "cash";
        case Work::Card:
            return "card";
    }
    // Reached only for a Work value outside the three cases; the empty name matches no station
    // kind.
    return "";
}

// Runs two stations of the given kinds for the same number of rounds on one folio, then checks
// that each round ended in exactly one logged outcome and that the folio matches what was posted,
// taken in cash and approved by card.
Report twoStations(Work first, Work second, int rounds) {
    Case c(std::string(nameOf(first)) + " against " + nameOf(second) + ", " + std::to_string(rounds) + " rounds each");
    // The folio starts with two lines, 5 and 2, that both stations work on.
    c.layFolio({Money::fromInt(5), Money::fromInt(2)});
    c.start(nameOf(first), "station-a", rounds);
    c.start(nameOf(second), "station-b", rounds);
    c.runStations();
    std::vector<Money> posted;
    Money taken, approved;
    int refused = 0, approvals = 0, declines = 0;
    // Sums each station's log: posted values one by one, taken and approved as sums, and refused,
    // approved and declined as counts.
    for (const Started& st : c.started()) {
        StationLog log = c.ended(st);
        for (Money p : valuesOf(log.values("posted"))) posted.push_back(p);
        taken += log.sum("taken");
        approved += log.sum("approved");
        refused += static_cast<int>(log.values("refused").size());
        approvals += static_cast<int>(log.values("approved").size());
        // A card amount whose text ends in "13" is expected to be declined and every other amount
        // approved, so a mismatch either way is a fault.
        for (const std::string& d : log.values("declined"))
            if (d.substr(d.size() - 2) != "13") c.report.faults.push_back("a card of " + d + " was declined");
        for (const std::string& a : log.values("approved"))
            if (a.substr(a.size() - 2) == "13") c.report.faults.push_back("a card of " + a + " was approved");
        declines += static_cast<int>(log.values("declined").size());
        // Each round must leave exactly one of the five outcomes; for 50 rounds, 20 posted, 10
        // taken, 15 approved, 3 declined and 2 refused add up to 50 and pass.
        int done =
            static_cast<int>(log.values("posted").size() + log.values("taken").size() + log.values("approved").size() +
                             log.values("declined").size() + log.values("refused").size());
        if (done != rounds)
            c.report.faults.push_back("station " + st.name + " finished " + std::to_string(done) + " of " +
                                      std::to_string(rounds) + " rounds");
    }
    // The folio must equal the laid lines plus every posted line, with taken as its cash and
    // approved as its card amount.
    c.checkFolio(posted, taken, approved);
    c.report.facts.push_back("refusals told (and nothing stored): " + std::to_string(refused));
    if (first == Work::Card || second == Work::Card)
        c.report.facts.push_back("card payments: " + std::to_string(approvals) + " approved, " +
                                 std::to_string(declines) + " declined");
    return c.report;
}

// One station saves the folio over and over while the other recalls it; the recalls must see at
// least two distinct folios, and the line count must stay at five.
Report recallDuringSaves(int recalls) {
    Case c(std::to_string(recalls) + " recalls during another station's saves");
    std::vector<Money> lines;
    for (int k = 1; k <= 5; ++k) lines.push_back(Money::fromInt(k));
    c.layFolio(lines);
    c.start("remover", "station-a", 0);
    // The recaller is given the line count as its argument; the remover runs with zero rounds.
    c.start("recaller", "station-b", recalls, std::to_string(lines.size()));
    c.runStations();
    int saves = 0, states = 0;
    for (const Started& st : c.started()) {
        StationLog log = c.ended(st);
        // Only the last logged value of saves and of states is kept, because the loop overwrites
        // it.
        for (const std::string& s : log.values("saves")) saves = std::stoi(s);
        for (const std::string& s : log.values("states")) states = std::stoi(s);
    }
    c.report.facts.push_back(std::to_string(saves) + " saves, each a line removed and one added; the recalls saw " +
                             std::to_string(states) + " different folios of " + std::to_string(lines.size()) +
                             " lines");
    // With fewer than two distinct states, no recall ever landed between two saves.
    if (states < 2) c.report.faults.push_back("no recall saw a save of the other station");
    // Each save removes a line and adds one, so any count other than five is a fault.
    if (auto f = c.folio(kFolio); f && f->lines.size() != lines.size())
        c.report.faults.push_back("the folio holds " + std::to_string(f->lines.size()) + " lines");
    return c.report;
}

// Saves to a folio race with check-outs of separate guests; every save and every check-out must be
// stored, and exactly the checked-out stays and open folios must move.
Report saveAgainstCheckOut(int rounds) {
    Case c(std::to_string(rounds) + " saves against " + std::to_string(rounds) + " check-outs");
    c.layFolio({Money::fromInt(5)});
    // One guest is laid per round, so each check-out round has its own stay and open folio.
    c.layGuests(rounds);
    c.start("busy-saver", "station-a", rounds);
    c.start("busy-checkout", "station-b", rounds);
    c.runStations();
    std::vector<Money> posted;
    std::size_t checkedOut = 0;
    for (const Started& st : c.started()) {
        StationLog log = c.ended(st);
        for (Money p : valuesOf(log.values("posted"))) posted.push_back(p);
        checkedOut += log.values("checked-out").size();
    }
    c.report.facts.push_back(std::to_string(posted.size()) + " saves and " + std::to_string(checkedOut) +
                             " check-outs stored, with a busy timeout of 2000 ms");
    // Both stations must finish all their rounds; a busy store must delay them, not lose work.
    if (posted.size() != static_cast<std::size_t>(rounds) || checkedOut != static_cast<std::size_t>(rounds))
        c.report.faults.push_back("not every save and check-out went through");
    // No cash or card is expected here, only the posted lines.
    c.checkFolio(posted, Money{}, Money{});
    long moved = c.count(reservations::kCheckedOutStore, "tblReserv");
    long staying = c.count(reservations::kReservationStore, "tblReserv");
    long open = c.count(shell::kOpenFolioStore, "tbTable");
    c.report.facts.push_back("checked-out stays " + std::to_string(moved) + ", stays left " + std::to_string(staying) +
                             ", open folios left " + std::to_string(open));
    // One stay and one open folio more than the guests remain after the check-outs; for 10 rounds
    // all checked out, 10 moved, 1 stay left and 1 open folio left pass.
    if (moved != static_cast<long>(checkedOut) || staying != 1 + rounds - static_cast<long>(checkedOut) ||
        open != 1 + rounds - static_cast<long>(checkedOut))
        c.report.faults.push_back("the check-outs did not move exactly their stays and open folios");
    return c.report;
}

// Three stations work normally while a card station that roams between room screens is killed
// about every killEveryMs and restarted; the processor's own records then decide what the folio's
// card amount must be.
Report fourStationsOneKilled(int rounds, int killEveryMs) {
    Case c("four stations, " + std::to_string(rounds) +
           " rounds each, one card station roaming between room screens killed about every " +
           std::to_string(killEveryMs) + " ms and started again");
    c.layFolio({Money::fromInt(5), Money::fromInt(2)});
    c.start("nights", "station-a", rounds);
    c.start("cash", "station-b", rounds);
    c.start("card", "station-c", rounds);
    // The huge round count keeps the roamer busy until a kill stops it.
    c.start("card-roamer", "roamer-0", 1000000);
    c.release();
    // Returns the number of kills; each restart takes the next name under the roamer- prefix.
    int kills = c.killAgainAndAgain("card-roamer", "roamer-", killEveryMs, static_cast<unsigned>(rounds), false);
    c.await();
    // The next start of any station settles what the last roamer left pending.
    (void)folio::settlePendingCardPayments();

    std::vector<Money> posted;
    Money taken, approved;
    int roamed = 0, declines = 0;
    for (const Started& st : c.started()) {
        bool roaming = st.name.rfind("roamer-", 0) == 0;
        // Roamer logs are read with the killed flag, since a kill can cut them off in the middle
        // of a round.
        StationLog log = c.ended(st, roaming);
        for (Money p : valuesOf(log.values("posted"))) posted.push_back(p);
        taken += log.sum("taken");
        if (roaming) roamed += static_cast<int>(log.values("approved").size());
        declines += static_cast<int>(log.values("declined").size());
    }
    // The processor's files count approvals whose logging a kill may have cut off, which the
    // stations' logs alone would miss.
    Approvals processor = approvalsOf(os::mapPath(kCardFolder));
    // The roaming station's amounts begin at 60, the card station's stay under 60.
    long byRoamer = std::count_if(processor.amounts.begin(), processor.amounts.end(),
                                  [](Money m) { return m >= Money::fromInt(60); });
    c.report.facts.push_back(std::to_string(kills) + " kills of the roaming card station; the processor approved " +
                             std::to_string(processor.count) + " card payments (" + money(processor.sum) + "), " +
                             std::to_string(byRoamer) + " of them the roaming station's, " + std::to_string(roamed) +
                             " told to its clerk before a kill; " + std::to_string(declines) + " declined");
    if (byRoamer == 0) c.report.faults.push_back("the roaming station never had a card approved");
    if (processor.withoutToken != 0)
        c.report.faults.push_back(std::to_string(processor.withoutToken) +
                                  " approvals were charged without a pending record on a folio");
    // The folio's card amount is checked against the processor's approved sum, not the logged one,
    // so a payment approved just before a kill must still reach the folio.
    c.checkFolio(posted, taken, processor.sum);
    return c.report;
}

// A coupon station, killed about every killEveryMs and restarted, works beside a nights station
// and a cash station; the folio's stored coupon must lie between the coupons logged as taken and
// that total plus the ones a kill cut short.
Report couponsWithKills(int rounds, int killEveryMs) {
    Case c("coupons on both screens beside nights and cash, " + std::to_string(rounds) +
           " rounds each, the coupon station killed about every " + std::to_string(killEveryMs) +
           " ms and started again");
    c.layFolio({Money::fromInt(5), Money::fromInt(2)});
    c.start("nights", "station-a", rounds);
    c.start("cash", "station-b", rounds);
    // The huge round count keeps the coupon station running until it is killed.
    c.start("coupon", "couponer-0", 1000000);
    c.release();
    // The final true is passed here and the roamer case passes false; its effect is set inside
    // killAgainAndAgain.
    int kills = c.killAgainAndAgain("coupon", "couponer-", killEveryMs, static_cast<unsigned>(rounds), true);
    c.await();

    std::vector<Money> posted;
    Money taken, coupons, cutShort;
    std::size_t beyondRefused = 0, withinRefused = 0, couponsTaken = 0, saveRefused = 0;
    for (const Started& st : c.started()) {
        bool killed = st.name.rfind("couponer-", 0) == 0;
        StationLog log = c.ended(st, killed);
        for (Money p : valuesOf(log.values("posted"))) posted.push_back(p);
        taken += log.sum("taken");
        coupons += log.sum("coupon");
        couponsTaken += log.values("coupon").size();
        beyondRefused += log.values("coupon-refused").size();
        withinRefused += log.values("coupon-refused-within").size();
        saveRefused += log.values("refused").size();
        // A coupon whose store the kill may have cut short: the last one tried without an outcome.
        if (killed && !log.entries.empty() && log.entries.back().first == "trying")
            cutShort += Money::parse(log.entries.back().second).value_or(Money{});
    }
    c.report.facts.push_back(std::to_string(kills) + " kills of the coupon station; coupons taken " +
                             std::to_string(couponsTaken) + " (" + money(coupons) + "), refused beyond what was owed " +
                             std::to_string(beyondRefused) + ", refused within what the screen showed owed " +
                             std::to_string(withinRefused) + ", saves refused as changed elsewhere " +
                             std::to_string(saveRefused));
    if (beyondRefused == 0) c.report.faults.push_back("no coupon beyond what was owed was ever keyed");
    // Coupons are checked apart from checkFolio, against the folio's coupon field below.
    c.checkFolio(posted, taken, Money{});
    if (auto f = c.folio(kFolio)) {
        Money stored = moneyOf(f->coupon);
        Money received = moneyOf(f->receive) + moneyOf(f->card) + stored;
        c.report.facts.push_back("coupon stored " + money(stored) + " (taken " + money(coupons) + ", at most " +
                                 money(cutShort) + " cut short by a kill); the sales report receives " +
                                 money(received) + " for it, " + money(taken + coupons) + " taken; total " +
                                 money(moneyOf(f->total)));
        // For 30 taken and one cut-short try of 4, a stored coupon from 30 through 34 holds; 29 or
        // 35 is a fault.
        if (stored < coupons || stored > coupons + cutShort)
            c.report.faults.push_back("the folio's coupon is not the sum of the coupons taken");
    }
    return c.report;
}

// Stops card payments at set points between the processor's answer and the folio's record, and
// checks that the next station start settles each payment exactly once and that a second start
// changes nothing.
Report killBetweenApprovalAndRecord(int kills) {
    Case c(std::to_string(kills) + " card payments stopped between the processor's answer and the folio's record");
    c.layFolio({Money::fromInt(80)});
    struct Kind {
        const char* name;
        char how;            // as payAndStop takes it
        std::int64_t cents;  // of the amount asked
        bool approved;
    };
    // Four stopping kinds, chosen in turn by k % 4; the '=' kind is not killed but is left waiting
    // while another start runs.
    const Kind kinds[] = {{"killed after its approval", '+', 5, true},
                          {"killed after its decline", '+', 13, false},
                          {"killed before asking", '-', 5, false},
                          {"still at work while another station starts", '=', 5, true}};
    Money card;
    int posted = 0, dropped = 0, alive = 0;
    for (int k = 0; k < kills; ++k) {
        const Kind& kind = kinds[k % 4];
        // For k = 5 this picks the second kind and asks 25.13, which the processor is expected to
        // decline.
        Money amount = Money::fromInt(20 + k) + cents(kind.cents);
        std::string what = "payment " + std::to_string(k) + " (" + money(amount) + ", " + kind.name + ")";
        std::string name = "payer-" + std::to_string(k);
        // Counts rows in the pending card table of the order book.
        auto pendingNow = [&] { return c.count(folio::kOrderBook, std::string(folio::kPendingCardTable)); };
        // What the next start of a station runs; the clerk hears only of a payment it put on the folio.
        auto settle = [&](const char* when, bool tellsPosted) {
            // The first newPrompts call drains earlier prompts, so the second one returns only
            // what the settling told the clerk.
            c.session().newPrompts();
            folio::settleCardPaymentsLeftPending();
            std::vector<std::string> told = c.session().newPrompts();
            // An approved payment settled at the next start must tell the clerk exactly
            // kSettledOne; every other settling must tell nothing.
            if (tellsPosted ? told != std::vector<std::string>{kSettledOne} : !told.empty())
                c.report.faults.push_back(what + ", settled " + when + ": the clerk was told " +
                                          (told.empty() ? "nothing" : joined(told)));
        };
        // forget() comes before each start, and the round then reads started().front() as its
        // payer.
        c.forget();
        // The stopping character goes in front of the amount's plain text as the payer's argument.
        c.start("card-payer", name, 0, kind.how + amount.toPlainText());
        c.release();
        if (kind.how == '=') {
            // Another station starts while this one waits for the processor: the payment is left
            // to its own station.
            auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
            // Waits for the payer to log "begun", or until kStationDeadline passes.
            while (c.logOf(name).values("begun").empty() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            settle("while its station waits", false);
            if (long n = pendingNow(); n != 1)
                c.report.faults.push_back(what + ": " + std::to_string(n) +
                                          " payments pending while its station waits");
            // The resume file lets the waiting payer go on and post its own payment.
            std::ofstream{c.root() / (name + ".resume")} << "resume\n";
            ++alive;
        }
        c.await();
        // With no station started, the loop stops early and the checks below would have nothing to
        // read.
        if (c.started().empty()) break;
        const Started& st = c.started().front();
        // Only the killed kinds are read with the killed flag; the '=' payer ends normally.
        StationLog log = c.ended(st, kind.how != '=');
        std::vector<std::string> answer = log.values("answer");
        // The payer killed before asking must have no answer; the others must have the answer
        // their amount calls for.
        std::string expected = kind.how == '-' ? "" : kind.approved ? "approved" : "declined";
        if ((answer.empty() ? "" : answer[0]) != expected)
            c.report.faults.push_back(what + ": the processor answered " + (answer.empty() ? "nothing" : answer[0]));
        // A killed payment must leave exactly one pending row for the next start to settle.
        if (kind.how != '=') {
            if (long n = pendingNow(); n != 1)
                c.report.faults.push_back(what + ": " + std::to_string(n) + " payments pending after the kill");
            settle("at the next start", kind.approved);
        }
        // A second start finds nothing left to do.
        settle("again", false);
        // Only approved payments add to the expected card amount; a declined payment or one never
        // asked is dropped from pending.
        if (kind.approved) {
            card += amount;
            ++posted;
        } else {
            ++dropped;
        }
        auto f = c.folio(kFolio);
        // After each round the folio's card amount must equal the running sum of approved amounts,
        // so a payment posted twice or lost shows at once.
        if (f && moneyOf(f->card) != card)
            c.report.faults.push_back(what + ": the folio's card amount is " + money(moneyOf(f->card)) + ", not " +
                                      money(card));
        // Settling leaves no pending row behind, whatever the kind.
        if (long n = pendingNow(); n != 0)
            c.report.faults.push_back(what + ": " + std::to_string(n) + " payments still pending");
    }
    c.report.facts.push_back(std::to_string(posted) + " approved payments on the folio once each (card " + money(card) +
                             "), " + std::to_string(alive) + " of them by their own station while another started; " +
                             std::to_string(dropped) +
                             " declined or never asked dropped; a second start changed nothing");
    // The folio keeps its laid line, with no cash and the approved sum as its card amount.
    c.checkFolio({}, Money{}, card);
    return c.report;
}

// Two stations book the same room for the same nights, pair by pair; exactly one booking must be
// stored, the other clerk told, and one stay left in the room.
Report twoStationsBookOneRoom(int pairs, bool secondOnList) {
    Case c("two stations booking one room for the same nights" +
           std::string(secondOnList ? ", the second on the reservation list, " : ", ") + std::to_string(pairs) +
           " pairs");
    // Each booker gets the other's name as its argument.
    c.start("booker", "booker-a", pairs, "booker-b");
    c.start(secondOnList ? "list-booker" : "booker", "booker-b", pairs, "booker-a");
    c.runStations();
    // Index 0 holds booker-a's log and index 1 booker-b's, in start order.
    std::vector<std::set<int>> stored(2), told(2);
    for (std::size_t n = 0; n < c.started().size(); ++n) {
        StationLog log = c.ended(c.started()[n]);
        for (const std::string& k : log.values("stored")) stored[n].insert(std::stoi(k));
        for (const std::string& k : log.values("told")) told[n].insert(std::stoi(k));
    }
    int both = 0, neither = 0, bothTold = 0;
    std::size_t fromA = stored[0].size(), fromB = stored.size() > 1 ? stored[1].size() : 0;
    // The per-pair check runs only when both stations started, since stored[1] comes from the
    // second log.
    for (int k = 0; k < pairs && c.started().size() == 2; ++k) {
        int kept = static_cast<int>(stored[0].count(k) + stored[1].count(k));
        int refused = static_cast<int>(told[0].count(k) + told[1].count(k));
        long rows = c.count(reservations::kReservationStore, "tblReserv",
                            "szRoom1 = '" + std::to_string(kBookedRoomBase + k) + "'");
        if (kept == 2) ++both;
        if (kept == 0) ++neither;
        if (refused == 2) ++bothTold;
        // Any pair with both or neither stored, a count of told other than one, or a row count
        // other than one is a fault.
        if (kept != 1 || refused != 1 || rows != 1)
            c.report.faults.push_back("pair " + std::to_string(k) + ": " + std::to_string(kept) + " stored, " +
                                      std::to_string(refused) + " told, " + std::to_string(rows) +
                                      " stays in the room");
    }
    std::size_t toldAll = told[0].size() + (told.size() > 1 ? told[1].size() : 0);
    c.report.facts.push_back(std::to_string(pairs) + " pairs: booker-a's booking stored " + std::to_string(fromA) +
                             " times, booker-b's " + std::to_string(fromB) +
                             " times; a clerk told the room was "
                             "booked elsewhere " +
                             std::to_string(toldAll) + " times");
    c.report.facts.push_back("pairs with both stored: " + std::to_string(both) + ", with neither: " +
                             std::to_string(neither) + ", with both told: " + std::to_string(bothTold));
    return c.report;
}

// Two stations act on the same changeover room: one saves the departing guest's folio, the other
// moves an arriving stay into the room; one of them must win each pair and the other be told.
Report twoStationsOnAChangeoverRoom(int pairs) {
    Case c("two stations on a changeover room, " + std::to_string(pairs) + " pairs");
    // The rooms of the pairs hold nothing but what the two stations store.
    c.run(shell::kOpenFolioStore, "DELETE FROM tbTable");
    // Each pair gets a departing stay in its changeover room up to 1/10 and an arriving stay
    // elsewhere from 1/10, tied together by the shared first name.
    for (int k = 0; k < pairs; ++k) {
        std::string pair = "'Pair " + std::to_string(k) + "'";
        // The # delimiters are the store's SQL date literals.
        c.run(reservations::kReservationStore,
              "INSERT INTO tblReserv (sLast_na, sFirst_nm, szRoom1, szDate_in, szDate_Out, szID_type, szID_nu) "
              "VALUES ('Dep" +
                  std::to_string(k) + "', " + pair + ", '" + std::to_string(kChangeoverRoomBase + k) +
                  "', #1/5/2027#, #1/10/2027#, 'Passport', 'D" + std::to_string(k) + "')");
        // The arriving stay starts on the day the departing one ends, in the moved-from room.
        c.run(reservations::kReservationStore,
              "INSERT INTO tblReserv (sLast_na, sFirst_nm, szRoom1, szDate_in, szDate_Out) VALUES ('Mov" +
                  std::to_string(k) + "', " + pair + ", '" + std::to_string(kMovedFromRoomBase + k) +
                  "', #1/10/2027#, #1/12/2027#)");
    }
    c.start("departing", "departing-a", pairs, "mover-b");
    c.start("mover", "mover-b", pairs, "departing-a");
    c.runStations();
    std::vector<std::set<int>> stored(2), told(2);
    for (std::size_t n = 0; n < c.started().size(); ++n) {
        StationLog log = c.ended(c.started()[n]);
        for (const std::string& k : log.values("stored")) stored[n].insert(std::stoi(k));
        for (const std::string& k : log.values("told")) told[n].insert(std::stoi(k));
    }
    int departed = 0;
    for (int k = 0; k < pairs && c.started().size() == 2; ++k) {
        std::string room = std::to_string(kChangeoverRoomBase + k);
        int kept = static_cast<int>(stored[0].count(k) + stored[1].count(k));
        int refused = static_cast<int>(told[0].count(k) + told[1].count(k));
        // Counts open folios, order headers and moved arriving stays in this pair's changeover
        // room.
        long rows = c.count(shell::kOpenFolioStore, "tbTable", "sz_Table = '" + room + "'");
        long headers = c.count(folio::kOrderBook, "tblZu_Order", "Room = '" + room + "'");
        long moved = c.count(reservations::kReservationStore, "tblReserv",
                             "sLast_na = 'Mov" + std::to_string(k) + "' AND szRoom1 = '" + room + "'");
        if (stored[0].count(k)) ++departed;
        // Exactly one open folio and one order header must be in the room, and the arriving stay
        // must be there only if the mover's save was stored.
        if (kept != 1 || refused != 1 || rows != 1 || headers != 1 || moved != static_cast<long>(stored[1].count(k)))
            c.report.faults.push_back("pair " + std::to_string(k) + ": " + std::to_string(kept) + " stored, " +
                                      std::to_string(refused) + " told, " + std::to_string(rows) + " open folios and " +
                                      std::to_string(headers) + " folios in the room, " + std::to_string(moved) +
                                      " arriving stays moved there");
    }
    // One night stored a pair: the refused save's night joined no folio.
    long lines = c.count(folio::kOrderBook, "tblDetail", "szOrder LIKE 'Room Charge*'");
    // The * is the store's LIKE wildcard; one room charge per pair is expected, since the refused
    // save adds none.
    if (lines != pairs)
        c.report.faults.push_back(std::to_string(lines) + " nights stored for " + std::to_string(pairs) + " pairs");
    c.report.facts.push_back(std::to_string(pairs) + " pairs: the departing guest's folio stored first " +
                             std::to_string(departed) + " times, the arriving guest's move " +
                             std::to_string(pairs - departed) + " times; the other clerk told each time");
    return c.report;
}

// One station keeps a refusal box open on held rooms while the other books free rooms; the
// bookings must not wait on the refused one's lock, and every room must hold one stay.
Report refusalHeldWhileOtherBooks(int rounds) {
    Case c("the refusal box held while the other station books, " + std::to_string(rounds) + " rounds");
    // Each round's held room already has a reserved stay, so booking it must be refused.
    for (int k = 0; k < rounds; ++k)
        c.run(reservations::kReservationStore,
              "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1, szDate_in, szDate_Out, szAction) VALUES ('Held', "
              "'555-2000', '" +
                  std::to_string(kHeldRoomBase + k) + "', '" + kBookedArrival + "', '" + kBookedDeparture +
                  "', 'Reserved')");
    c.start("box-holder", "holder-a", rounds);
    c.start("held-booker", "booker-b", rounds);
    c.runStations();
    std::vector<StationLog> logs;
    for (const Started& st : c.started()) logs.push_back(c.ended(st));
    // Without both logs the report is returned with only what ended() put in it.
    if (logs.size() != 2) return c.report;
    long slowest = 0;
    // Each stored value holds the round, a space and its time in ms; the largest time is kept.
    for (const std::string& stored : logs[1].values("stored"))
        slowest = std::max(slowest, std::stol(stored.substr(stored.find(' ') + 1)));
    // A booking that waits 3/4 of the busy timeout or more counts as blocked; with a 2000 ms
    // timeout, 1500 ms fails and 1499 passes.
    if (slowest * 4 >= kHeldBusyTimeoutMs * 3)
        c.report.faults.push_back("a booking waited " + std::to_string(slowest) + " ms for the refused one's lock");
    // The refused booking must add nothing to the held room, and the booking made meanwhile must
    // be the free room's only stay.
    for (int k = 0; k < rounds; ++k) {
        std::string held = std::to_string(kHeldRoomBase + k), free = std::to_string(kFreeRoomBase + k);
        long heldRows = c.count(reservations::kReservationStore, "tblReserv", "szRoom1 = '" + held + "'");
        long freeRows = c.count(reservations::kReservationStore, "tblReserv", "szRoom1 = '" + free + "'");
        if (heldRows != 1 || freeRows != 1)
            c.report.faults.push_back("round " + std::to_string(k) + ": " + std::to_string(heldRows) +
                                      " stays in the refused room " + held + ", " + std::to_string(freeRows) +
                                      " in the room booked meanwhile " + free);
    }
    c.report.facts.push_back(std::to_string(logs[0].values("told").size()) + " refusals held up while " +
                             std::to_string(logs[1].values("stored").size()) +
                             " bookings of other rooms were stored, the slowest in " + std::to_string(slowest) + " ms");
    return c.report;
}

// ---- A check-out settles its folio's card payments ----

Report cardsAgainstCheckOuts(int guests) {
    // A card station pays for guests while a check-out station checks them out; each folio's card
    // amount must match the processor's approvals, every guest must be checked out and closed, and
    // nothing may stay pending.
    Case c("a card station and a check-out station on the same " + std::to_string(guests) + " guests");
    c.layGuests(guests);
    c.start("guest-payer", "payer", guests);
    c.start("guest-checkout", "checkout", guests);
    c.runStations();
    // Maps each checked-out room to the received amount its printout showed.
    std::map<std::string, Money> printed;
    std::set<std::string> late;
    int approved = 0, refused = 0, waited = 0;
    for (const Started& st : c.started()) {
        StationLog log = c.ended(st);
        approved += static_cast<int>(log.values("approved").size());
        refused += static_cast<int>(log.values("refused").size());
        waited += static_cast<int>(log.values("waited").size());
        // Late values begin with the room; only the room is kept.
        for (const std::string& l : log.values("late")) late.insert(l.substr(0, l.find(' ')));
        for (const std::string& out : log.values("checked-out")) {
            std::string room = out.substr(0, out.find(' '));
            // A room printed twice is a fault; the later amount overwrites the earlier one.
            if (printed.count(room)) c.report.faults.push_back("room " + room + " was checked out twice");
            printed[room] = Money::parse(out.substr(out.find(' ') + 1)).value_or(Money{});
        }
    }
    // Each approval is known by its amount: 10 + k for the guest of room 301 + k.
    Approvals processor = approvalsOf(os::mapPath(kCardFolder));
    std::map<std::string, Money> approvedFor;
    // units() divided by 10000 gives the whole amount, so 12.40 lands on room 303, the guest of
    // 301 + 2.
    for (Money m : processor.amounts) approvedFor[std::to_string(291 + static_cast<int>(m.units() / 10000))] += m;
    int beforePrintout = 0;
    for (int k = 0; k < guests; ++k) {
        std::string room = std::to_string(301 + k);
        // Guest k's folio is known as 100 + k; a folio that cannot be read is skipped.
        auto f = c.folio(std::to_string(100 + k));
        if (!f) continue;
        Money card = moneyOf(f->card), charged = approvedFor[room];
        if (card != charged)
            c.report.faults.push_back("room " + room + ": the processor approved " + money(charged) +
                                      ", the folio holds " + money(card));
        if (!printed.count(room)) {
            c.report.faults.push_back("the guest of room " + room + " was not checked out");
            continue;
        }
        if (f->open) c.report.faults.push_back("the folio of room " + room + " is still open after its check-out");
        // A printout equal to the folio counts as before the printout only when something was
        // charged; a mismatch is a fault unless the room was told late.
        if (printed[room] == card)
            beforePrintout += charged != Money{};
        else if (!late.count(room))
            c.report.faults.push_back("room " + room + ": the printout showed " + money(printed[room]) +
                                      " received, the folio holds " + money(card) + ", and no clerk was told");
    }
    if (processor.withoutToken != 0)
        c.report.faults.push_back(std::to_string(processor.withoutToken) +
                                  " approvals charged without a pending record");
    if (long n = c.count(folio::kOrderBook, std::string(folio::kPendingCardTable)); n != 0)
        c.report.faults.push_back(std::to_string(n) + " card payments are left pending");
    // Counts folios and open folios whose room is null or empty.
    long roomless = c.count(folio::kOrderBook, std::string(folio::kHeaderTable), "Room IS NULL OR Room = ''") +
                    c.count(shell::kOpenFolioStore, "tbTable", "sz_Table IS NULL OR sz_Table = ''");
    if (roomless != 0) c.report.faults.push_back(std::to_string(roomless) + " folios or open folios without a room");
    c.report.facts.push_back(
        std::to_string(printed.size()) + " check-outs; " + std::to_string(approved) + " cards approved, " +
        std::to_string(beforePrintout) + " of them on their folio's printout; " + std::to_string(refused) +
        " refused as checked out; " + std::to_string(late.size()) + " approved after the check-out and told; " +
        std::to_string(waited) + " check-outs told a card payment was not settled");
    // The check-out settles the folio's payments first, so none is approved after its printout.
    if (!late.empty())
        c.report.faults.push_back(std::to_string(late.size()) + " approvals came after their folio's check-out");
    // Every processor approval must be seen by the card station, either as approved or as late.
    if (approved + static_cast<int>(late.size()) != processor.count)
        c.report.faults.push_back("the card station saw " + std::to_string(approved + late.size()) +
                                  " approvals, the processor " + std::to_string(processor.count));
    return c.report;
}

// Starts another station while a card payment waits for the processor with its lock file unusable;
// the start must leave that payment pending, and a payment that cannot get its lock at all must be
// told and not sent.
Report startWhileTheCardLockIsUnusable(int payments) {
    Case c(std::to_string(payments) + " starts during another station's card payment, its lock file unusable");
    c.layFolio({Money::fromInt(80)});
    // The lock is a file named after the order book's path with -cards.lock appended.
    fs::path lock = os::mapPath(orderBookPath()).string() + "-cards.lock";
    std::error_code ec;
    Money card;
    int kept = 0;
    for (int k = 0; k < payments; ++k) {
        // The payment's station holds its lock; then the file is put out of use (a folder in its
        // place), and another station starts while the processor is asked.
        fs::remove_all(lock, ec);
        // forget() comes before each start, so started() covers this round's payer and starter.
        c.forget();
        std::string name = "payer-" + std::to_string(k);
        Money amount = Money::fromInt(20 + k) + cents(5);
        c.start("card-payer", name, 0, "=" + amount.toPlainText());
        c.release();
        auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
        while (c.logOf(name).values("begun").empty() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Once the payer holds the lock, the file is swapped for a folder so the starter cannot
        // use it.
        fs::remove(lock, ec);
        fs::create_directory(lock, ec);
        c.start("starter", "starter-" + std::to_string(k), 0);
        c.release();
        // The deadline is shared with the wait above; this waits until stations other than the
        // payers have ended.
        while (!c.othersEnded("payer-") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::vector<std::string> pending = c.logOf("starter-" + std::to_string(k)).values("pending");
        // The starter must log exactly one pending payment, the waiting one it left alone.
        if (pending == std::vector<std::string>{"1"})
            ++kept;
        else
            c.report.faults.push_back("payment " + std::to_string(k) + ": the start left " +
                                      (pending.empty() ? "nothing said" : pending[0]) + " payments pending, not 1");
        // Resuming lets the payer post its own payment, which is why its amount is added to the
        // expected card sum.
        std::ofstream{c.root() / (name + ".resume")} << "resume\n";
        c.await();
        for (const Started& st : c.started()) (void)c.ended(st);
        card += amount;
    }
    // A payment whose lock cannot be had at all is told and not sent.
    fs::remove_all(lock, ec);
    // With a folder in the lock's place from the start, the unguarded payer cannot lock at all.
    fs::create_directory(lock, ec);
    c.forget();
    c.start("unguarded-payer", "unguarded", 0);
    c.runStations();
    for (const Started& st : c.started())
        if (c.ended(st).values("unguarded").empty()) c.report.faults.push_back("the unguarded payment was not told");
    Approvals processor = approvalsOf(os::mapPath(kCardFolder));
    c.report.facts.push_back(std::to_string(kept) + " of " + std::to_string(payments) +
                             " payments kept by the start and posted by their station; the processor approved " +
                             std::to_string(processor.count) + "; a payment without its lock told and not sent");
    // The unguarded payment must not reach the processor, so only the per-round payments count.
    if (processor.count != payments)
        c.report.faults.push_back("the processor approved " + std::to_string(processor.count) + " payments, not " +
                                  std::to_string(payments));
    c.checkFolio({}, Money{}, card);
    return c.report;
}

// Pending card rows written by another machine's station are settled at this start: the one the
// processor approved goes on the folio silently, and the one it has no record of stays pending.
Report settlingOfOtherStationsPayments() {
    Case c("card payments another station left pending, settled at this station's start");
    c.layFolio({Money::fromInt(80)});
    // Tokens as another machine's station makes them: one the processor approved, one it has no
    // record of here (its records may lie on that machine's drive).
    const std::string approvedToken = "Fq1xq1xq1_zz.zz", unknownToken = "Fq2xq2xq2_zz.zz";
    // Both rows ask 12 on the test folio from the card folder.
    for (const std::string& token : {approvedToken, unknownToken})
        c.run(folio::kOrderBook, "INSERT INTO tblCardPending (Token, Inv, Amount, CardType, Folder) VALUES ('" + token +
                                     "', '" + kFolio + "', '12', 'VISA', '" + kCardFolder + "')");
    card::LocalTestProcessor processor;
    card::Request r;
    r.folder = kCardFolder;
    r.cardNumber = "4242424242424242";
    r.expiry = "3012";
    r.amount = "12.00";
    r.token = approvedToken;
    // Only the first token is approved here, so the processor has a record of it alone.
    if (!processor.Purchase(r).approved) c.report.faults.push_back("the processor did not approve");
    // Drains earlier prompts so that only the settling's prompts are checked.
    c.session().newPrompts();
    folio::settleCardPaymentsLeftPending();
    std::vector<std::string> told = c.session().newPrompts();
    if (!told.empty()) c.report.faults.push_back("the clerk was told " + joined(told));
    // The unknown token's row must still be there after settling.
    long left = c.count(folio::kOrderBook, std::string(folio::kPendingCardTable), "Token = '" + unknownToken + "'");
    c.report.facts.push_back(
        "another station's approval put on its folio without a word; its payment the "
        "processor here has no record of left pending: " +
        std::to_string(left));
    if (left != 1) c.report.faults.push_back("another machine's payment was dropped");
    // The remaining pending row is removed before the folio check, which expects the approved 12
    // as the card amount.
    c.run(folio::kOrderBook, "DELETE FROM tblCardPending");
    c.checkFolio({}, Money{}, Money::fromInt(12));
    return c.report;
}

}  // namespace pelk::test::stations
