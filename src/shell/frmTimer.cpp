/*
 * A clock-in and clock-out screen: the clerk picks a mode on the panel, types an employee code on
 * the keypad, and the screen looks up the employee, then adds or closes a row in the time-card
 * store, prints a ticket and returns to the mode panel. The title caption holds the chosen mode.
 * The current row of the time-card recordset is shared by ClockOut, MinutesWorked and
 * CloseTimeCard, so the card found by ClockOut is the one measured and edited. A half-second timer
 * keeps the time and date labels current, and each action restamps them before writing.
 */
#include "shell/frmTimer.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/clock.h"
#include "platform/core/datetime.h"
#include "platform/core/format.h"
#include "platform/core/text.h"
#include "platform/core/value.h"
#include "platform/db/db.h"
#include "platform/print/printer.h"
#include "platform/ui/colors.h"
#include "platform/ui/design.h"
#include "platform/ui/fonts.h"
#include "platform/ui/object.h"
#include "settings/common.h"
#include "settings/data_path.h"
#include "shell/clock_ticket.h"
#include "shell/frmMainButn.h"
#include "shell/stores.h"
#include "shell/timecards.h"

namespace pelk::shell {

namespace {

// These captions are also the mode: txtPassword_Change compares the title's caption with them to
// choose the action.
constexpr const char* kClockIn = "Clock In";
constexpr const char* kClockOut = "Clock Out";

// cmdDel is a captionless green block over the top of the screen; with the two mode buttons below
// it, it hides everything until a mode is chosen. Timer1 fires every 500 ms.
const ui::FormDesign kDesign{
    {{"Caption", ""},
     {"MDIChild", true},
     {"BorderStyle", 0},
     {"ControlBox", false},
     {"BackColor", ui::color::kLightGreen},
     {"Width", 5205},
     {"Height", 7395}},
    {
        {"cmdDel", {0, 0, 5175, 2850}, {{"BackColor", ui::color::kLightGreen}, {"Style", 1}}},
        {"cmdTimeIn",
         {0, 2830, 2600, 4515},
         {{"Style", 1}, {"Picture", ui::picture("Time In")}, {"Font", ui::font::kArial24Bold}}},
        {"cmdTimeOut",
         {2600, 2830, 2600, 4515},
         {{"Style", 1}, {"Picture", ui::picture("Time Out")}, {"Font", ui::font::kArial24Bold}}},
        {"lblTime", {0, 0, 2295, 495}, {{"Font", ui::font::kDialogBold}}},
        {"lblDate", {3120, 0, 2055, 375}, {{"Font", ui::font::kDialogBold}}},
        {"lblTitle", {1200, 600, 2775, 375}, {{"Font", ui::font::kDialogBold}, {"Alignment", ui::kCenter}}},
        {"Label1", {120, 1080, 1335, 615}, {{"Caption", "Enter your employee"}, {"WordWrap", true}}},
        {"txtPassword",
         {1560, 1080, 2055, 600},
         {{"Alignment", ui::kCenter}, {"PasswordChar", "*"}, {"BackColor", ui::color::kLightGreen}}},
        {"txtName", {1320, 1800, 2655, 375}, {{"Alignment", ui::kCenter}}},
        {"cmdExit", {600, 6120, 1300, 1200}, {{"Caption", "Exit"}}},
        {"cmdBack", {3225, 6120, 1300, 1200}, {{"Caption", "Back"}, {"ToolTipText", "Back Space"}}},
        {"Timer1", {}, {{"Interval", 500}}},
        {"datTcd",
         {},
         {{"Caption", "Timecard"}, {"Connect", "Access 2000;"}, {"RecordSource", kTimeCardTable}, {"Visible", false}}},
        {"datEmploye", {}, {{"Connect", "Access 2000;"}, {"RecordSource", kEmployeeTable}, {"Visible", false}}},
    }};

}  // namespace

frmTimer::frmTimer() {
    ui::applyDesign(*this, kDesign);
    const double columns[] = {600, 1920, 3240};
    const double rows[] = {2520, 3720, 4920};
    // Digits 1–8 fill a three-by-three grid row by row: digit 5 sits at column (5-1)%3=1 and row
    // (5-1)/3=1, which is left 1920, top 3720. Digit 9 takes left 3225 rather than the third
    // column.
    for (int digit = 1; digit <= 9; ++digit) {
        double left = digit == 9 ? 3225 : columns[(digit - 1) % 3];
        comNumber(digit).Move(left, rows[(digit - 1) / 3], 1300, 1200);
    }
    // Zero sits on the bottom row between Exit (left 600) and Back (left 3225).
    comNumber(0).Move(1920, 6120, 1300, 1200);
    for (ui::CommandButton* b : comNumber.members()) {
        b->setStyle(1);
        b->setBackColor(ui::color::kLightBlue);
        // Each key's picture is picked by its own index, so key 7 shows the design picture "7".
        b->setPicture(ui::Picture::design(std::to_string(b->index())));
        b->setFont(ui::font::kArial24Bold.font());
    }
    // The mode panel lies over the keypad, the prompt and the boxes until a mode is chosen.
    for (ui::CommandButton* b : {&cmdDel, &cmdTimeIn, &cmdTimeOut}) b->ZOrder(0);
    // The code box comes first, so that it has the focus when the screen opens.
    int tab = 1;
    // Every other control gets the next index in the order controls() returns them.
    for (ui::Control* c : controls()) c->setTabIndex(c == &txtPassword ? 0 : tab++);

    cmdTimeIn.onClick([this] { cmdTimeIn_Click(); });
    cmdTimeOut.onClick([this] { cmdTimeOut_Click(); });
    comNumber.onClick([this](int Index) { comNumber_Click(Index); });
    cmdBack.onClick([this] { cmdBack_Click(); });
    cmdExit.onClick([this] { cmdExit_Click(); });
    txtPassword.onChange([this] { txtPassword_Change(); });
    Timer1.onTimer([this] { Timer1_Timer(); });
}

void frmTimer::Form_Load() {
    settings::CentreForm(*this, 20);
    lblDate.setCaption(core::shortDate(core::clock::today()));
    // The mode panel is set back to full size each time the screen loads.
    SizeModePanel();
    datTcd.setDatabaseName(settings::ResolveDataPath(kTimeCardStore));
    datEmploye.setDatabaseName(settings::ResolveDataPath(kEmployeeStore));
}

void frmTimer::SizeModePanel() {
    cmdDel.setWidth(5175);
    cmdDel.setHeight(2850);
    for (ui::CommandButton* b : {&cmdTimeIn, &cmdTimeOut}) {
        b->setWidth(2600);
        b->setHeight(4515);
    }
}

// ---- Mode and keypad ----

void frmTimer::cmdTimeIn_Click() {
    // The front printer is chosen here, before any ticket can be printed in this mode.
    settings::SelectFrontPrinterByPort();
    lblTitle.setCaption(kClockIn);
    // Hiding the panel uncovers the keypad and the code box beneath it.
    for (ui::CommandButton* b : {&cmdTimeIn, &cmdTimeOut, &cmdDel}) b->setVisible(false);
}

void frmTimer::cmdTimeOut_Click() {
    settings::SelectFrontPrinterByPort();
    lblTitle.setCaption(kClockOut);
    for (ui::CommandButton* b : {&cmdTimeIn, &cmdTimeOut, &cmdDel}) b->setVisible(false);
}

void frmTimer::comNumber_Click(int Index) {
    // Focus moves first so that the sent keystroke lands in the code box and raises its Change
    // event.
    txtPassword.SetFocus();
    ui::SendKeys(std::to_string(Index));
}

void frmTimer::cmdBack_Click() {
    txtPassword.SetFocus();
    ui::SendKeys("{BS}");
}

void frmTimer::cmdExit_Click() {
    // Leaving shows the main button screen again.
    Unload();
    ui::forms().get<frmMainButn>().Show();
}

// ---- The look-up and the clock actions ----

void frmTimer::txtPassword_Change() {
    settings::SelectFrontPrinterByPort();
    const std::string id = txtPassword.text();
    // Nothing happens until the code has four characters. The clearing below and in
    // ResetClockScreen raise Change again, and those calls stop here.
    if (core::text::len(id) < 4) return;
    // A code worth less than one, such as "0000" or letters, is refused and the box is cleared.
    if (core::val(id) < 1) {
        txtName.setText("Please try again");
        txtPassword.setText("");
        return;
    }
    ui::DataRecordset& employees = datEmploye.Recordset();
    // An unknown code is left in the box, so each further key tries the look-up again with the
    // longer code.
    if (!employees.FindFirst("szID_no = " + db::quote(id)) || employees.noMatch()) return;
    txtName.setText(datEmploye.Recordset().fieldText("sFirst_nm"));
    const std::string& mode = lblTitle.caption();
    if (mode == kClockIn)
        ClockIn();
    else if (mode == kClockOut)
        ClockOut();
    // The screen returns to the mode panel whatever the action did, even when a write failed or no
    // mode was set.
    ResetClockScreen();
}

void frmTimer::StampNow() {
    // Each action restamps from the clock instead of using the timer's labels, which can be up to
    // half a second behind and are not refreshed while the window is minimized.
    core::DateTime now = core::clock::now();
    lblDate.setCaption(core::shortDate(now.date));
    lblTime.setCaption(core::longTime(now.time));
}

void frmTimer::ClockIn() {
    StampNow();
    ui::DataRecordset& cards = datTcd.Recordset();
    // Each step runs only while the previous one succeeded, so the first failure's error is the
    // one reported.
    db::Status added = cards.AddNew();
    if (added) added = cards.setField("szID_no", txtPassword.text());
    if (added) added = cards.setField("szName_na", txtName.text());
    if (added) added = cards.setField("szDate_da", lblDate.caption());
    if (added) added = cards.setField("szIn_ti", lblTime.caption());
    if (added) added = cards.Update();
    if (!added) {
        // No card, no ticket: the employee must not leave believing the clock-in counted.
        if (cards.editMode() != db::EditMode::None) (void)cards.CancelUpdate();
        datTcd.report(added.error());
        return;
    }
    // False marks a clock-in ticket; ClockOut passes true.
    PrintTicket({txtName.text(), lblTime.caption(), false});
}

void frmTimer::ClockOut() {
    StampNow();
    ui::DataRecordset& cards = datTcd.Recordset();
    // Read afresh: the clock-in may have been made at another station since the screen opened.
    db::Status found = cards.Requery();
    // FindLast leaves the employee's last card as the current row, which the checks and
    // CloseTimeCard below then read.
    if (found) found = cards.FindLast("szID_no = " + db::quote(txtPassword.text()));
    if (!found) {
        datTcd.report(found.error());
        return;
    }
    // Only the card added last is closed, and a closed card never again.
    if (cards.noMatch() || !datTcd.Recordset().fieldText("szOut_ti").empty()) {
        ui::MsgBox(txtName.text() + " has no open time card.", ui::kExclamation);
        return;
    }
    // A clock-out stamped before its own clock-in (a station's clock set back, or the clock-in's
    // station ahead) would count negative time: the card stays open and no ticket is printed.
    if (std::optional<long long> minutes = MinutesWorked(); minutes && *minutes < 0) {
        ui::MsgBox(txtName.text() + " clocked in at " + datTcd.Recordset().fieldText("szIn_ti") + " on " +
                       datTcd.Recordset().fieldText("szDate_da") + ", later than this clock-out at " +
                       lblTime.caption() + " on " + lblDate.caption() +
                       ". Nothing was stored. Please have the date and time of the stations checked, then "
                       "clock out again.",
                   ui::kExclamation);
        return;
    }
    // On failure CloseTimeCard has already reported it, so no ticket is printed.
    if (!CloseTimeCard()) return;
    (void)cards.Requery();  // a failure here only leaves the cards as read before
    PrintTicket({txtName.text(), lblTime.caption(), true});
}

bool frmTimer::CloseTimeCard() {
    ui::DataRecordset& card = datTcd.Recordset();
    db::Status closed = card.Edit();
    if (closed) closed = card.setField("szDateO_da", lblDate.caption());
    if (closed) closed = card.setField("szOut_ti", lblTime.caption());
    // When a date or time cannot be parsed, szTHrs is not written, but the card is still closed.
    if (std::optional<long long> minutes = MinutesWorked(); closed && minutes)
        closed = card.setField("szTHrs", core::Value(*minutes));
    if (closed) closed = card.Update();
    if (!closed) {
        // The pending edit is cancelled so that a half-written card is not left in edit mode.
        if (card.editMode() != db::EditMode::None) (void)card.CancelUpdate();
        datTcd.report(closed.error());
        return false;
    }
    return true;
}

std::optional<long long> frmTimer::MinutesWorked() {
    auto inDate = core::parseDate(datTcd.Recordset().fieldText("szDate_da"));
    auto inTime = core::parseTime(datTcd.Recordset().fieldText("szIn_ti"));
    auto outDate = core::parseDate(lblDate.caption());
    auto outTime = core::parseTime(lblTime.caption());
    if (!inDate || !inTime || !outDate || !outTime) return std::nullopt;
    // Seconds are dropped. For example, in at 22:30 and out the next day at 06:15 gives days=1, in
    // 1350, out (24+6)*60+15=1815, so 465 minutes.
    std::int64_t days = core::daysBetween(*inDate, *outDate);
    std::int64_t inMinutes = inTime->hour * 60 + inTime->minute;
    std::int64_t outMinutes = (days * 24 + outTime->hour) * 60 + outTime->minute;
    return static_cast<long long>(outMinutes - inMinutes);
}

void frmTimer::PrintTicket(const ClockTicket& ticket) {
    // An empty string means the ticket printed; any other text explains the failure and is shown
    // to the clerk.
    std::string failed = PrintClockTicket(ticket);
    if (!failed.empty()) ui::MsgBox(print::notPrintedMessage("The clock ticket", failed), ui::kExclamation);
}

void frmTimer::ResetClockScreen() {
    txtName.setText("");
    txtPassword.setText("");
    SizeModePanel();
    // Showing the three panel buttons again covers the keypad until the next mode is chosen.
    for (ui::CommandButton* b : {&cmdDel, &cmdTimeIn, &cmdTimeOut}) b->setVisible(true);
}

// ---- The running clock ----

void frmTimer::Timer1_Timer() {
    core::DateTime now = core::clock::now();
    std::string time = core::longTime(now.time);
    // This skips any tick on which the displayed time has not changed.
    if (lblTime.caption() == time) return;
    // While minimized, lblTime is not updated and the window caption shows the clock instead. The
    // caption is rewritten only when it cannot be parsed or its minute differs from now.
    if (windowState() == ui::kMinimized) {
        auto shown = core::parseTime(caption());
        if (!shown || shown->minute != now.time.minute) ShowCaptionClock();
        return;
    }
    lblTime.setCaption(time);
    // The day shown is the day the next card is stamped with.
    lblDate.setCaption(core::shortDate(now.date));
}

// The medium time format is used so the minimized caption can stay the same for a whole minute.
void frmTimer::ShowCaptionClock() { setCaption(core::mediumTime(core::clock::timeOfDay())); }

}  // namespace pelk::shell
