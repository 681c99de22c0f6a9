// Where the station's data lies: the holder frmNWSetin and the rule ResolveDataPath.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/db.h"
#include "platform/os/paths.h"
#include "platform/ui/input.h"
#include "settings/common.h"
#include "settings/data_path.h"
#include "settings/frmNWSetin.h"
#include "settings/station.h"
#include "support/screens.h"

namespace pelk::settings {
namespace {

class DataLocation : public test::ScreenTest {
protected:
    void setLocation(const std::string& mode, const std::string& path, const std::string& folder) {
        auto store = db::Database::open(os::programPath("DOZA98.mdb"));
        ASSERT_TRUE(store.ok());
        auto done = store->execute("UPDATE tbSet SET SetC = " + db::quote(mode) + ", SetP = " + db::quote(path) +
                                   ", SetO = " + db::quote(folder));
        ASSERT_TRUE(done.ok()) << done.error().message();
    }
    std::string stored(const char* field) {
        auto store = db::Database::open(os::programPath("DOZA98.mdb"));
        auto rs = store->openRecordset("SELECT * FROM tbSet ORDER BY ID ASC");
        return rs->field(field)->toText();
    }
};

TEST_F(DataLocation, ResolveDataPathFollowsTheStoredMode) {
    struct Case {
        const char *mode, *path, *folder, *file, *expected;
    };
    for (const Case& c : {
             Case{"Single", "\\\\SRV\\", "Data\\", "Tcd.mdb", "C:\\Program Files\\Pelk POS 4\\Tcd.mdb"},
             Case{"File Sharing", "\\\\SRV\\", "Data\\", "Infor.mdb", "\\\\SRV\\Data\\Infor.mdb"},
             // Without the closing backslashes the parts still join with exactly one.
             Case{"File Sharing", "\\\\SRV", "Data", "Infor.mdb", "\\\\SRV\\Data\\Infor.mdb"},
             Case{"File Sharing", "\\\\SRV\\", "\\Data\\", "Infor.mdb", "\\\\SRV\\Data\\Infor.mdb"},
             // Only exactly "File Sharing" reaches the server.
             Case{"file sharing", "\\\\SRV\\", "Data\\", "Infor.mdb", "C:\\Program Files\\Pelk POS 4\\Infor.mdb"},
             Case{"", "\\\\SRV\\", "Data\\", "ZuTb.mdb", "C:\\Program Files\\Pelk POS 4\\ZuTb.mdb"},
         }) {
        setLocation(c.mode, c.path, c.folder);
        EXPECT_EQ(ResolveDataPath(c.file), c.expected) << c.mode << " " << c.path << c.folder;
        // The holder stays loaded, hidden, with what it read.
        ASSERT_TRUE(ui::forms().isLoaded<frmNWSetin>());
        EXPECT_FALSE(ui::forms().find<frmNWSetin>()->visible());
        ui::forms().find<frmNWSetin>()->Unload();
    }
}

TEST_F(DataLocation, TheHolderKeepsWhatItReadUntilItIsClosed) {
    setLocation("File Sharing", "\\\\SRV\\", "Data\\");
    EXPECT_EQ(ResolveDataPath("Infor.mdb"), "\\\\SRV\\Data\\Infor.mdb");
    setLocation("Single", "\\\\SRV\\", "Data\\");
    EXPECT_EQ(ResolveDataPath("Infor.mdb"), "\\\\SRV\\Data\\Infor.mdb");
    ui::forms().find<frmNWSetin>()->Unload();
    EXPECT_EQ(ResolveDataPath("Infor.mdb"), "C:\\Program Files\\Pelk POS 4\\Infor.mdb");
}

TEST_F(DataLocation, ANewStationsServerPathIsSetAndStoredAtOnce) {
    EXPECT_EQ(stored("SetP"), "-");
    frmNWSetin& f = ui::forms().get<frmNWSetin>();
    EXPECT_EQ(f.txtPath.text(), "\\\\SERVER\\");
    EXPECT_EQ(stored("SetP"), "\\\\SERVER\\");
    EXPECT_EQ(f.txtNWsetin.text(), "Single");
    EXPECT_TRUE(host().messageBoxes().empty());
}

TEST_F(DataLocation, ShareAndSingleSetTheModeWhichIsStoredOnClose) {
    setLocation("Single", "\\\\SRV\\", "Data\\");
    frmNWSetin& f = ui::forms().get<frmNWSetin>();
    f.Show();
    // Nothing on the share yet, or other files only: not found.
    root_.writeFile("\\\\SRV\\Data\\Ordr.mdb", "x");
    ui::input::click(f.cmdShare);
    EXPECT_EQ(f.txtNWsetin.text(), "Single");
    root_.writeFile("\\\\SRV\\Data\\DOZA98.mdb", "x");
    ui::input::click(f.cmdShare);
    EXPECT_EQ(f.txtNWsetin.text(), "File Sharing");
    EXPECT_EQ(prompts(),
              (std::vector<std::string>{
                  "Files or Server not found. Please check your Network in Control Planel. \\\\SRV\\ Error !!! ",
                  "Server \\\\SRV\\ found. Now your datas will be save into this Server."}));
    EXPECT_EQ(stored("SetC"), "Single");
    ui::input::click(f.cmdClose);
    EXPECT_EQ(stored("SetC"), "File Sharing");
    EXPECT_EQ(ResolveDataPath("Tcd.mdb"), "\\\\SRV\\Data\\Tcd.mdb");

    frmNWSetin& again = ui::forms().get<frmNWSetin>();
    again.setTag("QS");
    again.Show();
    ui::input::click(again.cmdSingle);
    EXPECT_EQ(prompts().back(), "This Station will disconnect from Server. \\\\SRV\\");
    EXPECT_EQ(again.txtNWsetin.text(), "Single");
    EXPECT_EQ(stored("SetC"), "File Sharing");
    ui::input::click(again.cmdClose);
    EXPECT_EQ(stored("SetC"), "Single");
    // Opened from the menu, it returns nowhere.
    EXPECT_FALSE(ui::forms().isLoaded("frmNWSetin"));
}

// The readers follow the location the screen stored, from its close on: what its buttons and boxes
// show before then is the clerk's edit, not yet the station's.
TEST_F(DataLocation, TheReadersFollowTheNetworkScreensSaveFromItsClose) {
    setLocation("Single", "\\\\SRV\\", "Data\\");
    root_.writeFile("\\\\SRV\\Data\\DOZA98.mdb", "x");
    frmNWSetin& f = ui::forms().get<frmNWSetin>();
    f.Show();
    ASSERT_TRUE(ui::input::click(f.cmdShare));
    ASSERT_EQ(f.txtNWsetin.text(), "File Sharing");
    EXPECT_EQ(ResolveDataPath("Tcd.mdb"), "C:\\Program Files\\Pelk POS 4\\Tcd.mdb");
    EXPECT_FALSE(station(StationSetting::Location).sharing());
    f.txtData.setText("Other\\");
    EXPECT_EQ(sharedDataPath("Infor.mdb"), "\\\\SRV\\Data\\Infor.mdb");

    ASSERT_TRUE(ui::input::click(f.cmdClose));
    EXPECT_EQ(stored("SetC"), "File Sharing");
    EXPECT_EQ(ResolveDataPath("Tcd.mdb"), "\\\\SRV\\Other\\Tcd.mdb");
    EXPECT_EQ(sharedDataPath("Infor.mdb"), "\\\\SRV\\Other\\Infor.mdb");
    const Station& now = station(StationSetting::Location);
    EXPECT_EQ(now.mode, "File Sharing");
    EXPECT_EQ(now.serverPath, "\\\\SRV\\");
    EXPECT_EQ(now.sharedFolder, "Other\\");
    EXPECT_EQ(prompts().size(), 1u);
}

// A settings row that cannot be read holds no location: the program folder, whatever the station
// held before, as the screen's empty boxes show.
TEST_F(DataLocation, AnUnreadableRowIsTheProgramFolder) {
    setLocation("File Sharing", "\\\\SRV\\", "Data\\");
    ASSERT_EQ(ResolveDataPath("Tcd.mdb"), "\\\\SRV\\Data\\Tcd.mdb");
    ui::Unload<frmNWSetin>();
    auto store = db::Database::open(os::programPath("DOZA98.mdb"));
    ASSERT_TRUE(store->execute("DROP TABLE tbSet").ok());
    EXPECT_EQ(ResolveDataPath("Tcd.mdb"), "C:\\Program Files\\Pelk POS 4\\Tcd.mdb");
    EXPECT_EQ(ui::forms().get<frmNWSetin>().txtNWsetin.text(), "");
    EXPECT_EQ(prompts().size(), 1u);
}

// The set-up wizard stores a mode while the Network screen is open with an edit of the clerk's: the
// program works on the stored mode at once, and the screen keeps the edit for its close.
TEST_F(DataLocation, AModeStoredUnderAnOpenEditIsHeldAndTheEditIsKept) {
    setLocation("File Sharing", "\\\\SRV\\", "Data\\");
    frmNWSetin& f = ui::forms().get<frmNWSetin>();
    f.Show();
    f.txtData.setText("Typed\\");
    ASSERT_TRUE(storeStationMode(kModeSingle).ok());
    EXPECT_EQ(stored("SetC"), "Single");
    EXPECT_EQ(ResolveDataPath("Tcd.mdb"), "C:\\Program Files\\Pelk POS 4\\Tcd.mdb");
    EXPECT_EQ(sharedDataPath("Tcd.mdb"), "\\\\SRV\\Data\\Tcd.mdb");
    EXPECT_EQ(f.txtData.text(), "Typed\\");
    EXPECT_EQ(f.txtNWsetin.text(), "File Sharing");
    // Its close stores the edit alone, over the stored mode.
    ASSERT_TRUE(ui::input::click(f.cmdClose));
    EXPECT_EQ(stored("SetC"), "Single");
    EXPECT_EQ(stored("SetO"), "Typed\\");
    EXPECT_EQ(sharedDataPath("Tcd.mdb"), "\\\\SRV\\Typed\\Tcd.mdb");
    EXPECT_EQ(ResolveDataPath("Tcd.mdb"), "C:\\Program Files\\Pelk POS 4\\Tcd.mdb");
    EXPECT_TRUE(prompts().empty());
}

}  // namespace
}  // namespace pelk::settings
