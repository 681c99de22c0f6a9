/*
 * Step 6 form that edits where this station finds the server's shared data and tests that the
 * station can reach it. The path box, the folder box and the locked status box are bound to the
 * SetP, SetO and SetC fields of tbSet in the station's own store, whose first row in ID order is
 * read on load. The share test builds the full folder from both boxes and looks for the station
 * store file inside it. It then writes one of the two known mode texts into the status box. Next
 * and Back only step the wizard.
 */
#include "setup/frmRegister2C.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/db/error.h"
#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "settings/common.h"
#include "settings/station.h"
#include "settings/stores.h"

namespace pelk::setup {

namespace {

// Shared by the two field headings, Label1 and Label2, so both headings keep one look.
constexpr ui::FontRole kHeadingFont{"Comic Sans MS", 14.25, true};

// Both path boxes take this list, so the server name and the folder read alike.
const std::initializer_list<ui::DesignProperty> kPathBox = {{"Font", ui::font::kSans12},
                                                            {"ForeColor", ui::color::kRed}};

// Each entry names a control, then its rectangle and its properties. DatSet gets an empty
// rectangle because it is hidden and only carries the bindings.
const ui::FormDesign kDesign{
    {},
    {
        {"lblMsg",
         {480, 1440, 10215, 495},
         {{"Font", ui::font::kComic18Bold}, {"BackStyle", 0}, {"Alignment", ui::kCenter}}},
        {"Label1",
         {480, 2160, 3255, 375},
         {{"Caption", "Server Name:"}, {"Font", kHeadingFont}, {"ForeColor", ui::color::kDarkBlue}, {"BackStyle", 0}}},
        {"Command1", {3780, 2160, 465, 420}, {{"Style", 1}, {"Picture", ui::picture("LAN")}}},
        {"txtPath", {4320, 2160, 4095, 420}, kPathBox},
        {"Label3",
         {8520, 2220, 2295, 300},
         {{"Caption", "\\\\ComputerServer_name\\"},
          {"BackColor", ui::color::kLightYellow},
          {"Font", ui::font::kSans10}}},
        {"Label2",
         {480, 2760, 3255, 375},
         {{"Caption", "Shared Data Location:"},
          {"Font", kHeadingFont},
          {"ForeColor", ui::color::kDarkBlue},
          {"BackStyle", 0}}},
        {"Command2", {3780, 2760, 465, 420}, {{"Style", 1}, {"Picture", ui::picture("Dir")}}},
        {"txtData", {4320, 2760, 4095, 420}, kPathBox},
        {"cmdShare", {4320, 3420, 2055, 855}, {{"Style", 1}, {"Caption", "Testing Sharing"}}},
        {"Label4",
         {480, 4440, 10215, 975},
         {{"Caption",
           "If your computer can't share data from your Sever C:\\Program Files\\Pelk POS\\ directory.  Highlight "
           "Pelk POS folder form your Sever select Properties uncheck Read-only then goto Sharing check on Share "
           "this folder on the network and Click OK."},
          {"BackColor", ui::color::kLightYellow},
          {"Font", ui::font::kSans10},
          {"WordWrap", true}}},
        // A status line: it shows what the test found and takes no typing, so the mode stored is
        // always one of the two the program knows.
        {"txtNWsetin",
         {4320, 5640, 3255, 420},
         {{"Font", ui::font::kSans12Bold},
          {"BackColor", ui::color::kLightGreen},
          {"TabStop", false},
          {"Locked", true}}},
        {"DatSet", {}, {{"Connect", "Access 2000;"}, {"Visible", false}}},
    }};

}  // namespace

// The bindings are made before Form_Load refreshes DatSet, so the first read fills all three
// boxes.
frmRegister2C::frmRegister2C() : WizardStep(6) {
    ui::applyDesign(*this, kDesign);
    DatSet.bind(txtPath, "SetP");
    DatSet.bind(txtData, "SetO");
    DatSet.bind(txtNWsetin, "SetC");

    cmdShare.onClick([this] { cmdShare_Click(); });
    cmdNext.onClick([this] { cmdNext_Click(); });
    cmdClose.onClick([this] { cmdClose_Click(); });
}

void frmRegister2C::Form_Load() {
    settings::CentreForm(*this, 4);
    DatSet.setDatabaseName(os::programPath(settings::kStationStore));
    DatSet.setRecordSource("SELECT * FROM tbSet ORDER BY ID ASC");
    // A failed read is reported and ends the load. The dash check below then never runs against
    // boxes that have no record behind them. When the read works and the path box shows a dash,
    // the default server path goes through writeDefault together with isUnsetPath.
    if (db::Status read = DatSet.Refresh(); !read) {
        DatSet.report(read.error());
        return;
    }
    // Stored at once, and shown at once.
    if (txtPath.text() == "-")
        (void)settings::writeDefault(DatSet, "SetP", std::string(settings::kDefaultServerPath), settings::isUnsetPath);
}

// The settings file is looked for where the stations will open the shared stores: prefix, folder
// and file with exactly one backslash between them, so a test never passes for a path the
// stations would miss. An unreachable server and a look-up that fails read as "not found".
void frmRegister2C::cmdShare_Click() {
    // For example, a prefix ending in a backslash and a folder starting with one still yield a
    // single backslash at the join.
    std::string folder = os::joinPath(txtPath.text(), txtData.text());
    // A refused folder ends the test at once: the message and the stored mode stay as they were.
    if (settings::RefusedAsClimbing(folder)) return;
    // The label is refreshed before the look-up, so the wait message is painted while the file
    // check blocks.
    lblMsg.setCaption("Connecting to network... Pleas Wait.");
    lblMsg.Refresh();
    if (os::fileExists(os::joinPath(folder, std::string(settings::kStationStore)))) {
        lblMsg.setCaption("Your Sever found. Now is Ok for you to share datas");
        ui::MsgBox("Server " + txtPath.text() + " found. Now your datas will be save into this Server.");
        // Through the SetC binding, the status box carries the mode that is stored for the next
        // start.
        txtNWsetin.setText(std::string(settings::kModeSharing));
    } else {
        lblMsg.setCaption("Check your Sever!");
        ui::MsgBox("Files or Server not found. Please check your Network in Control Planel. " + folder + " Error !!! ");
        // A failed test also replaces an earlier sharing mode with the single mode.
        txtNWsetin.setText(std::string(settings::kModeSingle));
    }
}

void frmRegister2C::cmdNext_Click() { goNext(); }

void frmRegister2C::cmdClose_Click() { goBack(); }

}  // namespace pelk::setup
