/*
 * Tests the runner's store commands (stores, sql, master, expect count and expect field) and the
 * grid commands select, cell and delete. run registers only the demo forms. ProgramStores installs
 * the program's store-declaration hook for its lifetime and clears the hook and the catalogue
 * afterwards, so a test that needs the catalogue constructs it before running. KeptRoot gives a
 * run its own temporary root through a "root" script line, and the test inspects that folder
 * afterwards by pointing os at it and then clearing the root again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/db/db.h"
#include "platform/os/master_code.h"
#include "platform/os/paths.h"
#include "platform/os/station.h"
#include "platform/ui/program.h"
#include "road/demo_forms.h"
#include "road/runner.h"
#include "support/temp_root.h"

using namespace pelk;

namespace {

struct RoadRun {
    int code;
    std::string out, err;
};

RoadRun run(const std::string& script) {
    std::ostringstream out, err;
    int code = road::runScript(
        script, "t.road", [] { road::registerDemoForms(); }, out, err);
    return {code, out.str(), err.str()};
}

// The program's catalogue for these runs: one store with a table and its first rows.
struct ProgramStores {
    // The hook declares one store whose table tbSet has a counter ID, a text column and a currency
    // column, plus one first row. That row is why the tests expect ID = 1 and a Plan of 1000 read
    // back from "1,000.00".
    ProgramStores() {
        ui::program().declareStores = [] {
            db::TableDecl t{"tbSet",
                            {{"ID", db::Kind::Counter}, {"SetC", db::Kind::Text, 20}, {"Plan", db::Kind::Currency}},
                            {{{"SetC", core::Value{"Single"}}, {"Plan", core::Value{"1,000.00"}}}}};
            (void)db::Catalogue::instance().declare(db::StoreDecl{"DOZA98.mdb", {t}, true});
        };
    }
    // Clearing both the hook and the catalogue keeps tbSet out of later tests that make no
    // ProgramStores.
    ~ProgramStores() {
        ui::program().declareStores = nullptr;
        db::Catalogue::instance().clear();
    }
};

// A root folder the run keeps, so that the test can look at it afterwards.
struct KeptRoot {
    test::TempRoot dir;
    // The path is quoted so that a root containing spaces stays one word.
    std::string line() const { return "root \"" + dir.path().string() + "\"\n"; }
    // Clearing the root again after reading keeps later calls from resolving paths under this
    // folder.
    bool setupDone() const {
        os::setRootFolder(dir.path());
        bool done = os::setupDone();
        os::setRootFolder({});
        return done;
    }
};

}  // namespace

// stores makes the catalogue's stores with their first rows and marks the set-up as done; sql
// adds rows and tables to any store, made empty (with its folder) when missing, and marks nothing.
TEST(StoreCommands, StoresAndSql) {
    // ProgramStores must exist before the run so that "stores" finds the declared store.
    ProgramStores program;
    KeptRoot kept;
    // The short name and the full program-folder path reach the same store. LIKE 'file*' matches
    // 'File Sharing' despite the different case, giving 1 of the 2 rows.
    RoadRun made = run(kept.line() +
                       "stores\n"
                       "expect count DOZA98.mdb tbSet 1\n"
                       "expect count VyDOZA98.mdb tbSet 1\n"
                       "expect field DOZA98.mdb tbSet \"ID = 1\" SetC Single\n"
                       "expect field \"C:\\\\Program Files\\\\Pelk POS 4\\\\DOZA98.mdb\" tbSet \"ID = 1\" Plan 1000\n"
                       "sql DOZA98.mdb \"INSERT INTO tbSet (SetC) VALUES ('File Sharing')\"\n"
                       "expect count DOZA98.mdb tbSet 2\n"
                       "expect count DOZA98.mdb tbSet 1 \"SetC LIKE 'file*'\"\n");
    EXPECT_EQ(made.code, road::kAllHeld) << made.err;
    // Only stores marks the set-up as done; the sql-only run below leaves it unmarked.
    EXPECT_TRUE(kept.setupDone());

    KeptRoot fresh;
    // A UNC path maps under the root's "unc" folder, which the exists check below confirms. Dates
    // written between # marks read back as month/day/year, a missing field reads as (null), and a
    // yes/no field reads as True.
    RoadRun rows = run(fresh.line() +
                       "sql \\\\server\\share\\Data\\Tcd.mdb \"CREATE TABLE tblTcd (szID_no TEXT(4), "
                       "szDate_da DATETIME, szTHrs DOUBLE, Paid YESNO)\"\n"
                       "sql \\\\server\\share\\Data\\Tcd.mdb \"INSERT INTO tblTcd VALUES ('1001', "
                       "#12/10/2026#, 480, True)\"\n"
                       "sql \\\\server\\share\\Data\\Tcd.mdb \"INSERT INTO tblTcd (szID_no) VALUES ('1002')\"\n"
                       "expect field \\\\server\\share\\Data\\Tcd.mdb tblTcd \"szTHrs > 100\" szDate_da 12/10/2026\n"
                       "expect field \\\\server\\share\\Data\\Tcd.mdb tblTcd \"szID_no = '1001'\" Paid True\n"
                       "expect field \\\\server\\share\\Data\\Tcd.mdb tblTcd \"szID_no = '1002'\" szTHrs (null)\n"
                       "expect field \\\\server\\share\\Data\\Tcd.mdb tblTcd \"szID_no LIKE '100*'\" szID_no 1001\n"
                       "expect count \\\\server\\share\\Data\\Tcd.mdb tblTcd 0 \"szDate_da > #12/10/2026#\"\n");
    EXPECT_EQ(rows.code, road::kAllHeld) << rows.err;
    EXPECT_FALSE(fresh.setupDone());
    EXPECT_TRUE(std::filesystem::exists(fresh.dir.path() / "unc" / "server" / "share" / "Data" / "Tcd.mdb"));
}

TEST(StoreCommands, ExpectsThatDoNotHold) {
    std::string store =
        "sql Staff.mdb \"CREATE TABLE tbEmplo (szID_no TEXT(4), sFirst_nm TEXT(20))\"\n"
        "sql Staff.mdb \"INSERT INTO tbEmplo VALUES ('1001', 'Ann')\"\n";
    struct Case {
        const char* line;
        const char* message;
    } cases[] = {
        {"expect count Staff.mdb tbEmplo 2", "t.road:3: expected 2 rows in tbEmplo, got 1\n"},
        {"expect count Staff.mdb tbEmplo 1 \"sFirst_nm = 'Bob'\"",
         "t.road:3: expected 1 rows in tbEmplo where sFirst_nm = 'Bob', got 0\n"},
        {"expect field Staff.mdb tbEmplo \"szID_no = '1001'\" sFirst_nm Bob", "t.road:3: expected Bob, got Ann\n"},
        {"expect field Staff.mdb tbEmplo \"szID_no = '1002'\" sFirst_nm Ann",
         "t.road:3: expected a row in tbEmplo where szID_no = '1002', got none\n"},
        {"expect count Other.mdb tbEmplo 0",
         "t.road:3: expected the store \"C:\\\\Program Files\\\\Pelk POS 4\\\\Other.mdb\", got none\n"},
    };
    for (const Case& c : cases) {
        RoadRun r = run(store + c.line + "\n");
        EXPECT_EQ(r.code, road::kExpectFailed) << c.line;
        EXPECT_EQ(r.err, c.message) << c.line;
    }
}

TEST(StoreCommands, LinesThatCannotRun) {
    std::string store = "sql Staff.mdb \"CREATE TABLE tbEmplo (szID_no TEXT(4), sFirst_nm TEXT(20))\"\n";
    struct Case {
        std::string lines;
        const char* starts;
    } cases[] = {
        {"sql Staff.mdb \"INSERT INTO tbNothing VALUES (1)\"", "t.road:2: sql: "},
        {"sql Staff.mdb \"SELECT * FROM tbEmplo\"", "t.road:2: sql: "},
        {"sql Staff.mdb", "t.road:2: usage: sql FILE \"STATEMENT\""},
        {"expect field Staff.mdb tbNothing \"x = 1\" y z", "t.road:2: "},
        {"sql Staff.mdb \"INSERT INTO tbEmplo VALUES ('1', 'A')\"\nexpect field Staff.mdb tbEmplo \"szID_no = '1'\" "
         "szNothing x",
         "t.road:3: "},
        {"expect count Staff.mdb tbEmplo many", "t.road:2: expect count: N must be a whole number"},
        {"show frmDemoList\ncell frmDemoList.lstItems 0 0 x", "t.road:3: frmDemoList.lstItems is not an editable grid"},
    };
    for (const Case& c : cases) {
        RoadRun r = run(store + c.lines + "\n");
        EXPECT_EQ(r.code, road::kScriptFailed) << c.lines;
        EXPECT_EQ(r.err.rfind(c.starts, 0), 0u) << c.lines << "\n" << r.err;
    }

    // The catalogue's stores that cannot be made are a script error.
    ProgramStores program;
    KeptRoot blocked;
    std::filesystem::create_directories(blocked.dir.path() / "c");
    std::ofstream(blocked.dir.path() / "c" / "Program Files") << "not a folder";
    RoadRun r = run(blocked.line() + "stores\n");
    EXPECT_EQ(r.code, road::kScriptFailed);
    EXPECT_EQ(r.err.rfind("t.road:2: stores: ", 0), 0u) << r.err;
    EXPECT_FALSE(blocked.setupDone());
}

// master keeps the station's code as the program keeps it, in place of any kept before; stores
// gives a station that has none a code of its own, and keeps one named before it.
TEST(StoreCommands, MasterKeepsTheStationsCode) {
    ProgramStores program;
    // The lambda returns whether the code file exists and whether it matches the given code.
    auto kept = [](const KeptRoot& root, const char* code) {
        os::setRootFolder(root.dir.path());
        bool is = os::isMasterCode(os::kProgramFolder, code);
        bool there = std::filesystem::exists(os::masterCodeFile(os::kProgramFolder));
        os::setRootFolder({});
        return std::pair{there, is};
    };
    KeptRoot after, before, none;
    // The second master replaces the first, so 4827 matches and 4826 no longer does.
    RoadRun r = run(after.line() + "stores\nmaster 4826\nmaster 4827\n");
    EXPECT_EQ(r.code, road::kAllHeld) << r.err;
    EXPECT_EQ(kept(after, "4827"), std::pair(true, true));
    EXPECT_EQ(kept(after, "4826"), std::pair(true, false));
    // A code kept before stores runs is kept by stores rather than replaced.
    r = run(before.line() + "master 4826\nstores\n");
    EXPECT_EQ(r.code, road::kAllHeld) << r.err;
    EXPECT_EQ(kept(before, "4826"), std::pair(true, true));
    r = run(none.line() + "stores\n");
    EXPECT_EQ(r.code, road::kAllHeld) << r.err;
    // Only the file's presence is checked here, not the value of the code stores chose.
    EXPECT_TRUE(kept(none, "4826").first);

    // A three-digit code, a code with a letter, and a missing code are each refused, and no code
    // file is written.
    for (const char* line : {"master 482", "master 48a6", "master"}) {
        KeptRoot refused;
        r = run(refused.line() + line + "\n");
        EXPECT_EQ(r.code, road::kScriptFailed) << line;
        EXPECT_EQ(r.err.rfind("t.road:2: ", 0), 0u) << r.err;
        EXPECT_FALSE(kept(refused, "4826").first) << line;
    }
}

// The staff screen's grid through select and cell; dump shows its cells.
TEST(StoreCommands, GridsThroughSelectCellAndDump) {
    RoadRun r =
        run("sql DemoStaff.mdb \"CREATE TABLE tbDemo (szID_no TEXT(4), sFirst_nm TEXT(20), szLevel_nu TEXT(10), "
            "Active YESNO, szHired DATETIME)\"\n"
            "sql DemoStaff.mdb \"INSERT INTO tbDemo VALUES ('1001', 'Ann', 'Level 1', True, #3/2/2024#)\"\n"
            "sql DemoStaff.mdb \"INSERT INTO tbDemo VALUES ('1002', 'Bob', 'Level 2', False, Null)\"\n"
            "show frmDemoStaff\n"
            "select frmDemoStaff.grdStaff 1\n"
            "expect frmDemoStaff.txtName.Text Bob\n"
            "cell frmDemoStaff.grdStaff 1 2 12/31/2026\n"
            "expect frmDemoStaff.grdStaff.Text 12/31/2026\n"
            "set frmDemoStaff.grdStaff.AllowUpdate False\n"
            "cell frmDemoStaff.grdStaff 0 1 Nobody\n"
            "expect frmDemoStaff.grdStaff.Row 1\n"
            "select frmDemoStaff.datStaff 0\n"
            "expect field DemoStaff.mdb tbDemo \"szID_no = '1002'\" szHired 12/31/2026\n"
            "expect field DemoStaff.mdb tbDemo \"szID_no = '1001'\" sFirst_nm Ann\n"
            "dump frmDemoStaff\n"
            "cell frmDemoStaff.grdStaff 5 0 x\n");
    EXPECT_EQ(r.code, road::kScriptFailed);
    EXPECT_EQ(r.err.rfind("t.road:16: frmDemoStaff.grdStaff: there is no cell 5, 0", 0), 0u) << r.err;
    EXPECT_NE(r.out.find(" TextMatrix(1,2)=12/31/2026 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("frmDemoStaff.datStaff Data "), std::string::npos) << r.out;
}

// A grid cell set by code through set: the current row's field, stored when the row is left, also
// where the user may not edit.
TEST(StoreCommands, GridCellsSetByCode) {
    RoadRun r =
        run("sql DemoStaff.mdb \"CREATE TABLE tbDemo (szID_no TEXT(4), sFirst_nm TEXT(20), szLevel_nu TEXT(10), "
            "Active YESNO, szHired DATETIME)\"\n"
            "sql DemoStaff.mdb \"INSERT INTO tbDemo VALUES ('1001', 'Ann', 'Level 1', True, #3/2/2024#)\"\n"
            "sql DemoStaff.mdb \"INSERT INTO tbDemo VALUES ('1002', 'Bob', 'Level 2', False, Null)\"\n"
            "show frmDemoStaff\n"
            "set frmDemoStaff.grdStaff.AllowUpdate False\n"
            "select frmDemoStaff.grdStaff 1 1\n"
            "set frmDemoStaff.grdStaff.Text Bobby\n"
            "set frmDemoStaff.grdStaff.ColumnText(2) 1/5/2027\n"
            "expect frmDemoStaff.grdStaff.TextMatrix(1,1) Bobby\n"
            "expect field DemoStaff.mdb tbDemo \"szID_no = '1002'\" sFirst_nm Bob\n"
            "select frmDemoStaff.datStaff 0\n"
            "expect field DemoStaff.mdb tbDemo \"szID_no = '1002'\" sFirst_nm Bobby\n"
            "expect field DemoStaff.mdb tbDemo \"szID_no = '1002'\" szHired 1/5/2027\n"
            "set frmDemoStaff.grdStaff.ColumnText(3) x\n");
    EXPECT_EQ(r.code, road::kScriptFailed);
    EXPECT_EQ(r.err.rfind("t.road:14: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find("ColumnText(3)"), std::string::npos) << r.err;
}
