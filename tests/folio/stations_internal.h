#pragma once

// What the two halves of the stations' program share: the station's side (station_program.cpp)
// and the case's side (stations.cpp), and the week's case (stations_week.cpp), which has both.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "folio/folio.h"
#include "folio/frmRooms.h"
#include "folio/order_book.h"
#include "folio/stores.h"
#include "platform/card/card.h"
#include "platform/core/format.h"
#include "platform/core/money.h"
#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/os/paths.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/ui/input.h"
#include "platform/ui/program.h"
#include "platform/ui/registry.h"
#include "platform/ui/scripted_host.h"
#include "reservations/frmMap.h"
#include "reservations/records.h"
#include "settings/common.h"
#include "settings/data_path.h"
#include "shell/stores.h"
#include "stations.h"
#include "support/temp_root.h"

extern char** environ;

namespace pelk::test::stations {

namespace fs = std::filesystem;
using core::Money;

// ---- What the stations and the cases agree on ----

constexpr const char* kRoleVariable = "PELK_FOLIO_STATION";
constexpr const char* kRootVariable = "PELK_FOLIO_STATION_ROOT";
constexpr const char* kNameVariable = "PELK_FOLIO_STATION_NAME";
constexpr const char* kRoundsVariable = "PELK_FOLIO_STATION_ROUNDS";
constexpr const char* kArgumentVariable = "PELK_FOLIO_STATION_ARGUMENT";
// Set for a build whose stations start some times slower than the kill cases' intervals allow.
constexpr const char* kPacedKillsVariable = "PELK_PACED_KILLS";

constexpr const char* kRoom = "201";
constexpr const char* kFolio = "7";
constexpr const char* kTaxRate = "0.1";
constexpr const char* kCardFolder = "C:\\Program Files\\X-Charge\\LocalTran";
constexpr std::string_view kAmountFormat = "###,###,##0.00";

const std::string kRefusal =
    "This folio was changed at another station and has been loaded again. Please check it and enter your change "
    "again.";
const std::string kDeclined = "Fail: DECLINED";
const std::string kSettledOne = "A card payment approved before its station stopped has been put on its folio.";
const std::string kCheckedOutElsewhere = "This guest has been checked out at another station. Nothing was stored.";
const std::string kCardUnsettled =
    "A card payment on this folio is not settled yet: it is with the card processor at a station right now. The "
    "guest was not checked out and nothing was printed: please try again when that payment is done.";
const std::string kCardUnguarded =
    "The card was not charged: the card lock beside the order book cannot be used, so the payment could not be kept "
    "safe from other stations. Nothing was stored.";
// How the clerk who took a card hears that its folio was checked out before the approval.
const std::string kApprovedAfterCheckOut = "The card payment of ";

// Two stations booking one room: pair k books room kBookedRoomBase + k for the same nights.
constexpr int kBookedRoomBase = 5000;
constexpr const char* kBookedArrival = "1/10/2027";
constexpr const char* kBookedDeparture = "1/12/2027";
const std::string kBookedElsewhere =
    "This room has been booked at another station for these nights. Nothing was stored.";
const std::string kBookingPosted = "New Reservation been posted, Exit now?";
// Two stations on a changeover room: pair k's departing guest stays in kChangeoverRoomBase + k, its
// arriving guest in kMovedFromRoomBase + k until it is moved there.
constexpr int kChangeoverRoomBase = 8000;
constexpr int kMovedFromRoomBase = 9000;
// The refusal box held while the other station books: round k's refused booking is of room
// kHeldRoomBase + k, booked before the case, the other station's of the free room kFreeRoomBase + k.
// That station waits for a lock at most kHeldBusyTimeoutMs, and must be far from having waited it out.
constexpr int kHeldRoomBase = 6000;
constexpr int kFreeRoomBase = 7000;
constexpr int kHeldBusyTimeoutMs = 4000;

// Long enough for the slowest station on a loaded machine; a station past it has hung.
constexpr auto kStationDeadline = std::chrono::minutes(10);

inline std::string money(Money m) { return core::format(m, kAmountFormat); }

inline Money moneyOf(const core::Value& v) { return v.isNull() ? Money{} : v.toMoney(); }

inline Money cents(std::int64_t n) { return Money::fromUnits(n * 100); }

inline std::string orderBookPath() { return settings::ResolveDataPath(folio::kOrderBook); }
inline std::string openFolioPath() { return settings::ResolveDataPath(shell::kOpenFolioStore); }

// ---- One station's program ----

// The program as a station starts it, on the shared root: its forms, its stores declared, a
// scripted clerk answering every box with its default button, and a print server that keeps the
// printouts instead of printing them. The parent of the case makes the stores first.
class Session {
public:
    Session(const fs::path& root, bool makeStores) {
        os::setRootFolder(root);
        print::setPrintServer(std::make_shared<print::RecordingPrintServer>());
        print::setConfiguredPrinters({});
        print::setCurrentPrinter(std::nullopt);
        print::resetJournal();
        card::setProcessorFactory(nullptr);
        session_ = std::make_unique<ui::ScriptedSession>();
        installProgram();
        ui::program().registerForms();
        db::Catalogue::instance().clear();
        ui::program().declareStores();
        // As the program's start begins, before a store is opened.
        beginStart();
        if (makeStores)
            for (const db::Error& e : db::Catalogue::instance().ensureStores()) made_.push_back(e.message());
    }
    ~Session() {
        ui::forms().unloadAllSilently();
        session_.reset();
        db::Catalogue::instance().clear();
        db::setBusyTimeout(db::kDefaultBusyTimeoutMs);
        print::setCurrentPrinter(std::nullopt);
        print::setConfiguredPrinters({});
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    ui::ScriptedHost& host() { return session_->host(); }
    const std::vector<std::string>& storesNotMade() const { return made_; }
    // The message boxes shown since the last call.
    std::vector<std::string> newPrompts() {
        std::vector<std::string> fresh;
        const auto& all = host().messageBoxes();
        for (; seen_ < all.size(); ++seen_) fresh.push_back(all[seen_].prompt);
        return fresh;
    }

private:
    std::unique_ptr<ui::ScriptedSession> session_;
    std::vector<std::string> made_;
    std::size_t seen_ = 0;
};

inline std::string joined(const std::vector<std::string>& prompts) {
    std::string all;
    for (const std::string& p : prompts) all += (all.empty() ? "\"" : ", \"") + p + "\"";
    return all;
}

// ---- The case's side (stations.cpp, stations_week.cpp) ----

inline std::vector<std::string>& stationArguments() {
    static std::vector<std::string> arguments;
    return arguments;
}

struct StationLog {
    std::vector<std::pair<std::string, std::string>> entries;
    std::vector<std::string> values(std::string_view key) const {
        std::vector<std::string> v;
        for (const auto& [k, value] : entries)
            if (k == key) v.push_back(value);
        return v;
    }
    Money sum(std::string_view key) const {
        Money total;
        for (const std::string& v : values(key)) total += Money::parse(v).value_or(Money{});
        return total;
    }
};

struct Started {
    std::string name, role;
    pid_t pid = -1;
    int status = 0;
    bool finished = false;
    std::chrono::steady_clock::time_point at = std::chrono::steady_clock::now();
};

// A case: a fresh root with the stores made and the folio laid, its stations, and its report.
class Case {
public:
    explicit Case(std::string title) : session_(root_.path(), true) {
        report.title = std::move(title);
        for (const std::string& e : session_.storesNotMade()) report.faults.push_back("store not made: " + e);
        // The stores as a station that has started once leaves them: a new station writes its
        // default server path when it first looks for its data, and two new stations starting
        // together would both write it.
        (void)orderBookPath();
        run("DOZA98.mdb", std::string("UPDATE tbSet SET Tax = '") + kTaxRate + "'");
        run("DOZA98.mdb", "UPDATE tabPword SET ItmDeSecl = 0");
        run("ZuReserv.mdb", std::string("INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1) VALUES ('Ann', "
                                        "'555-1000', '") +
                                kRoom + "')");
        run("ZuTb.mdb",
            std::string("INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('") + kRoom + "', '" + kFolio + "')");
    }
    ~Case() {
        for (Started& st : started_)
            if (!st.finished) {
                ::kill(st.pid, SIGKILL);
                (void)::waitpid(st.pid, &st.status, 0);
            }
    }

