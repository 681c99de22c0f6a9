// The master access code of each installation: made at a station's first start and told once,
// kept beside the station's data (or the server's data its stations share), signing in at
// "Level 3" with no employee record, and refused by the staff screen as an employee's code.

#include "platform/os/master_code.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/station.h"
#include "platform/ui/input.h"
#include "platform/ui/program.h"
#include "platform/ui/runtime.h"
#include "shell/frmEmploye.h"
#include "shell/frmMain.h"
#include "shell/frmPassword.h"
#include "shell/handoffs.h"
#include "support/screens.h"

namespace pelk::shell {
namespace {

namespace fs = std::filesystem;

constexpr const char* kShared = "\\\\SRV\\Data\\";
// The code every copy of the program once shared, tried as anyone who read the old instructions would.
constexpr const char* kRetiredCode = "7391";

const std::string kRemake =
    "To make a new master access code, remove that file: the log-in screen makes one and shows it the next time "
    "it opens.";

std::string told(const std::string& opening, const std::string& code, const std::string& sharing,
                 const fs::path& file) {
    return opening + code + "." + sharing +
           " It signs in at Level 3 without an employee record. Write it down now and keep it safe: it is shown only "
           "this once. It is kept, as a check the code cannot be read back from, in " +
           file.string() + ". " + kRemake;
}

class MasterCodes : public test::ScreenTest {
protected:
    // Starts the program on the station whose root folder is `root` (the start makes its stores
    // where it has none; a first start's wizard is left at once) and answers what it told.
    std::vector<std::string> startStation(const fs::path& root) {
        ui::forms().unloadAllSilently();
        ui::resetProgramState();
        os::setRootFolder(root);
        std::size_t before = prompts().size();
        if (!os::setupFinished()) host().whileWaiting([] { ui::forms().byName(kSetupWizard).Unload(); });
        ui::markProgramStarted();
        ui::runEvent([] { ui::program().startUp(); });
        EXPECT_TRUE(ui::forms().isLoaded<frmPassword>());
        std::vector<std::string> all = prompts();
        return {all.begin() + static_cast<long>(before), all.end()};
    }
    // The four digits a start told, as the person setting the station up reads them.
    static std::string codeIn(const std::vector<std::string>& told) {
        std::smatch m;
        if (told.size() != 1 ||
            !std::regex_search(told[0], m, std::regex("master access code is (?:now )?([0-9]{4})\\.")))
            ADD_FAILURE() << "one code told: " << testing::PrintToString(told);
        return m.empty() ? std::string() : m[1].str();
    }
    // Whether the code touched on the keypad signs in at "Level 3"; the log-in screen is up again
    // afterwards.
    static bool signsInAtLevel3(const std::string& code) {
        for (char digit : code) EXPECT_TRUE(ui::input::click(ui::forms().find<frmPassword>()->comNumber(digit - '0')));
        if (ui::forms().isLoaded<frmPassword>()) {
            EXPECT_EQ(ui::forms().find<frmPassword>()->lblPassword.caption(), "") << "a fresh, empty screen";
            frmMain* main = ui::forms().find<frmMain>();
            EXPECT_TRUE(!main || !main->visible());
            return false;
        }
        bool level3 = ui::forms().find<frmMain>()->tag() == "Level 3";
        ui::runEvent([] {
            ui::forms().get<frmPassword>().Show();
            ui::forms().find<frmMain>()->Unload();
        });
        return level3;
    }
    static std::string textOf(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void shareTheServersData() {
        run("DOZA98.mdb", "UPDATE tbSet SET SetC = 'File Sharing', SetP = '\\\\SRV\\', SetO = 'Data\\'");
    }
    // Whether the staff screen's Save takes `code` as a new employee's.
    bool staffScreenTakes(const std::string& code) {
        frmEmploye& staff = ui::forms().get<frmEmploye>();
        staff.Show();
        EXPECT_TRUE(ui::input::click(staff.cmdNew));
        EXPECT_TRUE(ui::input::type(staff.txtID, code));
        EXPECT_TRUE(ui::input::type(staff.txtName, "Ann"));
        std::size_t before = prompts().size();
        EXPECT_TRUE(ui::input::click(staff.cmdSave));
        bool refused = prompts().size() == before + 1 && prompts().back() == kMasterCodeRefused;
        if (refused) {
            EXPECT_EQ(staff.txtID.text(), "");
        }
        long stored = count("Infor.mdb", "tbEmplo", "szID_no = '" + code + "'");
        ui::Unload<frmEmploye>();
        EXPECT_EQ(stored, refused ? 0 : 1) << code;
        return !refused;
    }
};

// Two new stations: each is told a code of its own at its first start, signs in at "Level 3" with
// it and with neither the other's nor the code every copy once shared, keeps it only as a hash
// its owner alone reads, is not told it again, and refuses it as an employee's code.
TEST_F(MasterCodes, EachNewStationMakesACodeOfItsOwnAndTellsItOnce) {
    // The fixture's station, made new: its stores are there, its set-up and code are not.
    ASSERT_TRUE(fs::remove(os::masterCodeFile(os::kProgramFolder)));
    const fs::path first = root_.path(), second = root_.path() / "second";
    std::vector<std::string> toldFirst = startStation(first);
    const std::string a = codeIn(toldFirst);
    const fs::path fileA = os::masterCodeFile(os::kProgramFolder);
    EXPECT_EQ(toldFirst[0], told("This station's master access code is ", a, "", fileA));
    EXPECT_TRUE(fs::exists(fileA));
    EXPECT_EQ(fs::status(fileA).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(std::regex_search(textOf(fileA), std::regex("[0-9]{4}"))) << "no code in the file";
    EXPECT_TRUE(signsInAtLevel3(a));
    EXPECT_FALSE(signsInAtLevel3(kRetiredCode));

    ASSERT_TRUE(fs::create_directory(second));
    std::string b = codeIn(startStation(second));
    // Two codes drawn at random match once in ten thousand: a third station then stands in for
    // the second, and a match of both is beyond doubt a fault.
    if (b == a) b = codeIn(startStation(root_.path() / "third"));
    EXPECT_NE(b, a);
    EXPECT_TRUE(signsInAtLevel3(b));
    EXPECT_FALSE(signsInAtLevel3(a));
    EXPECT_FALSE(signsInAtLevel3(kRetiredCode));
    EXPECT_TRUE(staffScreenTakes(a)) << "another station's code is any employee's";

    // The first station again: nothing told, its own code only, refused as an employee's.
    EXPECT_EQ(startStation(first), std::vector<std::string>{});
    EXPECT_TRUE(signsInAtLevel3(a));
    EXPECT_FALSE(signsInAtLevel3(b));
    EXPECT_FALSE(staffScreenTakes(a));
    EXPECT_TRUE(staffScreenTakes(b));
    EXPECT_EQ(textOf(fileA).find(a), std::string::npos);
}

// A station that has signed in with the code every copy shared is told its own at its next start,
// once; an owner who lost it removes the file, and the log-in screen makes and tells a new one.
TEST_F(MasterCodes, AStationInUseIsGivenItsOwnCodeAtItsNextStart) {
    ASSERT_TRUE(fs::remove(os::masterCodeFile(os::kProgramFolder)));
    ASSERT_TRUE(os::markSetupDone());
    const fs::path file = os::masterCodeFile(os::kProgramFolder);
    std::vector<std::string> toldNow = startStation(root_.path());
    const std::string code = codeIn(toldNow);
    EXPECT_EQ(toldNow[0], told("This station's master access code is now ", code,
                               " Neither the code that came with the program nor a master access code made "
                               "here before signs in any more.",
                               file));
    EXPECT_FALSE(signsInAtLevel3(kRetiredCode));
    EXPECT_TRUE(signsInAtLevel3(code));
    // The log-in screen comes back after every unmatched code and every log-off, telling nothing.
    EXPECT_FALSE(signsInAtLevel3("9876"));
    EXPECT_EQ(startStation(root_.path()), std::vector<std::string>{});

    ASSERT_TRUE(fs::remove(file));
    ASSERT_TRUE(ui::input::click(ui::forms().find<frmPassword>()->comNumber(9)));
    for (int digit : {8, 7, 6}) ASSERT_TRUE(ui::input::click(ui::forms().find<frmPassword>()->comNumber(digit)));
    std::vector<std::string> all = prompts();
    const std::string renewed = codeIn({all.back()});
    EXPECT_TRUE(signsInAtLevel3(renewed));
    if (renewed != code) {
        EXPECT_FALSE(signsInAtLevel3(code));
    }
}

// Stations that share a server's data share its code, kept with that data: the second station
// finds it there, is told nothing, and signs in with it; a station's own folder's code is not it.
TEST_F(MasterCodes, StationsSharingAServersDataShareItsCode) {
    ASSERT_TRUE(os::makeFolder(kShared));
    for (const char* store : {"Infor.mdb", "ZuTb.mdb"})
        ASSERT_TRUE(os::copyFile(os::programPath(store), std::string(kShared) + store));
    shareTheServersData();
    ASSERT_TRUE(os::markSetupDone());
    std::vector<std::string> toldFirst = startStation(root_.path());
    const std::string code = codeIn(toldFirst);
    const fs::path sharedFile = os::masterCodeFile(kShared);
    EXPECT_EQ(toldFirst[0],
              told("This station's master access code is now ", code,
                   " Neither the code that came with the program nor a master access code made here before signs "
                   "in any more. Every station that shares this data signs in with the same code.",
                   sharedFile));
    EXPECT_EQ(fs::status(sharedFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(signsInAtLevel3(code));
    if (code != test::kTestMasterCode) {
        EXPECT_FALSE(signsInAtLevel3(test::kTestMasterCode));
    }

    // The second station mounts the same server folder under its own root.
    const fs::path second = root_.path() / "second";
    const fs::path server = os::mapPath(kShared).parent_path();
    ASSERT_TRUE(fs::create_directories(second / "unc"));
    fs::create_directory_symlink(server, second / "unc" / server.filename());
    os::setRootFolder(second);
    for (const db::Error& e : db::Catalogue::instance().ensureStores()) ADD_FAILURE() << e.message();
    shareTheServersData();
    ASSERT_TRUE(os::markSetupDone());
    EXPECT_EQ(startStation(second), std::vector<std::string>{});
    EXPECT_EQ(ui::forms().find<frmPassword>()->datInfor.databaseName(), std::string(kShared) + "Infor.mdb");
    EXPECT_TRUE(signsInAtLevel3(code));
    EXPECT_FALSE(signsInAtLevel3(kRetiredCode));
}

// The code made is one no employee's code begins with, however few are left: such an employee
// would take precedence at the log-in.
TEST_F(MasterCodes, ANewCodeIsOneNoEmployeesCodeBeginsWith) {
    ASSERT_TRUE(fs::remove(os::masterCodeFile(os::kProgramFolder)));
    ASSERT_TRUE(os::markSetupDone());
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(os::mapPath(os::programPath("Infor.mdb")).c_str(), &db), SQLITE_OK);
    // Five-digit codes that begin with every four digits but 4321.
    int rc = sqlite3_exec(db,
                          "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
                          "INSERT INTO tbEmplo (szID_no, szLevel_nu) SELECT printf('%04d', i) || '9', 'Level 1' "
                          "FROM n WHERE i <> 4321",
                          nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK);
    EXPECT_EQ(codeIn(startStation(root_.path())), "4321");
    EXPECT_TRUE(signsInAtLevel3("4321"));
}

// A kept code that cannot be read is told at the log-in and left as it is: made anew, it would
// lock out every other station of a shared folder without a word. Nobody signs in by it meanwhile.
TEST_F(MasterCodes, AnUnreadableCodeIsToldAndLeftAsItIs) {
    const fs::path file = os::masterCodeFile(os::kProgramFolder);
    { std::ofstream(file, std::ios::trunc) << "half a file"; }
    ASSERT_TRUE(os::markSetupDone());
    EXPECT_EQ(startStation(root_.path()),
              std::vector<std::string>{"The master access code cannot be read from " + file.string() +
                                       " (it does not hold a master access code as this program keeps one), so it "
                                       "signs nobody in; employees sign in with their own codes. " +
                                       kRemake});
    EXPECT_FALSE(signsInAtLevel3(test::kTestMasterCode));
    EXPECT_EQ(textOf(file), "half a file");
}

}  // namespace
}  // namespace pelk::shell
