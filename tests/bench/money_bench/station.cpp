/*
 * Holds the helpers both sides of the bench share: step and statement counters that advance only
 * while counting is on, SQLite calls that throw on failure, a cache of one connection per store
 * file, a table row saved and written back later, and input helpers that run inside a UI event.
 * Station's constructor swaps printing and the desktop opener for quiet ones, fixes the clock,
 * starts the program, waits for its print jobs and signs in. It throws if the main panel does not
 * show or start-up raised a message box.
 */
#include <sqlite3.h>

#include <memory>
#include <optional>
#include <utility>

#include "bench/money_bench/bench.h"
#include "platform/core/clock.h"
#include "platform/db/probe.h"
#include "platform/os/paths.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/sheet/sheet.h"
#include "platform/ui/input.h"
#include "platform/ui/program.h"
#include "platform/ui/runtime.h"
#include "shell/frmMainButn.h"
#include "shell/frmPassword.h"

// The raw side's SQLite and the station the screens' side drives.
namespace pelk::bench {

double gTimedLocks = -1, gTimedFiles = -1, gTimedStatements = -1, gTimedRows = -1;
bool gCountingLocks = false, gCountingSteps = false;
// Reads zero while lock counting is off.
double lockCallsNow() { return gCountingLocks ? static_cast<double>(db::probe::lockCalls().calls) : 0; }
double fileCallsNow() { return gCountingLocks ? static_cast<double>(db::probe::lockCalls().fileCalls) : 0; }

namespace {
// The statements both sides prepare and the rows the raw side's steps are given; the data
// layer's rows are counted by its probe.
long gStatements = 0, gRawRows = 0;
}  // namespace

double statementsNow() { return static_cast<double>(gStatements); }
double rowStepsNow() { return static_cast<double>(gRawRows + db::probe::rowSteps()); }
// Adds the flag as 0 or 1, so statements and rows count only while counting is on.
void rawStatement() { gStatements += gCountingSteps; }
void rawRow() { gRawRows += gCountingSteps; }

// The data layer's statement watcher bumps the same gStatements, so statementsNow sums both sides.
void countSteps(bool on) {
    gCountingSteps = on;
    db::probe::countRowSteps(on);
    if (on)
        db::probe::watchStatements([](std::string_view) { ++gStatements; });
    else
        db::probe::watchStatements(nullptr);
}

void fail(const std::string& why) { throw std::runtime_error(why); }

void exec(sqlite3* db, const std::string& sql) {
    rawStatement();
    char* message = nullptr;
    // A missing error message is reported as "?", and any message given is freed before the throw.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : "?";
        sqlite3_free(message);
        fail(sql + ": " + why);
    }
}

long long single(sqlite3* db, const std::string& sql) {
    Query q(db, sql);
    // An empty result reads as 0, the same as a count of zero.
    return q.step() ? q.integer(0) : 0;
}

std::string storeFile(std::string_view file) { return os::mapPath(os::programPath(file)).string(); }

sqlite3* openStore(std::string_view file) {
    sqlite3* db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so a missing store file fails instead of being created
    // empty.
    if (sqlite3_open_v2(storeFile(file).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail("cannot open " + storeFile(file));
    // As the program's own connections: another station may hold the file a moment.
    sqlite3_busy_timeout(db, 10000);
    return db;
}

Raw::~Raw() {
    for (auto& [file, db] : open_) sqlite3_close(db);
}

sqlite3* Raw::operator()(std::string_view file) {
    // The map lookup inserts a null entry on first use, filled below; later calls return the same
    // connection.
    sqlite3*& db = open_[std::string(file)];
    if (!db) db = openStore(file);
    return db;
}

SavedRow::SavedRow(sqlite3* db, const std::string& table, long long id) : table_(table) {
    Query q(db, "SELECT * FROM \"" + table + "\" WHERE rowid = ?1");
    q.bind(1, id);
    if (!q.step()) fail("no row " + std::to_string(id) + " in " + table);
    // Each value is duplicated so the row outlives the query; the destructor frees the copies.
    for (int c = 0; c < q.columns(); ++c) values_.push_back(sqlite3_value_dup(q.value(c)));
}

// The source keeps no values, so no value is freed twice.
SavedRow::SavedRow(SavedRow&& o) noexcept : table_(std::move(o.table_)), values_(std::exchange(o.values_, {})) {}

// The swap hands this row's old values to the source, whose destructor frees them.
SavedRow& SavedRow::operator=(SavedRow&& o) noexcept {
    std::swap(table_, o.table_);
    std::swap(values_, o.values_);
    return *this;
}

SavedRow::~SavedRow() {
    for (sqlite3_value* v : values_) sqlite3_value_free(v);
}

void SavedRow::putBack(sqlite3* db) const {
    std::string marks;
    for (std::size_t k = 0; k < values_.size(); ++k) marks += k ? ", ?" : "?";
    // Columns are written back by position, and a row clashing on a unique key is replaced.
    Query q(db, "INSERT OR REPLACE INTO \"" + table_ + "\" VALUES (" + marks + ")");
    for (std::size_t k = 0; k < values_.size(); ++k) q.bind(static_cast<int>(k + 1), values_[k]);
    q.run();
}

void asCode(const std::function<void()>& fn) {
    // Keys queued while fn ran are delivered inside the same event, so their effects show before
    // the caller reads a screen.
    ui::runEvent([&] {
        fn();
        ui::deliverQueuedKeys();
    });
}

void setText(ui::TextBox& box, const std::string& text) {
    asCode([&] { box.setText(text); });
}

void click(ui::Control& c) {
    if (!ui::input::click(c)) fail(c.path() + " took no click");
}

void type(ui::Control& c, std::string_view text) {
    if (!ui::input::type(c, text)) fail(c.path() + " took no typing");
}

Station::Station(const Plan& plan) : plan_(plan) {
    print::setPrintServer(std::make_shared<print::RecordingPrintServer>());
    print::setConfiguredPrinters({});
    print::setCurrentPrinter(std::nullopt);
    print::resetJournal();
    sheet::setDesktopOpener(nullptr);
    // Fixed at 9:00 on the plan's day so the screens' today matches the raw side's plan().today.
    core::clock::fix(core::DateTime{plan.today, core::Time{9, 0, 0}});
    session_ = std::make_unique<ui::ScriptedSession>();
    ui::program().registerForms();
    ui::markProgramStarted();
    asCode([] { ui::program().startUp(); });
    // As the window's host does once the first screen shows; the clerk's first touch comes
    // seconds later, after what it began.
    if (ui::program().afterFirstPaint) ui::program().afterFirstPaint();
    print::waitForJobs(std::chrono::seconds(10));
    type(loaded<shell::frmPassword>().txtPassword, Plan::kSignInCode);
    if (!loaded<shell::frmMainButn>().visible()) fail("the sign-in did not show the main panel");
    // boxes() gives the count of message boxes, and the last one's prompt is reported.
    if (std::size_t told = boxes()) fail("the start told the clerk: " + host().messageBoxes()[told - 1].prompt);
}

Station::~Station() { ui::forms().unloadAllSilently(); }

}  // namespace pelk::bench
