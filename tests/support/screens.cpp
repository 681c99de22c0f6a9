/*
 * Sets up and tears down the screen-test fixture's process-wide print, form and store state, and
 * gives tests plain readers of the program folder's stores. The recording print server is set in
 * first, then the program's forms and stores come up, and the master code is kept last.
 */
#include "support/screens.h"

#include <chrono>

#include "platform/db/catalogue.h"
#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/print/printer.h"
#include "platform/print/printers.h"
#include "platform/ui/program.h"
#include "platform/ui/registry.h"

namespace pelk::test {

ScreenTest::ScreenTest() : printServer_(std::make_shared<print::RecordingPrintServer>()) {
    print::setPrintServer(printServer_);
    print::setConfiguredPrinters({});
    print::setCurrentPrinter(std::nullopt);
    print::resetJournal();
    installProgram();
    ui::program().registerForms();
    // Emptied before the program declares its stores, so ensureStores works only on those.
    db::Catalogue::instance().clear();
    ui::program().declareStores();
    // Each error fails the test but does not stop the set-up.
    for (const db::Error& e : db::Catalogue::instance().ensureStores()) ADD_FAILURE() << e.message();
    keepMasterCode();
}

ScreenTest::~ScreenTest() {
    ui::forms().unloadAllSilently();
    // The printouts still being drawn are drawn in this test's root, before it goes; on a loaded
    // machine they would otherwise fail there and be told in a later test.
    (void)print::waitForJobs(std::chrono::seconds(20));
    (void)print::takeJobFailures();
    print::setCurrentPrinter(std::nullopt);
    print::setConfiguredPrinters({});
}

// ASSERT_TRUE in a helper returns only from the helper; the calling test goes on unless it checks
// for a fatal failure.
void ScreenTest::run(std::string_view file, const std::string& sql) {
    auto store = db::Database::open(os::programPath(file));
    ASSERT_TRUE(store) << store.error().message();
    auto done = store->execute(sql);
    ASSERT_TRUE(done) << sql << "\n" << done.error().message();
}

std::string ScreenTest::field(std::string_view file, const std::string& table, const std::string& where,
                              const char* name) {
    auto store = db::Database::open(os::programPath(file));
    if (!store) return "error " + store.error().message();
    // `table` and `where` are put into the SQL as given.
    auto rows = store->openRecordset("SELECT * FROM " + table + " WHERE " + where);
    if (!rows) return "error " + rows.error().message();
    if (rows->eof()) return "(none)";
    auto v = rows->field(name);
    if (!v) return "error " + v.error().message();
    return v->isNull() ? "(null)" : v->toText();
}

// -1 when the store or the query fails, so a failure is never mistaken for a count of 0.
long ScreenTest::count(std::string_view file, const std::string& table, const std::string& where) {
    auto store = db::Database::open(os::programPath(file));
    if (!store) return -1;
    auto rows = store->openRecordset("SELECT * FROM " + table + " WHERE " + where);
    return rows ? rows->recordCount() : -1;
}

std::vector<std::string> ScreenTest::prompts() {
    std::vector<std::string> all;
    for (const ui::MessageBoxRecord& m : session_.host().messageBoxes()) all.push_back(m.prompt);
    return all;
}

}  // namespace pelk::test