    // The folio with its header totalled from the lines given, as a save left it.
    void layFolio(const std::vector<Money>& prices) {
        Money sum;
        for (std::size_t k = 0; k < prices.size(); ++k) {
            run(folio::kOrderBook, std::string("INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('") +
                                       kFolio + "', '1', 'Line " + std::to_string(k + 1) + "', '" +
                                       prices[k].toPlainText() + "')");
            sum += prices[k];
        }
        Money tax = expectedTax(sum);
        run(folio::kOrderBook,
            std::string("INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Tax, Total) VALUES ('") + kFolio +
                "', 'Zu', '" + kRoom + "', '" + sum.toPlainText() + "', '" + tax.toPlainText() + "', '" +
                (sum + tax).toPlainText() + "')");
        laid_ = prices;
    }

    // Guests in rooms 301, 302, …, each with a stay, a folio 100, 101, … of one night (50 and its
    // tax) and the room's open folio.
    void layGuests(int count) {
        for (int k = 0; k < count; ++k) {
            std::string room = std::to_string(301 + k), number = std::to_string(100 + k);
            run(reservations::kReservationStore,
                "INSERT INTO tblReserv (sLast_na, sPhone_no, szRoom1) VALUES ('Guest " + room + "', '555-" + room +
                    "', '" + room + "')");
            run(folio::kOrderBook, "INSERT INTO tblZu_Order (Inv, Method, Room, SubTotal, Tax, Total) VALUES ('" +
                                       number + "', 'Zu', '" + room + "', '50', '5', '55')");
            run(folio::kOrderBook,
                "INSERT INTO tblDetail (Invoice, Qty, szOrder, Price) VALUES ('" + number + "', '1', 'Room', '50')");
            run(shell::kOpenFolioStore,
                "INSERT INTO tbTable (sz_Table, sz_Chk) VALUES ('" + room + "', '" + number + "')");
        }
    }

