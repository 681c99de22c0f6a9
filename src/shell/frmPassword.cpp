#include "shell/frmPassword.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/core/value.h"
#include "platform/db/db.h"
#include "platform/os/files.h"
#include "platform/os/master_code.h"
#include "platform/os/paths.h"
#include "platform/os/station.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "settings/common.h"
#include "settings/data_path.h"
#include "settings/station.h"
#include "shell/frmMain.h"
#include "shell/frmMainButn.h"
#include "shell/stores.h"

namespace pelk::shell {

namespace {

constexpr const char* kSettingsSource = "SELECT * FROM tbSet ORDER BY ID ASC";
constexpr const char* kLevel1 = "Level 1";
constexpr const char* kLevel2 = "Level 2";
constexpr const char* kLevel3 = "Level 3";

// The code every copy of the program once shared and printed in its instructions: no station's
// own code may be it.
constexpr const char* kRetiredMasterCode = "7391";

// The data folder of a store's path, with its closing backslash.
std::string dataFolderOf(const std::string& store) {
    std::size_t last = store.find_last_of("\\/");
    return last == std::string::npos ? os::kProgramFolder : store.substr(0, last + 1);
}

// Whether `code` may be a new master access code: one the log-in looks up (a value above 1), that
// no employee's code begins with (the employee would take precedence), and not the code every copy
// once shared. Without an employee store, no employee has it.
bool masterCodeFree(db::Database* employees, const std::string& code) {
    if (core::val(code) <= 1 || code == kRetiredMasterCode) return false;
    if (!employees) return true;
    auto holders = employees->openRecordset("SELECT szID_no FROM " + std::string(kEmployeeTable) + " WHERE " +
                                            db::prefixCriterion("szID_no", code));
    return !holders || holders->eof();
}

// The first start of this run, as the start told it.
struct FirstStart {
    bool newStation = false;
    bool wizardOpen = false;
    // The data folders whose code has been told in this run.
    std::vector<std::string> toldFolders;
};
FirstStart& firstStart() {
    static FirstStart state;
    return state;
}

// The scrolling message runs leftwards and comes back in from the right.
constexpr double kMessageStep = 20;
constexpr double kMessageGone = -5800;
constexpr double kMessageRestart = 12240;

const ui::FormDesign kDesign{
    {{"BorderStyle", 0},
     {"Caption", ""},
     {"WindowState", ui::kMaximized},
     {"BackColor", ui::color::kDesktop},
     {"Width", 15390},
     {"Height", 11520},
     {"KeyPreview", true}},
    {
        // Without a picture of the store's, a box shows nothing but the screen behind it.
        {"picName", {1800, 840, 8520, 1485}, {{"BorderStyle", 0}, {"BackColor", ui::color::kDesktop}}},
        {"picLogo", {1800, 4440, 5580, 5220}, {{"BorderStyle", 0}, {"BackColor", ui::color::kDesktop}}},
        {"cmdMode",
         {8160, 8280, 3705, 1280},
         {{"Style", 1}, {"BackColor", ui::color::kLightGrey}, {"Font", ui::font::kArial14Bold}}},
        {"lblPassword",
         {7680, 4560, 420, 255},
         {{"BackStyle", 0}, {"ForeColor", ui::color::kWhite}, {"Visible", false}}},
        {"txtPassword", {8160, 4680, 465, 345}, {{"PasswordChar", "*"}, {"TabStop", false}, {"TabIndex", 0}}},
        {"Label1",
         {8280, 10080, 5800, 300},
         {{"Font", ui::font::kArial12Bold}, {"ForeColor", ui::color::kWhite}, {"BackStyle", 0}, {"AutoSize", true}}},
        {"lblOpen", {13680, 9000, 375, 1155}, {{"Visible", false}, {"BackColor", ui::color::kGreen}}},
        {"Label6",
         {8160, 3960, 5565, 375},
         {{"Caption", "Enter Your Employee Code"},
          {"Font", ui::font::kArial12Bold},
          {"BackStyle", 0},
          {"ForeColor", ui::color::kWhite}}},
        {"lblCode",
         {11400, 3810, 2325, 570},
         {{"Alignment", ui::kRightJustify},
          {"Font", ui::font::kArial24Bold},
          {"BackStyle", 0},
          {"ForeColor", ui::color::kWhite}}},
        {"lblMsg", {1800, 2520, 8520, 375}, {{"BackStyle", 0}}},
        {"Line4", {}, {{"X1", 1800}, {"Y1", 9840}, {"X2", 13680}, {"Y2", 9840}, {"BorderColor", ui::color::kWhite}}},
        {"Timer1", {}, {{"Interval", 50}, {"Enabled", false}}},
        {"DatSet", {}, {{"Connect", "Access 2000;"}, {"RecordSource", kSettingsSource}, {"Visible", false}}},
        {"datInfor", {}, {{"Connect", "Access 2000;"}, {"RecordSource", kEmployeeTable}, {"Visible", false}}},
        {"datTable", {}, {{"Connect", "Access 2000;"}, {"RecordSource", kOpenFolioTable}, {"Visible", false}}},
    }};

}  // namespace

void startRun(bool newStation, bool wizardToShow) { firstStart() = FirstStart{newStation, wizardToShow, {}}; }

void followSetupWizard() {
    firstStart().wizardOpen = false;
    settings::readLocationAnew();
    if (frmPassword* login = ui::forms().find<frmPassword>(); login && login->isLoaded()) login->FollowStoredLocation();
}

bool isMasterAccessCode(const std::string& employeeStore, const std::string& code) {
    return os::isMasterCode(dataFolderOf(employeeStore), code);
}

frmPassword::frmPassword() {
    ui::applyDesign(*this, kDesign);
    const double columns[] = {8160, 10005, 11865};
    const double rows[] = {4440, 5730, 7020};
    for (int digit = 1; digit <= 9; ++digit) {
        double left = digit == 9 ? 11880 : columns[(digit - 1) % 3];
        comNumber(digit).Move(left, rows[(digit - 1) / 3], 1860, 1280);
    }
    comNumber(0).Move(11865, 8280, 1860, 1280);
    for (ui::CommandButton* b : comNumber.members()) {
        b->setStyle(1);
        b->setBackColor(ui::color::kLightBlue);
        b->setPicture(ui::Picture::design(std::to_string(b->index())));
        b->setFont(ui::font::kArial24Bold.font());
    }

    DatSet.setDatabaseName(os::programPath("DOZA98.mdb"));
    DatSet.bind(Label1, "szMsg_run");

    comNumber.onClick([this](int Index) { comNumber_Click(Index); });
    cmdMode.onClick([this] { cmdMode_Click(); });
    lblPassword.onChange([this] { lblPassword_Change(); });
    txtPassword.onChange([this] { txtPassword_Change(); });
    Timer1.onTimer([this] { Timer1_Timer(); });
}

void frmPassword::Form_Load() {
    setBackColor(ui::color::kDesktop);
    DatSet.setDatabaseName(os::programPath("DOZA98.mdb"));
    DatSet.setRecordSource(kSettingsSource);
    CheckDataFolder();

    // A path that names no readable picture leaves the box without one.
    if (auto pic = ui::LoadPicture(DatSet.Recordset().fieldText("SetCpyName_bmp"))) picName.setPicture(*pic);
    if (auto pic = ui::LoadPicture(DatSet.Recordset().fieldText("SetLogo_bmp"))) picLogo.setPicture(*pic);

    // The screen's first paint shows nothing of the employee file or the master code: they are
    // opened once it has painted, or at the first code typed, whichever comes first. Whether the
    // station's set-up ran to its end is asked now: a first start records its end before that.
    setUpAtLoad_ = os::setupFinished();
    ui::host().afterShown([] {
        if (auto* login = ui::forms().find<frmPassword>(); login && login->isLoaded()) login->OpenStores();
    });

    // The code goes to the hidden box under the keypad, so that a typed code needs no touch first.
    txtPassword.SetFocus();
}

// The screen stays; the stores it reads, and the code it keeps, are those of the place stored now.
void frmPassword::FollowStoredLocation() {
    CheckDataFolder();
    if (std::exchange(storesOpened_, false)) OpenStores();
}

void frmPassword::CheckDataFolder() {
    // Only "File Sharing" reaches the server, as everywhere else in the program; a station whose
    // settings cannot be read works from its program folder.
    if (!DatSet.Refresh() || DatSet.Recordset().fieldText("SetC") != settings::kModeSharing) {
        UseLocalFolder();
    } else if (sharedFolderFound()) {
        UseSharedFolder();
    } else if (ui::MsgBox("Files or Server not found. Please check your Server ",
                          ui::kRetryCancel | ui::kExclamation) == ui::MsgBoxResult::Cancel) {
        // The station stays in sharing mode, pointed at the folder that was not found.
        UseSharedFolder();
    } else if (sharedFolderFound()) {
        UseSharedFolder();
    } else if (ui::MsgBox("Files or Server are still not found. select Yes to exit the program or select No to "
                          "disconnect from the Server. ",
                          ui::kYesNo) == ui::MsgBoxResult::Yes) {
        ui::End();
    } else {
        DisconnectServer();
        UseLocalFolder();
    }
}

void frmPassword::OpenStores() {
    if (std::exchange(storesOpened_, true)) return;
    // Named only now: a data control named at the load opens itself right after it.
    datTable.setDatabaseName(openFolioFile_);
    datInfor.setDatabaseName(employeeFile_);
    // Opened by this screen rather than by the first look-up, so that the clerk hears of a missing
    // employee file once, in these words; the open-folio register is not read by this screen.
    if (!datInfor.Refresh())
        ui::MsgBox("The employee file " + datInfor.databaseName() + " is not available.", ui::kExclamation);
    (void)datTable.Refresh();
    if (!firstStart().wizardOpen) KeepMasterCode();
}

namespace {

const char* const kRemakeCode =
    "To make a new master access code, remove that file: the log-in screen makes one and shows it the next time "
    "it opens.";

// The code of `folder` has been told on this station: in this run, or kept as told for later runs.
// A mark that cannot be kept costs only a telling again at a later start.
bool codeTold(const std::string& folder) {
    const std::vector<std::string>& run = firstStart().toldFolders;
    return std::any_of(run.begin(), run.end(),
                       [&](const std::string& f) { return core::text::equalsNoCase(f, folder); }) ||
           os::masterCodeTold(folder);
}
void rememberCodeTold(const std::string& folder) {
    firstStart().toldFolders.push_back(folder);
    (void)os::markMasterCodeTold(folder);
}

// A code made now, in the words for a new station or for one that signed in otherwise until now.
void tellCodeMade(const os::MasterCodeKept& kept, bool inUse, bool shared) {
    // A station in use may be one set up before codes of its own, or one whose owner removed
    // the kept code: the words serve both.
    std::string told = inUse ? "This station's master access code is now " + kept.code +
                                   ". Neither the code that came with the program nor a master access "
                                   "code made here before signs in any more."
                             : "This station's master access code is " + kept.code + ".";
    if (shared) told += " Every station that shares this data signs in with the same code.";
    told +=
        " It signs in at Level 3 without an employee record. Write it down now and keep it safe: it is "
        "shown only this once. It is kept, as a check the code cannot be read back from, in " +
        kept.file.string() + ". " + kRemakeCode;
    ui::MsgBox(told, ui::kInformation);
}

void tellSharedDataCode(const std::string& folder) {
    ui::MsgBox("This station shares the data in " + folder +
                   ", so it signs in with the master access code of that data: the code told on the station "
                   "that first used it. That code signs in at Level 3 without an employee record on every "
                   "station that shares this data.",
               ui::kInformation);
}

}  // namespace

void frmPassword::KeepMasterCode() {
    const std::string employees = datInfor.databaseName(), folder = dataFolderOf(employees);
    // Asked before the start records the set-up (at the load): a station whose set-up had run to
    // its end made its stores before codes of their own existed, and signed in with the old one
    // until now. A new station's log-in loaded anew after its wizard is still a new station's.
    const bool inUse = setUpAtLoad_ && !firstStart().newStation;
    const bool shared = !core::text::equalsNoCase(folder, os::kProgramFolder);
    // Opened at the first code asked about: most loads find the code kept and ask about none.
    std::optional<db::Database> store;
    bool opened = false;
    os::MasterCodeKept kept = os::ensureMasterCode(folder, [&](const std::string& code) {
        if (!std::exchange(opened, true))
            if (auto d = db::Database::open(employees)) store = std::move(*d);
        return masterCodeFree(store ? &*store : nullptr, code);
    });
    const std::string file = kept.file.string();
    switch (kept.state) {
        case os::MasterCodeKept::State::Kept:
            if (codeTold(folder)) return;
            // A station that now signs in with the code made where shared data was first used,
            // which it cannot read back, is told which code that is, once: a new station joining
            // it, or one that signed in with another folder's code until now. A station in use
            // that no telling was kept for knows its code already.
            if (shared && (firstStart().newStation || os::anyMasterCodeTold())) tellSharedDataCode(folder);
            rememberCodeTold(folder);
            return;
        case os::MasterCodeKept::State::NoFolder:  // the missing data have been told already
            return;
        case os::MasterCodeKept::State::Made:
            tellCodeMade(kept, inUse, shared);
            rememberCodeTold(folder);
            return;
        case os::MasterCodeKept::State::Unreadable:
            ui::MsgBox("The master access code cannot be read from " + file + " (" + kept.error +
                           "), so it signs nobody in; employees sign in with their own codes. " + kRemakeCode,
                       ui::kExclamation);
            return;
        case os::MasterCodeKept::State::NotMade:
            ui::MsgBox("No master access code can be kept in " + file + " (" + kept.error +
                           "), so none signs in; employees sign in with their own codes.",
                       ui::kExclamation);
            return;
    }
}

bool frmPassword::sharedFolderFound() {
    // The parts are joined as every shared store's path is (settings::dataPathFor).
    std::string server = DatSet.Recordset().fieldText("SetP"), folder = DatSet.Recordset().fieldText("SetO");
    if (server.empty() && folder.empty()) return false;
    return !os::findFiles(os::joinPath(server, folder), "*.mdb").empty();
}

void frmPassword::DisconnectServer() {
    // A refusal has been told; the station then works alone for this run only. Another station
    // that lost the server too may have stored the same meanwhile, which is no error.
    (void)settings::writeDefault(DatSet, "SetC", core::Value(settings::kModeSingle),
                                 [](const std::string& mode) { return mode != settings::kModeSingle; });
}

void frmPassword::UseSharedFolder() {
    openFolioFile_ = settings::sharedDataPath(kOpenFolioStore);
    employeeFile_ = settings::sharedDataPath(kEmployeeStore);
}

void frmPassword::UseLocalFolder() {
    openFolioFile_ = os::programPath(kOpenFolioStore);
    employeeFile_ = os::programPath(kEmployeeStore);
}

void frmPassword::Form_Activate() { Timer1.setEnabled(true); }

void frmPassword::Timer1_Timer() {
    Label1.setLeft(Label1.left() - kMessageStep);
    if (Label1.left() == kMessageGone) Label1.setLeft(kMessageRestart);
}

void frmPassword::comNumber_Click(int Index) {
    int digit = Index <= 9 ? Index : Index - '0';
    lblPassword.Refresh();
    lblPassword.setCaption(lblPassword.caption() + std::to_string(digit));
}

void frmPassword::Form_KeyPress(int& KeyAscii) {
    // A digit reaches the keypad only while a pad button has the focus; the key goes on as usual.
    ui::Control* focused = activeControl();
    if (KeyAscii >= '0' && KeyAscii <= '9' && focused && focused->name() == "comNumber") comNumber_Click(KeyAscii);
}

bool frmPassword::KeyPressNumericValid(int KeyAscii) {
    ui::Control* focused = activeControl();
    if (KeyAscii >= '0' && KeyAscii <= '9' && focused && focused->name() == "comNumber") comNumber_Click(KeyAscii);
    return false;
}

void frmPassword::cmdMode_Click() {
    const std::string& c = cmdMode.caption();
    if (c.empty()) {
        cmdMode.setCaption("Check I/O");
    } else if (c == "Check I/O") {
        cmdMode.setCaption("Counter Orders");
    } else if (c == "Counter Orders") {
        cmdMode.setCaption("Table Orders");
    } else {
        cmdMode.setCaption("");
        cmdMode.setPicture(ui::Picture());
    }
}

frmPassword::Match frmPassword::matchEntry(const std::string& entry) {
    if (entry.size() <= 3) return Match::Pending;
    if (core::val(entry) <= 1) return Match::Pending;
    OpenStores();
    // Typed signs are matched as they stand: "2***" finds only a code that begins with "2***".
    ui::DataRecordset& employees = datInfor.Recordset();
    if (employees.isOpen() && employees.FindFirst(db::prefixCriterion("szID_no", entry)) && !employees.noMatch()) {
        setTag(employees.fieldText("szLevel_nu"));
        return Match::Employee;
    }
    return isMasterAccessCode(datInfor.databaseName(), entry) ? Match::Master : Match::None;
}

void frmPassword::SignInWithMasterCode() {
    // Every menu and button stays enabled.
    lblOpen.setVisible(true);
    lblOpen.Refresh();
    Unload();
    frmMain& main = ui::forms().get<frmMain>();
    main.setTag(kLevel3);
    main.Show();
    ui::forms().get<frmMainButn>().Show();
}

void frmPassword::ShowCodeDots(const std::string& entry) {
    std::string dots;
    for (std::size_t n = core::text::len(entry); n > 0; --n) dots += n > 1 ? "\u25CF " : "\u25CF";
    lblCode.setCaption(dots);
    lblCode.Refresh();
}

void frmPassword::ActOnEntry(std::string entry, const std::function<void()>& pause) {
    ShowCodeDots(entry);
    switch (matchEntry(entry)) {
        case Match::Pending:
            return;
        case Match::Employee:
            ApplyAccessLevel();
            return;
        case Match::Master:
            SignInWithMasterCode();
            return;
        case Match::None: {
            Unload();
            // The fresh screen is loaded at once and stays hidden through the pause: after a
            // log-off it is the program's only form, and a program without a form has ended.
            frmPassword& fresh = ui::forms().get<frmPassword>();
            if (pause) pause();
            fresh.Show();
            fresh.Refresh();
            return;
        }
    }
}

void frmPassword::lblPassword_Change() { ActOnEntry(lblPassword.caption(), nullptr); }

void frmPassword::txtPassword_Change() {
    const std::int64_t startSecond = core::clock::nowMs() / 1000;
    ActOnEntry(txtPassword.text(), [startSecond] {
        // Back only once the clock has passed the next whole second: between one and two
        // seconds later. The window system's events go on meanwhile.
        while (core::clock::nowMs() / 1000 - startSecond <= 1) ui::DoEvents();
    });
}

void frmPassword::ApplyAccessLevel() {
    const std::string level = tag();
    if (level == kLevel3 || level == kLevel2 || level == kLevel1) {
        lblOpen.setVisible(true);
        lblOpen.Refresh();
        frmMain& main = ui::forms().get<frmMain>();
        main.setTag(level);
        main.Show();
        if (level == kLevel2) {
            for (ui::Menu* m :
                 {&main.mmAccntRece, &main.mmAccPayable, &main.mmInfor, &main.mmSecurity, &main.mmEmployee})
                m->setEnabled(false);
        }
        frmMainButn& panel = ui::forms().get<frmMainButn>();
        panel.Show();
        if (level == kLevel1) {
            panel.cmdReports.setEnabled(false);
            for (ui::Menu* m : {&main.mmFile, &main.mmMaintain, &main.mmWindows, &main.mmReports, &main.mmSetting})
                m->setEnabled(false);
        }
        Unload();
    } else if (level.empty()) {
        // The typed entry goes with the keypad's: left in its box, the next code typed would run on
        // from it and match nobody.
        lblPassword.setCaption("");
        txtPassword.setText("");
        ui::MsgBox("Your Asscee level haven't been setup yet");
    }
}

}  // namespace pelk::shell
