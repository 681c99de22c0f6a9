#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace pelk::shell {

// Whether `code` is the master access code of the data the employee store `employeeStore` lies in:
// the four digits that sign in at "Level 3" without an employee row. Each installation makes its
// own at its first start (stations sharing a server's data share theirs) and keeps it beside its
// data, never as digits. An employee whose code begins with it still takes precedence, and the
// staff screens refuse it as a code.
bool isMasterAccessCode(const std::string& employeeStore, const std::string& code);

// What the start tells the log-in of a station's first start. `newStation`: the station's set-up
// had not run to its end before this run (never started, or its wizard left before its end), so a
// code made now is told as a new station's, and shared data it joins by its wizard has its code
// told. `wizardToShow`: until
// the set-up wizard has closed the log-in keeps no master access code, since the wizard may yet
// make the station share a server's data, whose code is then the one that signs in.
void startRun(bool newStation, bool wizardToShow);
// The wizard has closed: the holder of the data location and the log-in screen are loaded anew
// from what it stored, so that the employees read and the code kept and told are those of the
// data the station works with from now on.
void followSetupWizard();

// The log-in screen: checks that the station reaches its data, then waits for a four-digit
// employee code on the keypad or the keyboard and opens the main window at that employee's level.
class frmPassword : public ui::Form {
public:
    frmPassword();

    ui::PictureBox picName{this, "picName"};
    ui::PictureBox picLogo{this, "picLogo"};
    // Made before the keypad, so that it lies under the pad's first button: typed codes reach it
    // without it being seen.
    ui::TextBox txtPassword{this, "txtPassword"};
    ui::ControlArray<ui::CommandButton> comNumber{this, "comNumber", 10};
    ui::CommandButton cmdMode{this, "cmdMode"};
    // Holds the digits pressed on the keypad; it is never shown.
    ui::Label lblPassword{this, "lblPassword"};
    ui::Label Label1{this, "Label1"};
    ui::Label lblOpen{this, "lblOpen"};
    ui::Label Label6{this, "Label6"};
    // One dot for each digit of the code entered so far, beside the prompt over the keypad: large
    // enough for the clerk to count, and nothing for anyone else to read.
    ui::Label lblCode{this, "lblCode"};
    ui::Label lblMsg{this, "lblMsg"};
    ui::Line Line4{this, "Line4"};
    ui::Timer Timer1{this, "Timer1"};
    ui::Data DatSet{this, "DatSet"};
    ui::Data datInfor{this, "datInfor"};
    ui::Data datTable{this, "datTable"};

    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyPress(int& KeyAscii) override;
    void Timer1_Timer();
    void comNumber_Click(int Index);
    void cmdMode_Click();
    void lblPassword_Change();
    void txtPassword_Change();

    // A digit key typed in a record box reaches the keypad as a typed digit does; always False.
    bool KeyPressNumericValid(int KeyAscii);

    // After the set-up wizard: the data folder checked again, on what the wizard stored.
    void FollowStoredLocation();

private:
    void CheckDataFolder();
    void DisconnectServer();
    void UseSharedFolder();
    void UseLocalFolder();
    void ApplyAccessLevel();
    void SignInWithMasterCode();
    // The employee file and the open-folio register opened, and the master code kept, once.
    void OpenStores();
    // The master access code of the data the log-in reads: made and told when there is none yet.
    void KeepMasterCode();
    bool storesOpened_ = false;
    // The files the data controls of the employees and the open folios read.
    std::string employeeFile_, openFolioFile_;
    // Whether the station's set-up was recorded as run to its end when the screen loaded.
    bool setUpAtLoad_ = false;

    // What a four-digit look-up found.
    enum class Match { Pending, Employee, Master, None };
    Match matchEntry(const std::string& entry);
    bool sharedFolderFound();
    void ShowCodeDots(const std::string& entry);
    // The code entered so far (a copy: the box it came from may change meanwhile), shown as dots
    // and acted on; `pause` runs between the fresh screen's load and its showing after a code that
    // matches no one.
    void ActOnEntry(std::string entry, const std::function<void()>& pause);
};

}  // namespace pelk::shell