    void run(std::string_view file, const std::string& sql) {
        auto store = db::Database::open(os::programPath(file));
        auto done = store ? store->execute(sql) : db::Result<long long>(store.error());
        if (!done) report.faults.push_back("fixture: " + sql + ": " + done.error().message());
    }
    long count(std::string_view file, const std::string& table, const std::string& where = "True") {
        auto store = db::Database::open(os::programPath(file));
        if (!store) return -1;
        auto rows = store->openRecordset("SELECT * FROM " + table + " WHERE " + where);
        return rows ? rows->recordCount() : -1;
    }

    void start(const std::string& role, const std::string& name, int rounds, const std::string& argument = "") {
        // A test runner's sharding or output settings are the parent's; the station runs whole.
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("GTEST_", 0) != 0) env.emplace_back(*e);
        env.push_back(std::string(kRoleVariable) + "=" + role);
        env.push_back(std::string(kRootVariable) + "=" + root_.path().string());
        env.push_back(std::string(kNameVariable) + "=" + name);
        env.push_back(std::string(kRoundsVariable) + "=" + std::to_string(rounds));
        env.push_back(std::string(kArgumentVariable) + "=" + argument);
        std::vector<std::string> args{"station"};
        for (const std::string& a : stationArguments()) args.push_back(a);
        std::vector<char*> argv, envp;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        // The test runner's own output would only repeat the parent's; what a station has to say
        // goes to its log, and anything it cries goes to the error stream.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        int rc = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0) {
            report.faults.push_back("station " + name + " could not be started");
            return;
        }
        started_.push_back({name, role, pid});
    }

