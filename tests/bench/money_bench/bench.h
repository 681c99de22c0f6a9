#pragma once

// What money_bench's cases share: the timing of a side, the raw side's SQLite, the station signed
// in as a clerk, and a case with the makers of each family's (map, searches, folio, reports,
// export; a file each). The runner and the table of cases are harness.cpp.

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "bench/money_fixtures.h"
#include "platform/core/datetime.h"
#include "platform/ui/registry.h"
#include "platform/ui/scripted_host.h"

namespace pelk::ui {
class Control;
class TextBox;
}  // namespace pelk::ui

namespace pelk::bench {

using Clock = std::chrono::steady_clock;
using core::isoDate;
using core::shortDate;

inline double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// With --locks, the lock calls and the file-system calls of the part a side times; with --steps,
// the statements it prepares and the rows SQLite hands it (-1: it timed none).
extern double gTimedLocks, gTimedFiles, gTimedStatements, gTimedRows;
extern bool gCountingLocks, gCountingSteps;
double lockCallsNow();
double fileCallsNow();
double statementsNow();
double rowStepsNow();
// The raw side's own: its statements and the rows its steps were given.
void rawStatement();
void rawRow();
// Starts (or stops) counting both sides' statements and row steps.
void countSteps(bool on);

// What a side's timed part asked of SQLite and the files, from `begin` to `end`.
class Tally {
public:
    void begin() {
        locks_ = lockCallsNow(), files_ = fileCallsNow(), statements_ = statementsNow(), rows_ = rowStepsNow();
    }
    void end() const {
        gTimedLocks = lockCallsNow() - locks_;
        gTimedFiles = fileCallsNow() - files_;
        gTimedStatements = statementsNow() - statements_;
        gTimedRows = rowStepsNow() - rows_;
    }

private:
    double locks_ = 0, files_ = 0, statements_ = 0, rows_ = 0;
};

template <class F>
double timed(F&& f) {
    Tally tally;
    tally.begin();
    Clock::time_point start = Clock::now();
    f();
    double ms = msSince(start);
    tally.end();
    return ms;
}

[[noreturn]] void fail(const std::string& why);

// ---- Straight through SQLite

class Query {
public:
    Query(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr) != SQLITE_OK) fail(sql + ": " + sqlite3_errmsg(db));
        rawStatement();
    }
    ~Query() { sqlite3_finalize(st_); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(int k, const std::string& text) {
        sqlite3_bind_text(st_, k, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Query& bind(int k, long long n) {
        sqlite3_bind_int64(st_, k, n);
        return *this;
    }
    Query& bind(int k, double d) {
        sqlite3_bind_double(st_, k, d);
        return *this;
    }
    Query& bind(int k, sqlite3_value* v) {
        sqlite3_bind_value(st_, k, v);
        return *this;
    }
    // True on a row; false once done.
    bool step() {
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) {
            rawRow();
            return true;
        }
        if (rc == SQLITE_DONE) return false;
        fail(std::string(sqlite3_sql(st_)) + ": " + sqlite3_errmsg(db_));
    }
    void run() {
        while (step()) {
        }
    }
    // For running it again with other values.
    Query& reset() {
        sqlite3_reset(st_);
        return *this;
    }
    std::string text(int c) const {
        const unsigned char* t = sqlite3_column_text(st_, c);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    double real(int c) const { return sqlite3_column_double(st_, c); }
    long long integer(int c) const { return sqlite3_column_int64(st_, c); }
    int columns() const { return sqlite3_column_count(st_); }
    sqlite3_value* value(int c) const { return sqlite3_column_value(st_, c); }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

void exec(sqlite3* db, const std::string& sql);
long long single(sqlite3* db, const std::string& sql);
std::string storeFile(std::string_view file);
sqlite3* openStore(std::string_view file);

// The raw side's connections, one a store, opened once.
class Raw {
public:
    Raw() = default;
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
    ~Raw();
    sqlite3* operator()(std::string_view file);

private:
    std::map<std::string, sqlite3*> open_;
};

// A row as stored, to be put back under its own identity.
class SavedRow {
public:
    SavedRow() = default;
    SavedRow(sqlite3* db, const std::string& table, long long id);
    SavedRow(SavedRow&& o) noexcept;
    SavedRow& operator=(SavedRow&& o) noexcept;
    ~SavedRow();
    void putBack(sqlite3* db) const;

private:
    std::string table_;
    std::vector<sqlite3_value*> values_;
};

// ---- The station, started and signed in as a clerk

// A statement of code, as the road runner's `set`: one event, queued keys delivered.
void asCode(const std::function<void()>& fn);
void setText(ui::TextBox& box, const std::string& text);
void click(ui::Control& c);
void type(ui::Control& c, std::string_view text);

template <class F>
F& show() {
    F& f = ui::forms().get<F>();
    asCode([&] { f.Show(); });
    return f;
}

template <class F>
F& loaded() {
    F* f = ui::forms().find<F>();
    if (!f) fail(std::string(typeid(F).name()) + " is not loaded");
    return *f;
}

class Station {
public:
    explicit Station(const Plan& plan);
    ~Station();

    const Plan& plan() const { return plan_; }
    ui::ScriptedHost& host() { return session_->host(); }
    std::size_t boxes() { return host().messageBoxes().size(); }
    Raw raw;

private:
    Plan plan_;
    std::unique_ptr<ui::ScriptedSession> session_;
};

// ---- The cases

// One case: set up once, then its two sides run in turn, each returning the milliseconds of
// its timed part. Each side says what it found, and the two must agree.
class Case {
public:
    virtual ~Case() = default;
    virtual void setUp(Station&) {}
    virtual double ours(Station&) = 0;
    virtual double raw(Station&) = 0;
    // What the parent is handed beside the result, where the case leaves something to check.
    virtual std::string handedOn() const { return {}; }
    std::string oursSays, rawSays;

    // A case that times the program's start itself (CaseInfo::start): the stores made as the case
    // needs them before the station starts, and the start's time and tallies kept for ours().
    virtual void beforeStart() {}
    void started(double ms) {
        startMs = ms;
        startTally_ = {gTimedLocks, gTimedFiles, gTimedStatements, gTimedRows};
    }
    void restoreStartTally() const {
        gTimedLocks = startTally_[0];
        gTimedFiles = startTally_[1];
        gTimedStatements = startTally_[2];
        gTimedRows = startTally_[3];
    }
    double startMs = 0;

private:
    std::array<double, 4> startTally_{};
};

using MakeCase = std::function<std::unique_ptr<Case>()>;

// map.cpp
std::unique_ptr<Case> mapOpen();
std::unique_ptr<Case> mapFloor(int floor);
std::unique_ptr<Case> mapArrow();
// searches.cpp
std::unique_ptr<Case> reservationByName();
std::unique_ptr<Case> customerByName();
std::unique_ptr<Case> reservationByPhone(bool shared);
std::unique_ptr<Case> customerByPhone(bool shared);
std::unique_ptr<Case> byStreet(bool customers);
// folio.cpp
std::unique_ptr<Case> roomOpened();
std::unique_ptr<Case> folioSave();
std::unique_ptr<Case> printToFront();
std::unique_ptr<Case> checkOut();
// reports.cpp
std::unique_ptr<Case> salesByClerk();
std::unique_ptr<Case> salesOfTheYear();
std::unique_ptr<Case> incomeStatement();
// export.cpp: the workbook's path and its rows are handed on.
std::unique_ptr<Case> exportToSheet();
// upgrade.cpp: the first start over stores the earlier build left.
std::unique_ptr<Case> upgradedStart();

// The report's date range over the last year, and the front desk's folios among the orders: every
// one bears its method, so the dates are the narrower key; the plus keeps SQLite off the method's
// index, which it would otherwise take for the equality.
inline core::Date yearAgo(const Plan& plan) { return core::addDays(plan.today, -364); }
inline constexpr const char* kFrontDesk = "+Method = ?1";

}  // namespace pelk::bench