    // Waits for every station to be ready and gives the word.
    void release() {
        auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
        for (Started& st : started_) {
            while (!fs::exists(root_.path() / (st.name + ".ready")) && !st.finished) {
                if (::waitpid(st.pid, &st.status, WNOHANG) == st.pid) st.finished = true;
                if (std::chrono::steady_clock::now() > deadline) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        std::ofstream{root_.path() / "go"} << "go\n";
    }
    // Waits for every station to end.
    void await() {
        auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
        for (Started& st : started_) {
            while (!st.finished) {
                if (::waitpid(st.pid, &st.status, WNOHANG) == st.pid) {
                    st.finished = true;
                    break;
                }
                if (std::chrono::steady_clock::now() > deadline) {
                    report.faults.push_back("station " + st.name + " (" + st.role + ") did not finish in time");
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        }
    }
    void runStations() {
        release();
        await();
    }

    // A station that ended, by itself or killed as `killed` says: its log's faults become the
    // case's.
    StationLog ended(const Started& st, bool killed = false) {
        StationLog log = logOf(st.name);
        std::string who = "station " + st.name + " (" + st.role + ")";
        for (const std::string& f : log.values("fault")) report.faults.push_back(who + ": " + f);
        if (!st.finished) return log;
        bool signalled = WIFSIGNALED(st.status);
        if (killed && !(signalled && WTERMSIG(st.status) == SIGKILL))
            report.faults.push_back(who + " was not killed");
        else if (!killed && signalled)
            report.faults.push_back(who + " died by signal " + std::to_string(WTERMSIG(st.status)));
        else if (!killed && WEXITSTATUS(st.status) != 0 && log.values("fault").empty())
            report.faults.push_back(who + " ended with " + std::to_string(WEXITSTATUS(st.status)));
        return log;
    }
    StationLog logOf(const std::string& name) const {
        StationLog log;
        std::ifstream in(root_.path() / (name + ".log"));
        for (std::string line; std::getline(in, line);) {
            auto space = line.find(' ');
            log.entries.emplace_back(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
        }
        return log;
    }
    const std::vector<Started>& started() const { return started_; }
    void forget() { started_.clear(); }
    // Kills the station, wherever it is, and waits for its end.
    void kill(const std::string& name) {
        for (Started& st : started_)
            if (st.name == name && !st.finished) {
                ::kill(st.pid, SIGKILL);
                (void)::waitpid(st.pid, &st.status, 0);
                st.finished = true;
            }
    }
    // Whether the station is still at work (started and not ended).
    bool running(const std::string& name) {
        for (Started& st : started_)
            if (st.name == name && !st.finished) {
                if (::waitpid(st.pid, &st.status, WNOHANG) != st.pid) return true;
                st.finished = true;
            }
        return false;
    }
    // The milliseconds from the start of the first of the stations whose names begin with `prefix`
    // until one of them has finished a unit of work (a line of its log other than "trying") or
    // all of them have ended. A station must get that far between two kills or a kill case never
    // gets past the stations' start: under the sanitizers a start takes some times as long.
    int firstUnitMs(const std::string& prefix) {
        auto from = std::chrono::steady_clock::time_point::max();
        for (const Started& st : started_)
            if (st.name.rfind(prefix, 0) == 0) from = std::min(from, st.at);
        if (from == std::chrono::steady_clock::time_point::max()) return 0;
        auto deadline = from + kStationDeadline;
        for (;;) {
            bool anyRunning = false;
            for (const Started& st : started_) {
                if (st.name.rfind(prefix, 0) != 0) continue;
                for (const auto& entry : logOf(st.name).entries)
                    if (entry.first != "trying") return msSince(from);
                anyRunning = anyRunning || running(st.name);
            }
            if (!anyRunning || std::chrono::steady_clock::now() > deadline) return msSince(from);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Where kPacedKillsVariable is set (scripts/test-sanitized sets it), kills come about every
    // `killEveryMs` but never oftener than the stations' first unit of work took, which the first
    // kill waits for; unset, the kills come as asked and nothing is waited for.
    void paceKills(std::uniform_int_distribution<int>& wait, int killEveryMs, const std::string& prefix) {
        if (!std::getenv(kPacedKillsVariable)) return;
        int unit = firstUnitMs(prefix);
        report.facts.push_back("the killed stations' first unit of work took " + std::to_string(unit) + " ms");
        if (unit <= killEveryMs) return;
        wait.param(std::uniform_int_distribution<int>::param_type(unit / 2, unit * 3 / 2));
    }
    // The station `prefix`0, already started as `role`, killed about every `killEveryMs` (at
    // random, seeded by `seed`; see paceKills) and started again as `prefix`1, 2, … (given its
    // number where `numbered`) until every other station has ended; the last one is killed too.
    // The kills.
    int killAgainAndAgain(const std::string& role, const std::string& prefix, int killEveryMs, unsigned seed,
                          bool numbered) {
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> wait(killEveryMs / 2, killEveryMs * 3 / 2);
        int kills = 0, incarnation = 0;
        std::string name = prefix + "0";
        auto deadline = std::chrono::steady_clock::now() + kStationDeadline;
        while (!othersEnded(prefix) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(wait(random)));
            if (kills == 0) paceKills(wait, killEveryMs, prefix);
            kill(name);
            ++kills;
            name = prefix + std::to_string(++incarnation);
            start(role, name, 1000000, numbered ? std::to_string(incarnation) : "");
        }
        kill(name);
        return kills + 1;
    }
    // Whether every station but those whose names begin with `but` has ended.
    bool othersEnded(const std::string& but) {
        for (Started& st : started_) {
            if (st.name.rfind(but, 0) == 0 || st.finished) continue;
            if (::waitpid(st.pid, &st.status, WNOHANG) != st.pid) return false;
            st.finished = true;
        }
        return true;
    }

    static int msSince(std::chrono::steady_clock::time_point from) {
        auto spent = std::chrono::steady_clock::now() - from;
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(spent).count());
    }

    static Money expectedTax(Money subtotal) { return (subtotal * *Money::parse(kTaxRate)).rounded(2); }

    std::optional<folio::StoredFolio> folio(const std::string& number) {
        auto f = folio::OrderBook(orderBookPath(), openFolioPath()).recall(number);
        if (!f) {
            report.faults.push_back("folio " + number + " could not be recalled: " + f.error().message());
            return std::nullopt;
        }
        return *f;
    }

    // The folio's lines are the ones laid and the ones posted, each once; its header's totals
    // are those of its lines; its cash and card amounts those given.
    void checkFolio(const std::vector<Money>& posted, Money received, Money card) {
        auto f = folio(kFolio);
        if (!f) return;
        if (!f->hasHeader || !f->open) report.faults.push_back("the folio lost its header or its open-folio row");
        std::vector<Money> expected = laid_;
        expected.insert(expected.end(), posted.begin(), posted.end());
        std::vector<Money> stored;
        std::set<db::Bookmark> ids;
        Money sum;
        for (const folio::StoredLine& l : f->lines) {
            if (!ids.insert(l.id).second) report.faults.push_back("line " + std::to_string(l.id) + " stored twice");
            stored.push_back(moneyOf(l.price));
            sum += moneyOf(l.price);
        }
        std::sort(expected.begin(), expected.end());
        std::sort(stored.begin(), stored.end());
        report.facts.push_back("lines: " + std::to_string(stored.size()) + " stored, " + std::to_string(laid_.size()) +
                               " laid + " + std::to_string(posted.size()) + " posted");
        if (stored != expected) {
            std::vector<Money> missing, extra;
            std::set_difference(expected.begin(), expected.end(), stored.begin(), stored.end(),
                                std::back_inserter(missing));
            std::set_difference(stored.begin(), stored.end(), expected.begin(), expected.end(),
                                std::back_inserter(extra));
            std::string m, x;
            for (Money p : missing) m += " " + money(p);
            for (Money p : extra) x += " " + money(p);
            report.faults.push_back("the stored lines are not the posted ones: missing" + m + "; not posted" + x);
        }
        Money tax = expectedTax(sum);
        report.facts.push_back("header: subtotal " + money(moneyOf(f->subTotal)) + ", tax " + money(moneyOf(f->tax)) +
                               ", total " + money(moneyOf(f->total)) + "; the lines sum to " + money(sum));
        if (moneyOf(f->subTotal) != sum || moneyOf(f->tax) != tax || moneyOf(f->total) != sum + tax)
            report.faults.push_back("the header's totals are not those of its lines: expected " + money(sum) + " / " +
                                    money(tax) + " / " + money(sum + tax));
        report.facts.push_back("received " + money(moneyOf(f->receive)) + " (cash taken " + money(received) +
                               "), card " + money(moneyOf(f->card)) + " (approved " + money(card) + ")");
        if (moneyOf(f->receive) != received) report.faults.push_back("the cash received is not the cash taken");
        if (moneyOf(f->card) != card) report.faults.push_back("the card amount is not the sum of the approvals");
        if (long n = count(folio::kOrderBook, std::string(folio::kPendingCardTable)); n != 0)
            report.faults.push_back(std::to_string(n) + " card payments are left pending");
    }

    Session& session() { return session_; }
    const fs::path& root() const { return root_.path(); }

    Report report;

private:
    TempRoot root_;
    Session session_;
    std::vector<Money> laid_;
    std::vector<Started> started_;
};

inline std::vector<Money> valuesOf(const std::vector<std::string>& texts) {
    std::vector<Money> v;
    for (const std::string& t : texts) v.push_back(Money::parse(t).value_or(Money{}));
    return v;
}

// ---- The station's side (station_program.cpp, stations_week.cpp) ----

// What a station tells its case, one "key value" line at a time, written at once so that a
// station that dies leaves what it had said.
class Log {
public:
    explicit Log(const fs::path& file) : out_(file) {}
    void put(std::string_view key, const std::string& value) {
        out_ << key << ' ' << value << '\n';
        out_.flush();
    }
    void fault(const std::string& what) {
        ++faults_;
        put("fault", what);
    }
    int faults() const { return faults_; }

private:
    std::ofstream out_;
    int faults_ = 0;
};

inline bool click(ui::Control& c, Log& log) {
    if (ui::input::click(c)) return true;
    log.fault(c.name() + " could not be clicked");
    return false;
}

// What a room screen's opening may tell: that a card payment a stopped station left pending was
// put on its folio.
inline bool onlySettled(const std::vector<std::string>& told) {
    for (const std::string& t : told)
        if (t != kSettledOne && t.find(" card payments approved before their stations stopped") == std::string::npos)
            return false;
    return true;
}

// The room screen over the map, as the map opens an occupied room with its folio; `fresh` closes
// every screen first. Nothing on the way may tell the clerk anything but a settled card payment.
inline folio::frmRooms& openRoom(Session& s, const std::string& room, const std::string& number,
                                 const std::string& ownStay, Log& log, bool fresh = true) {
    auto quiet = [&](const char* step) {
        if (auto told = s.newPrompts(); !onlySettled(told)) log.fault(std::string(step) + " told " + joined(told));
    };
    if (fresh) {
        ui::forms().unloadAllSilently();
        ui::forms().collect();
    }
    quiet("closing the screens");
    ui::forms().get<reservations::frmMap>().Show();
    quiet("opening the map");
    folio::frmRooms& rooms = ui::forms().get<folio::frmRooms>();
    quiet("loading the room screen");
    rooms.txtRoom.setText(room);
    if (!ownStay.empty()) {
        ui::DataRecordset& stays = rooms.datVRoom.Recordset();
        db::Status found = rooms.datVRoom.Refresh();
        if (found) found = stays.FindFirst("sLast_na = '" + ownStay + "'");
        if (!found || stays.noMatch())
            log.fault("the stay of " + ownStay + " was not found");
        else
            rooms.keepOwnStay(*stays.bookmark());
    }
    rooms.cmbRept.setText(number);
    rooms.cmbRept.setTag("OldNum");
    rooms.Show();
    quiet("showing the room screen");
    if (rooms.cmbRept.tag() != "DidRecall") log.fault("folio " + number + " was not recalled");
    return rooms;
}

enum class Stored { Yes, Refused, Fault };

// What the clerk was told after a save: nothing when it was stored, the refusal alone when it
// stored nothing.
inline Stored judgeSaveTold(const std::vector<std::string>& told, Log& log, bool closesOnSave) {
    bool open = ui::forms().isLoaded("frmRooms");
    if (told.empty()) {
        if (closesOnSave && open) {
            log.fault("a save that told nothing left the room screen open");
            return Stored::Fault;
        }
        return Stored::Yes;
    }
    if (told.size() == 1 && told[0] == kRefusal) {
        if (!open) log.fault("a refused save closed the room screen");
        return Stored::Refused;
    }
    log.fault("the clerk was told " + joined(told));
    return Stored::Fault;
}

inline Stored judgeSave(Session& s, Log& log, bool closesOnSave) {
    return judgeSaveTold(s.newPrompts(), log, closesOnSave);
}

// The paying pairs' stations (stations_coupon.cpp): does the work of a role beginning "pair-".
void runCouponPairStation(const std::string& role, const fs::path& root, const std::string& name, int pairs, Session& s,
                          Log& log);

// The week's stations (stations_week.cpp): does the work of a role beginning "week-".
void runWeekStation(const std::string& role, const fs::path& root, const std::string& name, int rounds,
                    const std::string& argument, Session& s, Log& log);

}  // namespace pelk::test::stations
